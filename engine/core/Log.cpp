#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {
std::vector<LogCapture*>& captures() {
    static std::vector<LogCapture*> list;
    return list;
}
bool& echo() {
    static bool on = true;
    return on;
}
}  // namespace

void Log::write(LogLevel level, std::string_view line) {
    for (LogCapture* c : captures()) c->m_entries.push_back({level, std::string(line)});
    if (!echo()) return;
    const char* prefix = level == LogLevel::Warning ? "warning: " : level == LogLevel::Error ? "error: " : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

void Log::info(std::string_view line) { write(LogLevel::Info, line); }
void Log::warning(std::string_view line) { write(LogLevel::Warning, line); }
void Log::error(std::string_view line) { write(LogLevel::Error, line); }
void Log::setEchoToStderr(bool on) { echo() = on; }

LogCapture::LogCapture() { captures().push_back(this); }
LogCapture::~LogCapture() {
    auto& list = captures();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::vector<std::string> LogCapture::lines() const {
    std::vector<std::string> out;
    out.reserve(m_entries.size());
    for (const Entry& e : m_entries) out.push_back(e.text);
    return out;
}

int LogCapture::count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(m_entries.begin(), m_entries.end(), [level](const Entry& e) { return e.level == level; }));
}

bool LogCapture::contains(std::string_view text) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [text](const Entry& e) { return e.text == text; });
}

}  // namespace engine
