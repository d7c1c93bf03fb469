#include "game/scenes/MenuScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Platform.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioVolume.h"
#include "game/core/LaneFlow.h"
#include "game/players/BowlingStyle.h"
#include "game/scenes/AlleyScene.h"
#include "game/scenes/CanvasLayout.h"
#include "game/scenes/LaneMeshes.h"
#include "game/scenes/LaneVisuals.h"
#include "game/scenes/PlayHud.h"
#include "game/scenes/SoundAssets.h"
#include "game/scenes/StatsPanelAsset.h"
#include "game/setup/ConnectEnabler.h"
#include "game/setup/ConnectManager.h"
#include "game/setup/ShotClock.h"
#include "game/ui/BottomBanner.h"
#include "game/ui/ButtonAction.h"
#include "game/ui/CONTORLAD.h"
#include "game/ui/ChoiceIndicator.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/MainMenuState.h"
#include "game/ui/ThrowReadout.h"
#include "game/ui/TouchButton2.h"

namespace Alleycraft {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
using palette::WHITE;

constexpr Color BACKDROP = palette::MENU_BACKDROP;
constexpr Color PLATE = palette::MENU_PLATE;
constexpr Color LINE = palette::MENU_LINE;
constexpr Color PALE = palette::MENU_PALE_TEXT;
constexpr Color GOLD{1.0f, 0.80f, 0.25f, 1.0f};
constexpr Color BLUE = palette::BUTTON_BLUE;
constexpr Color ORANGE{0.92f, 0.50f, 0.12f, 1.0f};
constexpr Color GREEN{0.18f, 0.60f, 0.38f, 1.0f};
constexpr Color GREY = palette::BUTTON_GREY;

constexpr float CAPTION = 64.0f;  // button captions, canvas units: about 7 mm on a 6-inch phone
constexpr float HEADING = 96.0f;
constexpr float BODY = 60.0f;

const char* const OPPONENTS[] = {"1 Player", "Player vs Computer", "2 Players"};
const char* const DIFFICULTIES[] = {"Easy", "Medium", "Hard"};

// The whole parent rect.
RectTransform& fullRect(GameObject& o) {
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = {0.0f, 0.0f};
    rt.anchorMax = {1.0f, 1.0f};
    rt.sizeDelta = {0.0f, 0.0f};
    return rt;
}

// The part of the parent rect from (x0, y0) to (x1, y1), fractions of it.
RectTransform& region(GameObject& o, float x0, float y0, float x1, float y1) {
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = {x0, y0};
    rt.anchorMax = {x1, y1};
    rt.sizeDelta = {0.0f, 0.0f};
    return rt;
}

// Centred at `centre`, `size` in fractions of the parent (which, for the menu, is the screen).
RectTransform& area(GameObject& o, Vec2 centre, Vec2 size) {
    return region(o, centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, centre.x + size.x * 0.5f,
                  centre.y + size.y * 0.5f);
}

GameObject& panel(GameObject& parent, const char* name, bool shown) {
    GameObject& p = parent.createChild(name);
    fullRect(p);
    p.setActive(shown);
    return p;
}

Text& text(GameObject& parent, const char* name, std::string s, float size, Color color, Vec2 centre, Vec2 box) {
    GameObject& o = parent.createChild(name);
    area(o, centre, box);
    auto& t = o.addComponent<Text>(std::move(s), size);
    t.color = color;
    return t;
}

Image& plate(GameObject& o, Color fill, float outline = 4.0f, Color outlineColor = LINE) {
    auto& img = o.addComponent<Image>(fill);
    img.outlineWidth = outline;
    img.outlineColor = outlineColor;
    return img;
}

// A touch button named `id`, laid over its zone, with its caption.
GameObject& button(GameObject& parent, const char* id, const char* caption, Vec2 centre, Vec2 size, Color color) {
    GameObject& b = layout::touchButton(parent, id, centre, size, color, 4.0f, palette::MENU_BUTTON_EDGE);
    layout::caption(b, caption, CAPTION);
    return b;
}

// A button that runs `action` when pressed (an ordinary control).
GameObject& control(GameObject& parent, const char* id, const char* caption, Vec2 centre, Vec2 size, Color color,
                    std::function<void()> action) {
    GameObject& b = button(parent, id, caption, centre, size, color);
    b.addComponent<ButtonAction>(std::move(action));
    return b;
}

// One indicator per choice, stacked in one plate: the menu shows exactly one of them.
std::vector<GameObject*> indicators(GameObject& parent, const char* name, const char* const* labels, int count,
                                    Vec2 centre, Vec2 size) {
    GameObject& box = parent.createChild(name);
    area(box, centre, size);
    plate(box, PLATE);
    std::vector<GameObject*> out;
    for (int i = 0; i < count; ++i) {
        GameObject& o = box.createChild(std::string(name) + std::to_string(i));
        fullRect(o);
        o.addComponent<Text>(labels[i], BODY + 8.0f).color = GOLD;
        o.setActive(false);
        out.push_back(&o);
    }
    return out;
}

// The options panel's rows, each a label, the value, and its Change button, in fractions of the
// screen. The mouse reads them as one column; under touch a finger-sized Change button needs more
// height than six rows have, so they stand in two columns of three.
enum OptionRow { ROW_COMPUTER, ROW_GRAPHICS, ROW_STYLE, ROW_SOUND, ROW_PACE, ROW_SPEED };
enum OptionPart { PART_LABEL, PART_VALUE, PART_BUTTON };

struct OptionGrid {
    bool touch = false;

