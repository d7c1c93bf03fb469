#pragma once
// The alleycraft command line: one table of options, parsed into AppOptions. A bad command line is a
// message and exit code 2, never a crash.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// --opponent's words by AppOptions::opponent, the same words the history files a match under.
inline constexpr const char* OPPONENT_NAMES[] = {"solo", "computer", "two"};

struct AppOptions {
    bool help = false;
    bool headless = false;
    long long frames = -1;              // stop after this many frames (-1: run until quit)
    std::optional<std::uint64_t> seed;  // random seed (default: from the clock)
    std::string settingsPath;           // settings file (default: the user's config folder)
    bool traceEvents = false;           // print every hub raise
    std::string recordAudio;            // mix every sound played into this WAV file ("" none)
    bool noAds = false;                 // an advertising service that never fills
    int windowWidth = 1280;             // window size, points
    int windowHeight = 720;
    float safeInsets[4] = {};    // --safe-area: points hidden at the left, right, top and bottom edges
    bool fullscreen = false;     // start in fullscreen (F11 toggles)
    std::string screenshot;      // save the last frame here as a PNG, then exit
    std::string laneLab;         // X,ANGLE,SPEED: roll one ball into a fresh rack, print what stands
    std::string throwBall;       // BOARD,ANGLE,MPH,RPM,ROTATION[,TILT]: one real ball from the foul line
    float oilFeet = 0.0f;        // --oil: the pattern length for --throw (0: the house pattern's)
    bool autoplay = false;       // play a whole match with synthetic flicks, print the sheet
    int opponent = 0;            // 0 solo, 1 against the computer, 2 two humans
    bool opponentGiven = false;  // --opponent was given (--stats then counts only those matches)
    int alley = 0;               // alley number = scene build number, from 1 (0: not given)
    int difficulty = -1;         // computer difficulty 0..2 (-1: the stored choice)
    int pace = -1;               // the lane's pace: 0 classic, 1 quick (-1: the stored choice)
    std::string input;           // "touch" or "mouse" forces the gesture stream ("" follows the platform)
    std::string inputScript;     // play timed taps, drags and keys from this file
    bool fromMenu = false;       // autoplay: start at the main menu and press its buttons
    int matches = 1;             // autoplay: matches in a row, left through the results panel
    int gameSpeed = 0;           // > 0: every frame advances the game by gameSpeed / 60 s, at once
    bool practice = false;       // straight into the practice lane
    bool bestBall = false;       // autoplay capture: tap the results panel's "Best Ball", count frames from there
    std::string historyPath;     // the match history file (default: history.sqlite beside the settings)
    bool stats = false;          // print the figures of the history and exit
    std::string exportHistory;   // write the history as CSV, one row a ball, and exit
};

struct ParseResult {
    AppOptions options;
    std::string error;  // empty when the command line is valid
};

/// Parses argv (without the program name); options that do not go together are an error too.
ParseResult parseCommandLine(const std::vector<std::string>& args);
/// The --help text.
std::string usage();

}  // namespace app
