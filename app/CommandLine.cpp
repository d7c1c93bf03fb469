#include "app/CommandLine.h"

#include <array>
#include <charconv>
#include <functional>

#include "game/scenes/LaneLab.h"

namespace app {
namespace {

struct Option {
    const char* name;
    const char* argName;  // null: a flag without value
    const char* help;
    std::function<bool(AppOptions&, const std::string&)> apply;  // false: the value is malformed
    const char* accepts = nullptr;  // the values taken, in words, for the message about a bad one
};

template <class T>
bool parseInt(const std::string& s, T& out, T lo) {
    T v{};
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < lo) return false;
    out = v;
    return true;
}

const std::vector<Option>& options() {
    static const std::vector<Option> table = {
        {"--help", nullptr, "show this help and exit", [](AppOptions& o, const std::string&) { return o.help = true; }},
        {"--headless", nullptr, "run without a window or sound device",
         [](AppOptions& o, const std::string&) { return o.headless = true; }},
        {"--frames", "N", "stop after N frames",
         [](AppOptions& o, const std::string& v) { return parseInt<long long>(v, o.frames, 0); },
         "a whole number, 0 or more"},
        {"--seed", "N", "seed the random source (same seed, same game)",
         [](AppOptions& o, const std::string& v) {
             std::uint64_t s = 0;
             if (!parseInt<std::uint64_t>(v, s, 0)) return false;
             o.seed = s;
             return true;
         },
         "a whole number, 0 or more"},
        {"--settings", "PATH", "settings file (default $XDG_CONFIG_HOME/alleycraft/settings.json)",
         [](AppOptions& o, const std::string& v) {
             o.settingsPath = v;
             return !v.empty();
         },
         "a file path"},
        {"--record-audio", "FILE.wav",
         "also mix every sound played into FILE.wav (16-bit stereo 44.1 kHz, game time), "
         "written when the run ends",
         [](AppOptions& o, const std::string& v) {
             o.recordAudio = v;
             return !v.empty();
         },
         "a file path"},
        {"--trace-events", nullptr, "print every game event as it is raised, with the game time",
         [](AppOptions& o, const std::string&) { return o.traceEvents = true; }},
        {"--no-ads", nullptr, "show no advertisements (the house ads are shown in the window otherwise)",
         [](AppOptions& o, const std::string&) { return o.noAds = true; }},
        {"--window", "WxH", "window size in points (default 1280x720, at most 16384 a side)",
         [](AppOptions& o, const std::string& v) {
             // No window system or GL driver here makes a larger one; refusing it names the real limit.
             constexpr int LARGEST = 16384;
             const auto x = v.find('x');
             return x != std::string::npos && parseInt<int>(v.substr(0, x), o.windowWidth, 1) &&
                    parseInt<int>(v.substr(x + 1), o.windowHeight, 1) && o.windowWidth <= LARGEST &&
                    o.windowHeight <= LARGEST;
         },
         "WIDTHxHEIGHT, such as 1280x720, each from 1 to 16384"},
        {"--safe-area", "L,R,T,B",
         "points hidden at the window's left, right, top and bottom edges, as a phone's notch and home bar "
         "hide them: the game keeps its controls inside the rest",
         [](AppOptions& o, const std::string& v) {
             std::array<int, 4> inset{};
             std::size_t at = 0;
             for (std::size_t i = 0; i < inset.size(); ++i) {
                 const std::size_t end = i + 1 < inset.size() ? v.find(',', at) : v.size();
                 if (end == std::string::npos || !parseInt<int>(v.substr(at, end - at), inset[i], 0) || inset[i] > 1000)
                     return false;
                 at = end + 1;
             }
             for (std::size_t i = 0; i < inset.size(); ++i) o.safeInsets[i] = static_cast<float>(inset[i]);
             return true;
         },
         "four whole numbers of points from 0 to 1000, such as 47,47,0,21"},
        {"--fullscreen", nullptr, "start in fullscreen (F11 toggles)",
         [](AppOptions& o, const std::string&) { return o.fullscreen = true; }},
        {"--screenshot", "FILE", "draw the frames (--frames N, default 1), save the last as a PNG, exit",
         [](AppOptions& o, const std::string& v) {
             o.screenshot = v;
             return !v.empty();
         },
         "a file path"},
        {"--lane-lab", "X,ANGLE,SPEED",
         "roll one ball into a fresh rack (X m where it crosses the head pin's row, ANGLE degrees from "
         "straight, SPEED m/s up to 30) and print the pins left standing",
         [](AppOptions& o, const std::string& v) {
             o.laneLab = v;
             return Alleycraft::LaneLab::parseArguments(v).has_value();
         },
         "X,ANGLE,SPEED: three numbers, such as 0.1,2,8, SPEED at most 30"},
        {"--throw", "BOARD,ANGLE,MPH,RPM,ROTATION[,TILT]",
         "throw one ball from the foul line at a fresh rack on a freshly oiled lane and print its track "
         "every 5 ft, breakpoint, entry, exit and the pins left (boards 1-39 from the right gutter; "
         "angles positive towards higher boards; ROTATION positive hooks towards higher boards)",
         [](AppOptions& o, const std::string& v) {
             o.throwBall = v;
             return Alleycraft::LaneLab::parseThrow(v).has_value();
         },
         Alleycraft::LaneLab::THROW_ACCEPTS},
        {"--oil", "FEET", "with --throw: the length of the house oil pattern (default 40)",
         [](AppOptions& o, const std::string& v) {
             const auto feet = Alleycraft::LaneLab::parseOil(v);
             if (feet) o.oilFeet = *feet;
             return feet.has_value();
         },
         Alleycraft::LaneLab::OIL_ACCEPTS},
        {"--autoplay", nullptr,
         "play a whole match headless with synthetic flicks and print the score sheet (with --practice: ten "
         "racks on the practice lane, one line a rack)",
         [](AppOptions& o, const std::string&) { return o.autoplay = true; }},
        {"--opponent", "solo|computer|two",
         "who plays: one human, one human and the computer, two humans; with --stats, count only those matches",
         [](AppOptions& o, const std::string& v) {
             for (int i = 0; i < 3; ++i)
                 if (v == OPPONENT_NAMES[i]) return (o.opponent = i), o.opponentGiven = true;
             return false;
         },
         "solo, computer or two"},
        {"--alley", "N",
         "go straight into a match in alley N (from 1), with --opponent and --difficulty; with --stats, count "
         "only alley N's games",
         [](AppOptions& o, const std::string& v) { return parseInt<int>(v, o.alley, 1); },
         "an alley number, 1 or more"},
        {"--difficulty", "D", "computer difficulty: 0 easy, 1 medium, 2 hard",
         [](AppOptions& o, const std::string& v) { return parseInt<int>(v, o.difficulty, 0) && o.difficulty <= 2; },
         "0, 1 or 2"},
        {"--pace", "classic|quick", "the lane's pace after each ball, stored for later runs too",
         [](AppOptions& o, const std::string& v) {
             if (v == "classic") return (o.pace = 0), true;
             if (v == "quick") return (o.pace = 1), true;
             return false;
         },
         "classic or quick"},
        {"--input", "touch|mouse", "read gestures from touches or from the mouse (default: by platform)",
         [](AppOptions& o, const std::string& v) {
             o.input = v;
             return v == "touch" || v == "mouse";
         },
         "touch or mouse"},
        {"--input-script", "FILE",
         "play timed input from FILE: '<seconds> tap <Button>|tap X Y|drag X1 Y1 X2 Y2 DUR|key NAME' a line",
         [](AppOptions& o, const std::string& v) {
             o.inputScript = v;
             return !v.empty();
         },
         "a file path"},
        {"--from-menu", nullptr, "autoplay: start at the main menu and make the choices with its buttons",
         [](AppOptions& o, const std::string&) { return o.fromMenu = true; }},
        {"--matches", "N", "autoplay: play N matches in a row, leaving each through the results panel",
         [](AppOptions& o, const std::string& v) { return parseInt<int>(v, o.matches, 1); },
         "a whole number, 1 or more"},
        {"--game-speed", "N",
         "every frame advances the game by N/60 s however long it took, and the next follows at once: long "
         "runs (matches in a row in the window or on the web page) in a fraction of their time",
         [](AppOptions& o, const std::string& v) { return parseInt<int>(v, o.gameSpeed, 1) && o.gameSpeed <= 4; },
         "a whole number from 1 to 4"},
        {"--practice", nullptr, "go straight into the practice lane (no score, the pins reset after each ball)",
         [](AppOptions& o, const std::string&) { return o.practice = true; }},
        {"--best-ball", nullptr,
         "with --autoplay --screenshot: once the results panel is up, tap its Best Ball button; --frames then "
         "counts from that tap (the capture shows the replay of the match's best ball)",
         [](AppOptions& o, const std::string&) { return o.bestBall = true; }},
        {"--history", "PATH",
         "the match history (SQLite; default history.sqlite beside the settings file; autoplay keeps "
         "matches only when this is given)",
         [](AppOptions& o, const std::string& v) {
             o.historyPath = v;
             return !v.empty();
         },
         "a file path"},
        {"--stats", nullptr, "print the figures of the match history, one 'name: value' a line, and exit",
         [](AppOptions& o, const std::string&) { return o.stats = true; }},
        {"--export-history", "FILE.csv", "write the match history as CSV (a header row, then one row a ball) and exit",
         [](AppOptions& o, const std::string& v) {
             o.exportHistory = v;
             return !v.empty();
         },
         "a file path"},
    };
    return table;
}

// Options that do not go together, in the order they are checked: the first that applies is the
// command line's error.
struct Clash {
    bool (*applies)(const AppOptions&);
    const char* message;
};

// The commands that print an answer and exit: any other one given beside them would be dropped unsaid.
bool clashingCommands(const AppOptions& o) {
    const int commands =
        (o.stats || !o.exportHistory.empty() ? 1 : 0) + (o.laneLab.empty() ? 0 : 1) + (o.throwBall.empty() ? 0 : 1);
    const bool play = o.autoplay || o.practice || !o.screenshot.empty() || !o.inputScript.empty();
    return commands > 1 || (commands == 1 && play);
}

const Clash CLASHES[] = {
    {clashingCommands,
     "--stats (with --export-history), --throw and --lane-lab each print their answer and exit: give one of "
     "them, without --autoplay, --practice, --screenshot or --input-script"},
    {[](const AppOptions& o) { return (o.fromMenu || o.matches > 1) && !o.autoplay; },
     "--from-menu and --matches are for --autoplay"},
    {[](const AppOptions& o) { return o.oilFeet > 0.0f && o.throwBall.empty(); }, "--oil goes with --throw"},
    {[](const AppOptions& o) { return !o.screenshot.empty() && o.headless; },
     "--screenshot draws frames in a window; it cannot be combined with --headless"},
    {[](const AppOptions& o) { return !o.inputScript.empty() && o.autoplay; },
     "--input-script plays the input itself; it cannot be combined with --autoplay"},
    // The practice lane is no match: there is no results panel to leave it by.
    {[](const AppOptions& o) { return o.practice && (o.fromMenu || o.matches > 1); },
     "--autoplay --practice bowls ten racks on the practice lane; it cannot be combined with --from-menu or "
     "--matches"},
    {[](const AppOptions& o) { return o.bestBall && (!o.autoplay || o.screenshot.empty()); },
     "--best-ball is for a capture of an autoplay match: give it with --autoplay and --screenshot"},
    {[](const AppOptions& o) { return !o.screenshot.empty() && o.autoplay && (o.fromMenu || o.matches > 1); },
     "--screenshot captures one match; it cannot be combined with --from-menu or --matches"},
};

}  // namespace

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i], value;
        bool inlineValue = false;
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        const Option* opt = nullptr;
        for (const Option& o : options())
            if (arg == o.name) opt = &o;
        if (!opt) {
            r.error = "unknown option '" + args[i] + "' (see --help)";
            return r;
        }
        if (opt->argName) {
            if (!inlineValue) {
                // The next word being another option means this one's value was left out.
                if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                    r.error = "option " + arg + " is missing its value " + opt->argName;
                    if (i + 1 < args.size()) r.error += " (found option " + args[i + 1] + " instead)";
                    return r;
                }
                value = args[++i];
            }
        } else if (inlineValue) {
            r.error = "option " + arg + " takes no value";
            return r;
        }
        if (!opt->apply(r.options, value)) {
            r.error = "malformed value '" + value + "' for option " + arg + " (expected " +
                      (opt->accepts ? opt->accepts : opt->argName) + ")";
            return r;
        }
    }
    // Asking for the help is never wrong.
    if (r.options.help) return r;
    for (const Clash& c : CLASHES)
        if (c.applies(r.options)) {
            r.error = c.message;
            break;
        }
    return r;
}

std::string usage() {
    std::string s =
        "usage: alleycraft [OPTIONS]\n"
        "Alleycraft: ten-pin bowling. Flick the ball up the screen to bowl.\n\n"
        "options:\n";
    for (const Option& o : options()) {
        std::string left = std::string("  ") + o.name + (o.argName ? std::string(" ") + o.argName : "");
        if (left.size() < 26)
            left.resize(26, ' ');
        else
            left += "  ";
        s += left + o.help + "\n";
    }
    return s;
}

}  // namespace app