    Vec2 at(OptionRow row, OptionPart part) const {
        const int i = static_cast<int>(row), k = static_cast<int>(part);
        if (!touch) {
            constexpr float X[] = {0.17f, 0.5f, 0.82f};
            return {X[k], 0.585f - 0.083f * static_cast<float>(i)};
        }
        constexpr float X[] = {0.07f, 0.235f, 0.395f};
        return {0.5f * static_cast<float>(i / 3) + X[k], 0.58f - 0.165f * static_cast<float>(i % 3)};
    }
    Vec2 size(OptionPart part) const {
        constexpr Vec2 MOUSE[] = {{0.24f, 0.075f}, {0.36f, 0.078f}, {0.18f, 0.078f}};
        constexpr Vec2 TOUCH[] = {{0.14f, 0.08f}, {0.16f, 0.085f}, {0.14f, 0.085f}};
        return (touch ? TOUCH : MOUSE)[static_cast<int>(part)];
    }
};

int storedIn(const engine::Settings& s, const char* key, int def, int count) {
    const int v = s.getInt(key, def);
    return v >= 0 && v < count ? v : def;
}

std::string alleyName(int alley) { return "Alley " + std::to_string(alley) + ": " + alleyLook(alley).name; }

// Every stored choice, and the graphics level, on one line.
std::string choicesLine(engine::Engine& engine, int alleys) {
    const engine::Settings& s = engine.settings();
    const int alley = storedIn(s, "Alley", 0, alleys) + 1;
    const int enemy = storedIn(s, "Enemy", 0, 3);
    const int level = storedIn(s, "AIDifficultyX", 1, 3);
    std::string line = alleyName(alley) + "   |   " + OPPONENTS[enemy];
    if (enemy == 1) line += std::string(" (") + DIFFICULTIES[level] + ")";
    line += "   |   Graphics: ";
    line += engine::RenderSettings::qualityName(engine::RenderSettings::of(engine).qualityLevel());
    return line;
}

// A small picture of an alley's look: wall and masking unit above, the lane between its gutters and
// the carpet below, a rack of pins at the far end. A tap on it chooses that alley.
void alleyPicture(engine::Engine& engine, GameObject& parent, int alley, Vec2 centre, Vec2 size) {
    const AlleyLook& look = alleyLook(alley);
    GameObject& pic = parent.createChild("AlleyPicture" + std::to_string(alley));
    pic.addComponent<RectTransform>();
    TouchButton2::place(pic, centre, size);
    plate(pic, look.wall, 5.0f, WHITE);
    pic.addComponent<TouchButton2>();
    pic.addComponent<ButtonAction>([&engine, alley] { engine.settings().setInt("Alley", alley - 1); });
    const auto strip = [&](const char* name, Color c, float x0, float y0, float x1, float y1) {
        GameObject& o = pic.createChild(name);
        region(o, x0, y0, x1, y1);
        o.addComponent<Image>(c);
    };
    strip("Ceiling", look.ceiling, 0.02f, 0.86f, 0.98f, 0.98f);
    strip("Trim", look.wallTrim, 0.02f, 0.80f, 0.98f, 0.84f);
    strip("Masking", look.maskingBase, 0.18f, 0.56f, 0.82f, 0.76f);
    strip("MaskingArt", look.maskingAccent, 0.18f, 0.64f, 0.82f, 0.68f);
    strip("Carpet", look.carpet, 0.02f, 0.02f, 0.98f, 0.52f);
    strip("CappingLeft", look.capping, 0.22f, 0.02f, 0.27f, 0.56f);
    strip("CappingRight", look.capping, 0.73f, 0.02f, 0.78f, 0.56f);
    strip("GutterLeft", look.gutter, 0.27f, 0.02f, 0.33f, 0.56f);
    strip("GutterRight", look.gutter, 0.67f, 0.02f, 0.73f, 0.56f);
    strip("Lane", look.maple, 0.33f, 0.02f, 0.67f, 0.56f);
    strip("LaneMiddle", look.pine, 0.40f, 0.14f, 0.60f, 0.44f);
    // The rack seen from the foul line: four rows, the head pin nearest.
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k <= row; ++k) {
            const float x = 0.5f + (static_cast<float>(k) - static_cast<float>(row) * 0.5f) * 0.07f;
            const float y = 0.40f + static_cast<float>(row) * 0.035f;
            strip("Pin", WHITE, x - 0.012f, y, x + 0.012f, y + 0.05f);
        }
    const Color ball = ballColor(0);
    strip("Ball", ball, 0.47f, 0.06f, 0.53f, 0.14f);
}

