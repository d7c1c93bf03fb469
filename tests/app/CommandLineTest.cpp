// The command line's refusals: each names the option and what it wanted, so a mistyped command is
// fixed from the message alone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

TEST(CommandLine, ABadValueNamesWhatTheOptionAccepts) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--difficulty", "5"}, "malformed value '5' for option --difficulty (expected 0, 1 or 2)"},
        {{"--difficulty=-1"}, "(expected 0, 1 or 2)"},
        {{"--opponent", "robot"}, "(expected solo, computer or two)"},
        {{"--input", "pen"}, "(expected touch or mouse)"},
        {{"--frames", "ten"}, "malformed value 'ten' for option --frames (expected a whole number, 0 or more)"},
        {{"--seed", "-3"}, "(expected a whole number, 0 or more)"},
        {{"--alley", "0"}, "(expected an alley number, 1 or more)"},
        {{"--matches", "0"}, "(expected a whole number, 1 or more)"},
        {{"--game-speed", "0"}, "(expected a whole number from 1 to 4)"},
        {{"--game-speed", "5"}, "(expected a whole number from 1 to 4)"},
        {{"--window", "big"}, "(expected WIDTHxHEIGHT, such as 1280x720, each from 1 to 16384)"},
        {{"--lane-lab", "0.1,fast"}, "(expected X,ANGLE,SPEED"},
        {{"--throw", "17,5,17,350"}, "(expected BOARD,ANGLE,MPH,RPM,ROTATION[,TILT]: board 1 to 39"},
        {{"--throw", "17,5,17,350,45,12,3"}, "(expected BOARD,ANGLE"},
        {{"--throw", "17,5,40,350,45"}, "5 to 30 mph"},
        {{"--throw", "17,5,17,350,120"}, "rotation -90 to 90 degrees"},
        {{"--throw", "17,5,17,-1,45"}, "0 to 600 rpm"},
        {{"--oil", "80"}, "(expected a pattern length in feet, 30 to 60)"},
        {{"--safe-area", "47,47,0"}, "(expected four whole numbers of points from 0 to 1000, such as 47,47,0,21)"},
        {{"--safe-area", "47,47,0,21,3"}, "(expected four whole numbers"},
        {{"--safe-area", "47,-1,0,21"}, "(expected four whole numbers"},
        {{"--settings="}, "(expected a file path)"},
        {{"--headless=yes"}, "option --headless takes no value"},
        {{"--bogus"}, "unknown option '--bogus'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        const app::ParseResult r = app::parseCommandLine(c.args);
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    }
}

TEST(CommandLine, AnOptionFollowedByAnotherIsMissingItsValue) {
    const std::vector<std::string> valued = {
        "--frames",   "--seed",     "--settings", "--record-audio", "--window",    "--screenshot",
        "--lane-lab", "--opponent", "--alley",    "--difficulty",   "--input",     "--input-script",
        "--matches",  "--throw",    "--oil",      "--safe-area",    "--game-speed"};
    for (const std::string& opt : valued) {
        SCOPED_TRACE(opt);
        const app::ParseResult followed = app::parseCommandLine({opt, "--settings", "x.json"});
        EXPECT_EQ(followed.error.rfind("option " + opt + " is missing its value", 0), 0u) << followed.error;
        EXPECT_NE(followed.error.find("--settings instead"), std::string::npos) << followed.error;
        EXPECT_EQ(followed.error.find("malformed"), std::string::npos) << followed.error;
        const app::ParseResult last = app::parseCommandLine({"--headless", opt});
        EXPECT_EQ(last.error.rfind("option " + opt + " is missing its value", 0), 0u) << last.error;
    }
}

TEST(CommandLine, GoodValuesParse) {
    const app::ParseResult r = app::parseCommandLine({"--frames", "0", "--difficulty=2", "--opponent", "two",
                                                      "--window", "640x480", "--lane-lab", "-0.1,2,8", "--seed", "7",
                                                      "--safe-area", "47,47,0,21", "--game-speed", "4"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.frames, 0);
    EXPECT_EQ(r.options.difficulty, 2);
    EXPECT_EQ(r.options.opponent, 2);
    EXPECT_EQ(r.options.windowWidth, 640);
    EXPECT_EQ(*r.options.seed, 7u);
    EXPECT_EQ(r.options.safeInsets[0], 47.0f);
    EXPECT_EQ(r.options.safeInsets[3], 21.0f);
    EXPECT_EQ(r.options.gameSpeed, 4);
}

TEST(CommandLine, OptionsThatDoNotGoTogetherAreRefusedBeforeAnythingRuns) {
    const struct {
        std::vector<std::string> args;
        const char* message;  // "" when the options combine
    } cases[] = {
        {{"--from-menu"}, "--from-menu and --matches are for --autoplay"},
        {{"--matches", "3"}, "--from-menu and --matches are for --autoplay"},
        {{"--matches", "1"}, ""},
        {{"--autoplay", "--matches", "3", "--from-menu"}, ""},
        {{"--oil", "40"}, "--oil goes with --throw"},
        {{"--oil", "40", "--throw", "17,5,17,350,45"}, ""},
        {{"--screenshot", "x.png", "--headless"}, "it cannot be combined with --headless"},
        {{"--input-script", "s.txt", "--autoplay"}, "it cannot be combined with --autoplay"},
        {{"--autoplay", "--practice"}, ""},
        {{"--autoplay", "--practice", "--matches", "2"}, "bowls ten racks on the practice lane"},
        {{"--autoplay", "--practice", "--from-menu"}, "bowls ten racks on the practice lane"},
        {{"--screenshot", "x.png", "--autoplay", "--from-menu"}, "it cannot be combined with --from-menu or --matches"},
        {{"--screenshot", "x.png", "--autoplay"}, ""},
        {{"--help", "--from-menu"}, ""},
        // A command that prints and exits would drop the rest unsaid.
        {{"--stats", "--autoplay"}, "each print their answer and exit"},
        {{"--export-history", "h.csv", "--practice"}, "each print their answer and exit"},
        {{"--throw", "17,5,17,350,45", "--lane-lab", "0.068,-6,7.5"}, "each print their answer and exit"},
        {{"--lane-lab", "0.068,-6,7.5", "--screenshot", "x.png"}, "each print their answer and exit"},
        {{"--stats", "--export-history", "h.csv", "--alley", "2", "--opponent", "solo"}, ""},
        {{"--throw", "17,5,17,350,45", "--headless", "--seed", "3"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + c.args.back());
        const app::ParseResult r = app::parseCommandLine(c.args);
        if (*c.message)
            EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
        else
            EXPECT_EQ(r.error, "");
    }
}
