#include "engine/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/input/ScriptedInput.h"

namespace engine {
namespace {

std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::optional<double> number(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The keys a script may press, as the window names them (SDL's names in lower case). A misspelt
// key would otherwise press nothing and the replay would drift without a word.
bool keyName(const std::string& s) {
    static const char* const named[] = {"escape", "space", "return", "tab", "backspace", "up", "down", "left", "right"};
    if (std::find(std::begin(named), std::end(named), s) != std::end(named)) return true;
    if (s.size() == 1) return (s[0] >= 'a' && s[0] <= 'z') || (s[0] >= '0' && s[0] <= '9');
    // f1 to f12
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (s.size() == 2) return s[0] == 'f' && digit(s[1]) && s[1] != '0';
    return s.size() == 3 && s[0] == 'f' && s[1] == '1' && s[2] >= '0' && s[2] <= '2';
}

constexpr const char* KEY_NAMES =
    "escape, space, return, tab, backspace, up, down, left, right, f1 to f12, a to z, 0 to 9";

// Everything after the first `skip` words, as written (a button name may hold spaces).
std::string restAfter(std::string_view line, int skip) {
    size_t i = 0;
    for (int w = 0; w < skip; ++w) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    }
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    size_t end = line.size();
    while (end > i && std::isspace(static_cast<unsigned char>(line[end - 1]))) --end;
    return std::string(line.substr(i, end - i));
}

}  // namespace

std::optional<InputScript> InputScript::parse(std::string_view text, std::string source, std::string& error) {
    InputScript script;
    script.source = std::move(source);
    int n = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++n;
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string> w = words(line);
        if (w.empty()) {
            if (eol == text.size()) break;
            continue;
        }
        const auto fail = [&](const std::string& why) {
            error = script.source + ":" + std::to_string(n) + ": " + why;
            return std::nullopt;
        };
        InputScriptLine l;
        l.lineNumber = n;
        const auto at = number(w[0]);
        if (!at || *at < 0.0) return fail("expected the time in seconds first, got \"" + w[0] + "\"");
        l.at = *at;
        // Lines play in the order written; an earlier time after a later one is a mistake in the
        // script, found here rather than as a button missing when it finally plays.
        if (!script.lines.empty() && l.at < script.lines.back().at)
            return fail("time " + w[0] + " is before the previous line's (line " +
                        std::to_string(script.lines.back().lineNumber) + "); lines must be in time order");
        if (w.size() < 2) return fail("expected tap, drag or key after the time");
        const std::string& cmd = w[1];
        if (cmd == "tap") {
            if (w.size() < 3) return fail("tap needs a button name or X Y");
            const auto x = w.size() == 4 ? number(w[2]) : std::nullopt;
            const auto y = w.size() == 4 ? number(w[3]) : std::nullopt;
            if (x && y) {
                l.kind = InputScriptLine::Kind::TapPoint;
                l.from = {static_cast<float>(*x), static_cast<float>(*y)};
            } else {
                if (number(w[2])) return fail("tap X Y needs exactly two numbers");
                l.kind = InputScriptLine::Kind::TapButton;
                l.name = restAfter(line, 2);
            }
        } else if (cmd == "drag") {
            if (w.size() != 7 && w.size() != 8) return fail("drag needs X1 Y1 X2 Y2 DURATION [BOW]");
            double v[6] = {0, 0, 0, 0, 0, 0};
            for (int i = 0; i < static_cast<int>(w.size()) - 2; ++i) {
                const auto x = number(w[static_cast<size_t>(i) + 2]);
                if (!x) return fail("drag: \"" + w[static_cast<size_t>(i) + 2] + "\" is not a number");
                v[i] = *x;
            }
            if (v[4] < 0.0) return fail("drag: the duration cannot be negative");
            l.kind = InputScriptLine::Kind::Drag;
            l.from = {static_cast<float>(v[0]), static_cast<float>(v[1])};
            l.to = {static_cast<float>(v[2]), static_cast<float>(v[3])};
            l.duration = v[4];
            l.bow = static_cast<float>(v[5]);
        } else if (cmd == "key") {
            if (w.size() != 3) return fail(std::string("key needs one key name: ") + KEY_NAMES);
            if (!keyName(w[2])) return fail("unknown key \"" + w[2] + "\" (the keys are " + KEY_NAMES + ")");
            l.kind = InputScriptLine::Kind::Key;
            l.name = w[2];
        } else {
            return fail("unknown input \"" + cmd + "\" (tap, drag or key)");
        }
        script.lines.push_back(std::move(l));
        if (eol == text.size()) break;
    }
    return script;
}

std::optional<InputScript> InputScript::load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string(), error);
}