// What the first match needs readied, one step a frame.
std::vector<LoadingScreen::Step> firstMatchSteps(engine::Engine& engine, int alleys) {
    std::vector<LoadingScreen::Step> steps;
    engine::Platform& platform = engine.platform();
    steps.push_back({"Compiling shaders", [&engine, &platform] {
                         platform.prepareShaders(engine::RenderSettings::of(engine).qualityLevel());
                     }});
    steps.push_back({"Shaping pins and balls", [&platform] {
                         platform.prepareMesh(*pinMesh());
                         platform.prepareMesh(*ballMesh());
                     }});
    // The chosen alley first: it is the one the next match is most likely played in.
    const int chosen = storedIn(engine.settings(), "Alley", 0, alleys) + 1;
    std::vector<int> order{chosen};
    for (int a = 1; a <= alleys; ++a)
        if (a != chosen) order.push_back(a);
    for (int a : order)
        steps.push_back({"Painting " + alleyName(a), [&platform, a] {
                             for (const auto& t : alleyTextures(a)) platform.prepareTexture(*t);
                         }});
    steps.push_back({"Baking the font", [&engine, &platform] {
                         // The sizes of every text of this menu and of the match's score sheet, at
                         // this screen's scale.
                         std::vector<float> sizes = AlleyScene::fontSizes();
                         for (GameObject* o : engine.objects())
                             for (Text* t : o->getComponents<Text>()) sizes.push_back(t->fontSize);
                         engine::ui::Canvas* canvas = engine.findObjectOfType<engine::ui::Canvas>();
                         const float scale = canvas ? canvas->scaleFactor() : 1.0f;
                         std::vector<int> done;
                         for (float s : sizes) {
                             const int px = static_cast<int>(s * scale + 0.5f);
                             if (std::find(done.begin(), done.end(), px) != done.end()) continue;
                             done.push_back(px);
                             platform.prepareText(static_cast<float>(px));
                         }
                     }});
    return steps;
}

