#pragma once
// The engine log: one line per message to stderr, and to any live capture (tests read those).

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    /// Writes one informational line (no prefix: game diagnostics are matched by their exact text).
    static void info(std::string_view line);
    /// Writes one line prefixed "warning: ".
    static void warning(std::string_view line);
    /// Writes one line prefixed "error: ".
    static void error(std::string_view line);
    static void write(LogLevel level, std::string_view line);
    /// Silences stderr (captures still receive every line); used by benchmarks and quiet runs.
    static void setEchoToStderr(bool on);
};

/// Collects every log line written while it lives (innermost capture and all outer ones).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Entry {
        LogLevel level;
        std::string text;
    };
    /// Message texts in order, without level prefixes.
    std::vector<std::string> lines() const;
    const std::vector<Entry>& entries() const { return m_entries; }
    /// Number of lines of the given level.
    int count(LogLevel level) const;
    /// True when some line equals `text` exactly.
    bool contains(std::string_view text) const;
    void clear() { m_entries.clear(); }

private:
    friend class Log;
    std::vector<Entry> m_entries;
};

}  // namespace engine
