#include "game/core/BaseGameManager.h"

#include <charconv>
#include <cstdio>

#include "engine/core/GameObject.h"

namespace Alleycraft {

namespace {

// One trace line built in a fixed buffer, so tracing allocates nothing either. An over-long line is
// cut and ends in "...)".
class TraceLine {
public:
    explicit TraceLine(std::string_view method) {
        put(method);
        put("(");
    }

    void arg(int v) {
        separate();
        char digits[16];
        auto [end, ec] = std::to_chars(digits, digits + sizeof digits, v);
        (void)ec;
        put({digits, static_cast<std::size_t>(end - digits)});
    }
    void arg(bool v) {
        separate();
        put(v ? "true" : "false");
    }
    void arg(float v) {
        separate();
        putFloat(v);
    }
    void arg(const std::string& v) {
        separate();
        put("\"");
        for (char c : v) {
            if (c == '"' || c == '\\') put("\\");
            put({&c, 1});
        }
        put("\"");
    }
    void arg(engine::Vec3 v) {
        separate();
        put("(");
        putFloat(v.x);
        put(", ");
        putFloat(v.y);
        put(", ");
        putFloat(v.z);
        put(")");
    }
    void arg(const engine::Transform& t) {
        separate();
        put(t.gameObject().name());
    }

    std::string_view finish() {
        if (m_cut) {
            m_len = CAPACITY - 4;
            std::memcpy(m_buf + m_len, "...)", 4);
            m_len += 4;
        } else {
            put(")");
        }
        return {m_buf, m_len};
    }

private:
    static constexpr std::size_t CAPACITY = 512;

    void separate() {
        if (m_args++ > 0) put(", ");
    }
    void putFloat(float v) {
        char text[32];
        int n = std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
        if (n > 0 && n < static_cast<int>(sizeof text)) put({text, static_cast<std::size_t>(n)});
    }
    // Keeps one byte back for the closing parenthesis.
    void put(std::string_view s) {
        if (m_cut) return;
        if (s.size() > CAPACITY - 1 - m_len) {
            m_cut = true;
            return;
        }
        std::memcpy(m_buf + m_len, s.data(), s.size());
        m_len += s.size();
    }

    char m_buf[CAPACITY];
    std::size_t m_len = 0;
    int m_args = 0;
    bool m_cut = false;
};

template <class... A>
[[gnu::cold, gnu::noinline]] void trace(BaseGameManager::TraceSink sink, std::string_view method, const A&... args) {
    TraceLine line(method);
    (line.arg(args), ...);
    sink(line.finish());
}

}  // namespace

void BaseGameManager::setTraceSink(TraceSink sink) { m_traceSink.store(sink, std::memory_order_release); }

// ", a, b" for the names (a, b) and nothing for (): what follows the method's name in a trace call.
#define ALLEYCRAFT_HUB_AND_ARGS(...) __VA_OPT__(, ) __VA_ARGS__

// Each raise: trace first (when on), then deliver.
#define ALLEYCRAFT_HUB_EVENT(Sig, field, raise, params, names)                                          \
    void BaseGameManager::raise params {                                                                \
        if (TraceSink sink = m_traceSink.load(std::memory_order_acquire); sink != nullptr) [[unlikely]] \
            trace(sink, #raise ALLEYCRAFT_HUB_AND_ARGS names);                                          \
        deliver<Sig> names;                                                                             \
    }
#include "game/core/HubEvents.def"
#undef ALLEYCRAFT_HUB_EVENT
#undef ALLEYCRAFT_HUB_AND_ARGS

}  // namespace Alleycraft