// A line in a plate whose words come from `source` each frame (LiveText). Their length follows the
// choices (an alley's name, "Player vs Computer (Medium)", "Graphics: Beautiful"): a line too long for
// the plate is drawn smaller, inside its edges, rather than past them.
void liveLine(GameObject& parent, const char* name, Vec2 centre, Vec2 size, float outline, float fontSize, Color color,
              std::function<std::string()> source) {
    GameObject& o = parent.createChild(name);
    area(o, centre, size);
    plate(o, PLATE, outline);
    GameObject& words = o.createChild(std::string(name) + "Text");
    region(words, 0.015f, 0.0f, 0.985f, 1.0f);
    auto& label = words.addComponent<Text>("", fontSize);
    label.color = color;
    label.shrinkToFit = true;
    auto& live = o.addComponent<LiveText>();
    live.label = &label;
    live.source = std::move(source);
}

// An options row named `name`: its label and a plate with the value `source` gives.
void optionRow(GameObject& options, const OptionGrid& grid, const std::string& name, OptionRow row,
               std::function<std::string()> source) {
    text(options, (name + "Label").c_str(), name, BODY, PALE, grid.at(row, PART_LABEL), grid.size(PART_LABEL));
    liveLine(options, name.c_str(), grid.at(row, PART_VALUE), grid.size(PART_VALUE), 4.0f, BODY + 8.0f, GOLD,
             std::move(source));
}

// The camera and the canvas every panel hangs from.
engine::ui::Canvas& menuCanvas(engine::Engine& engine) {
    engine::GameObject& camera = engine.createObject("Main Camera");
    camera.setTag("MainCamera");
    auto& cam = camera.addComponent<engine::Camera>();
    cam.backgroundColor = BACKDROP;

    return layout::screenCanvas(engine, "MenuCanvas", 0);
}

const Vec2 WIDE{0.34f, 0.13f};  // the main panel's buttons
const Vec2 SMALL{0.2f, 0.11f};  // Back and its neighbours
// On a screen wider or taller than 16:9 the way back keeps to the lower-left corner.
const Vec2 BACK_CORNER{0.0f, 0.0f};

GameObject& mainPanel(GameObject& total, engine::Engine& engine, MainMenuState& menu, int alleys,
                      const char* practiceScene) {
    GameObject& main = panel(total, "MainPanel", true);
    // Only the main panel has room for it under the title: the others put their heading there.
    text(main, "Subtitle", "TEN-PIN BOWLING", 48.0f, PALE, {0.5f, 0.725f}, {0.9f, 0.06f});
    control(main, "Play", "Play", {0.3f, 0.6f}, WIDE, ORANGE, [&menu] { menu.PlayOptionButton(); });
    button(main, "SinglePlayer", "Quick Game", {0.7f, 0.6f}, WIDE, BLUE);
    button(main, "AlleySelect", "Choose Alley", {0.3f, 0.43f}, WIDE, BLUE);
    button(main, "Options", "Options", {0.7f, 0.43f}, WIDE, BLUE);
    control(main, "Practice", "Practice Lane", {0.3f, 0.26f}, WIDE, GREEN,
            [&engine, practiceScene] { engine.loadScene(practiceScene); });
    button(main, "Multiplayer", "Multiplayer", {0.7f, 0.26f}, WIDE, BLUE);
    liveLine(main, "Choices", {0.5f, 0.1f}, {0.92f, 0.09f}, 2.0f, 44.0f, PALE,
             [&engine, alleys] { return choicesLine(engine, alleys); });
    // A web page is left by closing it: no Quit there.
    if (engine.platform().canQuit())
        layout::anchored(button(main, "Quit", "Quit", {0.12f, layout::menuCornerY(engine)}, {0.16f, 0.08f}, GREY),
                         {0.0f, 1.0f});
    return main;
}