InputScriptPlayer::InputScriptPlayer(InputScript script, ScriptedInput& input, ButtonLocator locate)
    : m_script(std::move(script)), m_input(input), m_locate(std::move(locate)) {}

bool InputScriptPlayer::finished() const { return m_next >= m_script.lines.size() && m_gestures.empty(); }

double InputScriptPlayer::lastTime() const { return m_script.lines.empty() ? 0.0 : m_script.lines.back().at; }

bool InputScriptPlayer::step(double now, PointerMode mode) {
    if (!m_error.empty()) return false;
    bool queued = false;
    for (; m_next < m_script.lines.size() && m_script.lines[m_next].at <= now; ++m_next) {
        const InputScriptLine& l = m_script.lines[m_next];
        switch (l.kind) {
            case InputScriptLine::Kind::Key:
                m_input.key(l.name);
                queued = true;
                break;
            case InputScriptLine::Kind::TapButton: {
                const std::optional<Vec2> at = m_locate ? m_locate(l.name) : std::nullopt;
                if (!at) {
                    m_error = m_script.source + ":" + std::to_string(l.lineNumber) + ": button \"" + l.name +
                              "\" is not on screen";
                    return false;
                }
                m_gestures.push_back({{*at}, 0.0});
                break;
            }
            case InputScriptLine::Kind::TapPoint:
                m_gestures.push_back({{l.from}, 0.0});
                break;
            case InputScriptLine::Kind::Drag:
                m_gestures.push_back({{l.from, l.to}, l.duration, l.bow});
                break;
        }
    }
    if (!m_gestures.empty()) {
        playGesture(m_gestures.front(), now, mode == PointerMode::Touch);
        queued = true;
        if (m_gestures.front().frame < 0) m_gestures.erase(m_gestures.begin());
    }
    if (queued) m_input.nextFrame();
    return true;
}

// One frame of a gesture. A finger lands on its first frame; the mouse moves there first and presses
// on the next. Marks the gesture done (frame -1) on its release frame.
void InputScriptPlayer::playGesture(Gesture& g, double now, bool touch) {
    const Vec2 from = g.points.front(), to = g.points.back();
    const int frame = g.frame++;
    if (!touch && frame == 0) {
        m_input.move(from);
        return;
    }
    if (g.startedAt < 0.0) {
        g.startedAt = now;
        if (touch)
            m_input.touch(0, from, TouchPhase::Began);
        else
            m_input.press(from);
        return;
    }
    const double elapsed = now - g.startedAt;
    if (elapsed >= g.duration) {
        if (touch)
            m_input.touch(0, to, TouchPhase::Ended);
        else
            m_input.release(to);
        g.frame = -1;
        return;
    }
    const float k = g.duration > 0.0 ? static_cast<float>(elapsed / g.duration) : 1.0f;
    Vec2 p = from + (to - from) * k;
    const Vec2 d = to - from;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (g.bow != 0.0f && len > 0.0f) {
        // To the right of the direction of travel: (dy, -dx).
        const float off = g.bow * std::sin(3.14159265f * k) / len;
        p = p + Vec2{d.y * off, -d.x * off};
    }
    if (touch)
        m_input.touch(0, p, TouchPhase::Moved);
    else
        m_input.move(p);
}

}  // namespace engine