// "Quit?" in the main panel's place, with Yes and No.
GameObject& quitPanel(GameObject& total) {
    GameObject& quit = panel(total, "QuitPanel", false);
    text(quit, "Heading", "Quit?", HEADING, WHITE, {0.5f, 0.55f}, {0.8f, 0.12f});
    button(quit, "QuitNo", "No", {0.38f, 0.35f}, SMALL, GREY);
    button(quit, "QuitYes", "Yes", {0.62f, 0.35f}, SMALL, ORANGE);
    return quit;
}

// Who plays: one player, against the computer, two players.
// The menu's banner advertisement is made here too (`bannerOut`): Play! takes it away.
GameObject& playPanel(GameObject& total, engine::Engine& engine, MainMenuState& menu, BottomBanner*& bannerOut) {
    GameObject& play = panel(total, "PlayOption", false);
    text(play, "Heading", "Who plays?", HEADING, WHITE, {0.5f, 0.65f}, {0.8f, 0.1f});
    menu.EnemyTextures = indicators(play, "Enemy", OPPONENTS, 3, {0.42f, 0.47f}, {0.5f, 0.14f});
    button(play, "Player2Toggle", "Change", {0.8f, 0.47f}, {0.18f, 0.13f}, BLUE);
    layout::anchored(control(play, "PlayBack", "Back", {0.3f, 0.22f}, SMALL, GREY, [&menu] { menu.PlayOptionBack(); }),
                     BACK_CORNER);
    BottomBanner& banner = engine.createObject("BottomBanner").addComponent<BottomBanner>();
    banner.followLinks = true;  // its call to action opens Choose Alley, one panel away
    // The menu's banner goes as the match is started.
    control(play, "PlayStart", "Play!", {0.64f, 0.22f}, {0.3f, 0.14f}, ORANGE, [&menu, &banner] {
        banner.playbtn();
        menu.PlaystartButton();
    });
    bannerOut = &banner;
    return play;
}

// The computer's difficulty, the graphics quality, the bowler's style, the sound, the pace and the speeds' unit.
GameObject& optionsPanel(GameObject& total, engine::Engine& engine, MainMenuState& menu) {
    GameObject& options = panel(total, "OptionsPanel", false);
    const OptionGrid grid{engine.input().pointerMode() == engine::PointerMode::Touch};
    // The rows need the height up to the heading's usual place: it moves up for them, and is a little
    // smaller, so that it keeps clear of both the title and the first row's buttons.
    text(options, "Heading", "Options", HEADING * 0.84f, WHITE, {0.5f, 0.697f}, {0.8f, 0.1f});
    text(options, "ComputerLabel", "Computer", BODY, PALE, grid.at(ROW_COMPUTER, PART_LABEL), grid.size(PART_LABEL));
    menu.AILevel =
        indicators(options, "AILevel", DIFFICULTIES, 3, grid.at(ROW_COMPUTER, PART_VALUE), grid.size(PART_VALUE));
    button(options, "AIToggle", "Change", grid.at(ROW_COMPUTER, PART_BUTTON), grid.size(PART_BUTTON), BLUE);
    text(options, "GraphicsLabel", "Graphics", BODY, PALE, grid.at(ROW_GRAPHICS, PART_LABEL), grid.size(PART_LABEL));
    liveLine(
        options, "Quality", grid.at(ROW_GRAPHICS, PART_VALUE), grid.size(PART_VALUE), 4.0f, BODY + 8.0f, GOLD,
        [&engine] {
            return std::string(engine::RenderSettings::qualityName(engine::RenderSettings::of(engine).qualityLevel()));
        });
    button(options, "GraphicsToggle", "Change", grid.at(ROW_GRAPHICS, PART_BUTTON), grid.size(PART_BUTTON), BLUE);
    // The bowler's style: how many revs a curved flick puts on the ball.
    text(options, "StyleLabel", "Style", BODY, PALE, grid.at(ROW_STYLE, PART_LABEL), grid.size(PART_LABEL));
    liveLine(options, "Style", grid.at(ROW_STYLE, PART_VALUE), grid.size(PART_VALUE), 4.0f, BODY + 8.0f, GOLD,
             [&engine] { return std::string(BowlingStyle::NAMES[BowlingStyle::stored(engine.settings())]); });
    control(options, "StyleToggle", "Change", grid.at(ROW_STYLE, PART_BUTTON), grid.size(PART_BUTTON), BLUE,
            [&engine] { BowlingStyle::cycle(engine.settings()); });
    // The sound, as in the pause panel; the lane's pace after each ball.
    optionRow(options, grid, "Sound", ROW_SOUND,
              [&engine] { return AudioVolume::storedVolume(engine) > 0.0f ? "On" : "Off"; });
    button(options, "AudioToggle", "Change", grid.at(ROW_SOUND, PART_BUTTON), grid.size(PART_BUTTON), BLUE);
    optionRow(options, grid, "Pace", ROW_PACE,
              [&engine] { return engine.settings().getInt(LaneFlow::PACE_KEY, 0) == 1 ? "Quick" : "Classic"; });
    control(options, "PaceToggle", "Change", grid.at(ROW_PACE, PART_BUTTON), grid.size(PART_BUTTON), BLUE, [&engine] {
        engine::Settings& settings = engine.settings();
        settings.setInt(LaneFlow::PACE_KEY, settings.getInt(LaneFlow::PACE_KEY, 0) == 1 ? 0 : 1);
    });
    // The unit of the throw readout's speeds: the locale's until the player picks one.
    optionRow(options, grid, "Speed", ROW_SPEED,
              [&engine] { return ThrowReadout::kmhShown(engine.settings()) ? "km/h" : "mph"; });
    control(options, "SpeedToggle", "Change", grid.at(ROW_SPEED, PART_BUTTON), grid.size(PART_BUTTON), BLUE,
            [&engine] { ThrowReadout::toggleUnit(engine.settings()); });
    layout::anchored(button(options, "OptionsBack", "Back", {0.5f, 0.075f}, {0.2f, 0.09f}, GREY), {0.5f, 0.0f});
    return options;
}

// A picture and a name per alley, the chosen one framed.
GameObject& alleyPanel(GameObject& total, engine::Engine& engine, int alleys) {
    GameObject& alleyPanel = panel(total, "AlleyPanel", false);
    text(alleyPanel, "Heading", "Choose Alley", HEADING, WHITE, {0.5f, 0.65f}, {0.8f, 0.1f});
    auto& chosen = alleyPanel.addComponent<ChoiceIndicator>();
    const float spacing = alleys > 0 ? std::min(0.3f, 0.9f / static_cast<float>(alleys)) : 0.3f;
    for (int a = 1; a <= alleys; ++a) {
        const float x = 0.5f + (static_cast<float>(a - 1) - static_cast<float>(alleys - 1) * 0.5f) * spacing;
        GameObject& frame = alleyPanel.createChild("AlleyChosen" + std::to_string(a));
        area(frame, {x, 0.40f}, {spacing * 0.92f, 0.37f});
        plate(frame, {1.0f, 0.80f, 0.25f, 0.25f}, 8.0f, GOLD);
        chosen.entries.push_back(&frame);
        alleyPicture(engine, alleyPanel, a, {x, 0.44f}, {spacing * 0.8f, 0.24f});
        text(alleyPanel, "AlleyName", alleyName(a), 40.0f, WHITE, {x, 0.27f}, {spacing * 0.9f, 0.06f});
    }
    chosen.current = [&engine] { return engine.settings().getInt("Alley", 0); };
    layout::anchored(button(alleyPanel, "AlleyBack", "Back", {0.32f, 0.1f}, SMALL, GREY), BACK_CORNER);
    button(alleyPanel, "AlleyToggle", "Next Alley", {0.64f, 0.1f}, {0.28f, 0.11f}, BLUE);
    return alleyPanel;
}

// Quick Game: the choices in force, and Start.
GameObject& configPanel(GameObject& total, engine::Engine& engine, MainMenuState& menu, int alleys) {
    GameObject& config = panel(total, "ConfigPanel", false);
    text(config, "Heading", "Quick Game", HEADING, WHITE, {0.5f, 0.65f}, {0.8f, 0.1f});
    liveLine(config, "Summary", {0.5f, 0.46f}, {0.92f, 0.18f}, 4.0f, 48.0f, PALE,
             [&engine, alleys] { return "Starts at once with your choices:\n" + choicesLine(engine, alleys); });
    layout::anchored(
        control(config, "ConfigBack", "Back", {0.3f, 0.2f}, SMALL, GREY, [&menu] { menu.ConfigPanelBack(); }),
        BACK_CORNER);
    button(config, "StartGame", "Start", {0.64f, 0.2f}, {0.3f, 0.14f}, ORANGE);
    return config;
}

GameObject& lobbyPanel(GameObject& total, MainMenuState& menu) {
    GameObject& lobby = panel(total, "LobbyPanel", false);
    text(lobby, "Heading", "Multiplayer", HEADING, WHITE, {0.5f, 0.65f}, {0.8f, 0.1f});
    text(lobby, "Note", "Two players on this device", BODY + 8.0f, PALE, {0.5f, 0.48f}, {0.9f, 0.1f});
    text(lobby, "HowTo", "Take turns frame by frame: the game says whose turn it is\nand waits while you pass it over.",
         44.0f, PALE, {0.5f, 0.37f}, {0.9f, 0.12f});
    layout::anchored(button(lobby, "LobbyBack", "Back", {0.3f, 0.18f}, SMALL, GREY), BACK_CORNER);
    control(lobby, "LobbyPlay", "Play", {0.64f, 0.18f}, {0.3f, 0.14f}, ORANGE, [&menu] { menu.playTwoOnThisDevice(); });
    return lobby;
}

GameObject& loadingCircle(GameObject& total) {
    GameObject& circle = panel(total, "LoadingCircle", false);
    layout::veil(circle.createChild("LoadingVeil"), Color{0.0f, 0.0f, 0.0f, 0.7f});
    text(circle, "LoadingText", "Loading...", 110.0f, WHITE, {0.5f, 0.5f}, {0.8f, 0.2f});
    return circle;
}

// The loading canvas of a cold start: readies the first match's work, then Enter shows the menu.
GameObject& loadingCanvas(GameObject& root, GameObject& total, engine::Engine& engine, int alleys) {
    // The 16:9 layout in the middle; the camera clears the rest of the screen to the same backdrop.
    GameObject& loading = layout::frame(root, "LoadingCanvas");
    loading.addComponent<Image>(BACKDROP);
    text(loading, "Title", "ALLEYCRAFT", 150.0f, GOLD, {0.5f, 0.74f}, {0.9f, 0.16f});
    auto& status = text(loading, "Status", "", 52.0f, PALE, {0.5f, 0.55f}, {0.8f, 0.07f});
    GameObject& barFrame = loading.createChild("ProgressBar");
    area(barFrame, {0.5f, 0.45f}, {0.6f, 0.06f});
    plate(barFrame, PLATE, 4.0f);
    GameObject& fill = barFrame.createChild("ProgressFill");
    auto& fillRect = region(fill, 0.0f, 0.0f, 0.0f, 1.0f);
    fill.addComponent<Image>(GOLD);
    auto& percent = text(loading, "Percent", "0%", 52.0f, WHITE, {0.5f, 0.37f}, {0.3f, 0.07f});
    GameObject& enter = control(loading, "Enter", "Enter", {0.5f, 0.2f}, {0.3f, 0.14f}, ORANGE, [&loading, &total] {
        loading.setActive(false);
        total.setActive(true);
    });
    auto& progress = loading.addComponent<LoadingScreen>();
    progress.bar = &fillRect;
    progress.status = &status;
    progress.percent = &percent;
    progress.enterControl = &enter;
    progress.steps = firstMatchSteps(engine, alleys);
    return loading;
}

// What starts a match from the menu: the canvas chooser, the connection manager and its enabler.
void matchStarters(engine::Engine& engine, GameObject& loading, GameObject& total) {
    auto& chooser = engine.createObject("CONTORLAD").addComponent<CONTORLAD>();
    chooser.LoadingCanvas = &loading;
    chooser.TotalObjecct = &total;

    // Built switched off: only the first menu load's enabler turns a manager on.
    engine::GameObject& manager = engine.createObject("ConnectManager");
    manager.setActive(false);
    auto& connect = manager.addComponent<ConnectManager>();
    manager.addComponent<ShotClock>();

    engine.createObject("ConnectEnabler").addComponent<ConnectEnabler>().connectManger = &connect;
}

}  // namespace

void buildMainMenu(engine::Engine& engine, int alleys, const char* practiceScene) {
    engine::ui::Canvas& canvas = menuCanvas(engine);
    GameObject& root = canvas.gameObject();
    // Every panel keeps the 16:9 layout in the middle of the screen; the corner buttons follow the
    // corners (the camera clears the screen to the panels' backdrop).
    GameObject& total = layout::frame(root, "TotalObjecct");
    // Under the banner advertisement's band at the top of the screen (a fingertip tall under touch).
    const bool touch = engine.input().pointerMode() == engine::PointerMode::Touch;
    text(total, "Title", "ALLEYCRAFT", touch ? 126.0f : 150.0f, GOLD, {0.5f, touch ? 0.805f : 0.82f}, {0.9f, 0.16f});

    MainMenuState& menu = engine.createObject("MainMenu").addComponent<MainMenuState>();
    menu.myCanvas = &canvas;
    for (int a = 0; a < alleys; ++a) menu.alleySelect.push_back(nullptr);  // the count is what matters
    // The panels, in the order they are built (and drawn).
    menu.mainPanel = &mainPanel(total, engine, menu, alleys, practiceScene);
    if (engine.platform().canQuit()) menu.quitPanel = &quitPanel(total);
    BottomBanner* banner = nullptr;
    menu.PlayOption = &playPanel(total, engine, menu, banner);
    menu.optionsPanel = &optionsPanel(total, engine, menu);
    menu.alleyPanel = &alleyPanel(total, engine, alleys);
    menu.configPanel = &configPanel(total, engine, menu, alleys);
    menu.lobbyPanel = &lobbyPanel(total, menu);
    menu.LoadingCircle = &loadingCircle(total);
    buildStatsPanel(total, *menu.mainPanel, alleys);

    GameObject& loading = loadingCanvas(root, total, engine, alleys);
    // Held while the loading screen is up. (A lookup by type finds nothing here: the scene's objects
    // wake only once it is built.)
    banner->holdWhileShown = &loading;
    matchStarters(engine, loading, total);
    addDeviceSettings(engine);
    SoundAssets::addButtonClicks(engine);
    SoundAssets::addAmbience(engine);
}

void buildPracticeOverlay(engine::Engine& engine) {
    GameObject& root = layout::screenCanvas(engine, "PracticeCanvas", 10).gameObject();
    // The title in the top-left corner, the way out in the top-right one, however wide the screen.
    GameObject& title = layout::frame(root, "TitleFrame", {0.0f, 1.0f}).createChild("PracticeTitle");
    area(title, {0.15f, 0.93f}, {0.26f, 0.09f});
    plate(title, PLATE, 2.0f);
    title.addComponent<Text>("Practice Lane", 52.0f).color = WHITE;
    addThrowReadout(root);
    GameObject& menu = control(root, "Main Menu", "Main Menu", {0.86f, 0.93f}, {0.24f, 0.1f}, GREY, [&engine] {
        // Back from a lane: the menu shows its content at once.
        engine.settings().setInt("LOADINGNumber", 1);
        engine.loadScene("mainMenu");
    });
    layout::anchored(menu, {1.0f, 1.0f});
}

}  // namespace Alleycraft
