// The monkey test: a seeded stream of random input through the --input-script machinery (taps on
// buttons by name and on points, drags, flicks, keys) and the scripted touch screen (two fingers at
// once), across the loading screen, the menu, every alley, the pause panel and the practice lane.
// After every frame the game must still hold together:
//   - in a match that is not over, exactly one ball is active;
//   - the match counters are in range (frame 0..9, balls 0..3, turn below the player count);
//   - no rigid body has a NaN or infinite pose or velocity;
//   - no pin lies below the pit floor;
//   - the settings file, whenever it exists, is a JSON object of numbers.
// The first broken rule stops the run and prints the seed and frame, so the run can be replayed.
//
//   monkey [--frames N] [--seed S]     (default 20000 frames, seed 1)
//
// Exit code 0 when every frame held, 1 otherwise.

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/core/BaseGameManager.h"
#include "game/core/GameScript.h"
#include "game/lane/Ball.h"
#include "game/lane/Pin.h"
#include "game/players/BasePlayer.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/LaneDimensions.h"
#include "game/ui/TouchButton2.h"

namespace fs = std::filesystem;

namespace {

using Rng = std::mt19937_64;

bool finite(engine::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Every named button on screen now, but the one that ends the program on purpose ("Quit?" -> Yes):
// any other way the game asks to quit is a broken rule.
std::vector<std::string> buttonsOnScreen(engine::Engine& engine) {
    std::set<std::string> names;
    for (const auto* b : engine.findObjectsOfType<Alleycraft::TouchButton2>())
        if (b->gameObject().name() != "QuitYes" &&
            Alleycraft::TouchButton2::findOnScreen(engine, b->gameObject().name()))
            names.insert(b->gameObject().name());
    return {names.begin(), names.end()};
}

// The first rule this frame breaks, or empty.
std::string brokenRule(engine::Engine& engine, const fs::path& settingsFile) {
    if (const auto* match = engine.findObjectOfType<Alleycraft::GameScript>()) {
        // Once the players are in (the spawner runs at the alley's first frame) until game over.
        const auto balls = engine.findObjectsOfType<Alleycraft::Ball>();
        const bool playing = !engine.findObjectsOfType<Alleycraft::BasePlayer>().empty() && !match->isGameOver();
        if (playing && balls.size() != 1) {
            std::string which;
            for (const auto* b : balls) {
                const engine::Transform* up = b->transform().parent();
                which += " " + b->gameObject().name() + (up ? " of " + up->gameObject().name() : std::string());
            }
            return std::to_string(balls.size()) + " active balls in a match (" + std::to_string(match->nomPlayers) +
                   " players, turn " + std::to_string(match->currentTurn()) + "):" + which;
        }
        if (match->currentFrame() < 0 || match->currentFrame() > 9)
            return "frame index " + std::to_string(match->currentFrame());
        if (match->throwCount() < 0 || match->throwCount() > 3)
            return "ball count " + std::to_string(match->throwCount());
        if (match->currentTurn() < 0 || match->currentTurn() >= std::max(match->nomPlayers, 1))
            return "turn " + std::to_string(match->currentTurn()) + " of " + std::to_string(match->nomPlayers) +
                   " players";
        if (match->pinCount() < 0 || match->pinCount() > 10) return "pin count " + std::to_string(match->pinCount());
    }
    for (const auto* body : engine.findObjectsOfType<engine::RigidBody>()) {
        const engine::Transform& t = body->transform();
        const engine::Quat q = t.rotation();
        if (!finite(t.position()) || !std::isfinite(q.x + q.y + q.z + q.w) || !finite(body->velocity()) ||
            !finite(body->angularVelocity()))
            return "a non-finite body: " + body->gameObject().name();
    }
    // Pins the setter has put away far from the lane do not count: only the lane's own.
    using D = Alleycraft::LaneDimensions;
    for (const auto* pin : engine.findObjectsOfType<Alleycraft::Pin>())
        if (pin->transform().position().z < D::PIT_END_Z + 50.0f &&
            pin->transform().position().y < D::PIT_FLOOR_Y - 0.05f) {
            const engine::Vec3 at = pin->transform().position();
            return "pin " + pin->gameObject().name() + " below the pit floor, at (" + std::to_string(at.x) + ", " +
                   std::to_string(at.y) + ", " + std::to_string(at.z) + ") in " + engine.activeSceneName();
        }
    std::error_code ec;
    if (fs::exists(settingsFile, ec)) {
        std::ifstream in(settingsFile, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
        if (!root.is_object()) return "the settings file is not a JSON object";
        for (const auto& [key, value] : root.items())
            if (!value.is_number()) return "the settings file holds \"" + key + "\" that is not a number";
    }
    return {};
}

class Monkey {
public:
    Monkey(engine::Engine& engine, engine::ScriptedInput& input, std::uint64_t seed)
        : m_engine(engine), m_input(input), m_rng(seed) {}

    // Queues this frame's input: a new gesture when none is in flight, now and then.
    void step() {
        const double now = m_engine.time().realTime();
        if (m_fingers > 0) return twoFingers();
        if (m_player && !m_player->finished()) {
            if (!m_player->step(now, m_engine.input().pointerMode())) m_player.reset();  // its button went away
            return;
        }
        if (chance(0.55)) return;  // idle frames too: the game's own timing must run
        engine::InputScriptLine line;
        line.at = now;
        const double pick = uniform(0, 1);
        const float w = static_cast<float>(m_engine.platform().screenWidth());
        const float h = static_cast<float>(m_engine.platform().screenHeight());
        const std::vector<std::string> buttons = buttonsOnScreen(m_engine);
        if (pick < 0.40 && !buttons.empty()) {
            line.kind = engine::InputScriptLine::Kind::TapButton;
            line.name = buttons[static_cast<size_t>(uniform(0, static_cast<double>(buttons.size()) - 1e-9))];
            ++m_pressed[line.name];
        } else if (pick < 0.55) {
            line.kind = engine::InputScriptLine::Kind::TapPoint;
            line.from = {static_cast<float>(uniform(0, w)), static_cast<float>(uniform(0, h))};
        } else if (pick < 0.70) {
            // A flick up the screen from the lower part, as a throw is made.
            line.kind = engine::InputScriptLine::Kind::Drag;
            line.from = {static_cast<float>(uniform(0.2 * w, 0.8 * w)), static_cast<float>(uniform(0, 0.35 * h))};
            line.to = {line.from.x + static_cast<float>(uniform(-0.15 * w, 0.15 * w)),
                       static_cast<float>(uniform(0.5 * h, h))};
            line.duration = uniform(0.04, 0.3);
        } else if (pick < 0.80) {
            line.kind = engine::InputScriptLine::Kind::Drag;  // any drag: sideways, slow, off the edges
            line.from = {static_cast<float>(uniform(-20, w + 20)), static_cast<float>(uniform(-20, h + 20))};
            line.to = {static_cast<float>(uniform(-20, w + 20)), static_cast<float>(uniform(-20, h + 20))};
            line.duration = uniform(0.0, 1.5);
        } else if (pick < 0.90) {
            line.kind = engine::InputScriptLine::Kind::Key;
            const char* keys[] = {"escape", "space", "f9"};
            line.name = keys[static_cast<int>(uniform(0, 3 - 1e-9))];
        } else {
            m_fingers = 1 + static_cast<int>(uniform(4, 40));  // frames the two fingers stay down
            m_a = {static_cast<float>(uniform(0, w)), static_cast<float>(uniform(0, h))};
            m_b = {static_cast<float>(uniform(0, w)), static_cast<float>(uniform(0, h))};
            m_input.touch(0, m_a, engine::TouchPhase::Began);
            m_input.touch(1, m_b, engine::TouchPhase::Began);
            return;
        }
        engine::InputScript script;
        script.source = "monkey";
        script.lines.push_back(line);
        m_player.emplace(std::move(script), m_input, [this](std::string_view name) -> std::optional<engine::Vec2> {
            if (const auto* b = Alleycraft::TouchButton2::findOnScreen(m_engine, name)) return b->zoneCentre();
            return std::nullopt;
        });
        if (!m_player->step(now, m_engine.input().pointerMode())) m_player.reset();
    }

    const std::map<std::string, int>& pressed() const { return m_pressed; }

private:
    bool chance(double p) { return uniform(0, 1) < p; }
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_rng); }
    void twoFingers() {
        --m_fingers;
        const auto phase = m_fingers == 0 ? engine::TouchPhase::Ended : engine::TouchPhase::Moved;
        m_a = {m_a.x + static_cast<float>(uniform(-30, 30)), m_a.y + static_cast<float>(uniform(-30, 30))};
        m_b = {m_b.x + static_cast<float>(uniform(-30, 30)), m_b.y + static_cast<float>(uniform(-30, 30))};
        m_input.touch(0, m_a, phase);
        m_input.touch(1, m_b, phase);
    }

    engine::Engine& m_engine;
    engine::ScriptedInput& m_input;
    Rng m_rng;
    std::optional<engine::InputScriptPlayer> m_player;
    int m_fingers = 0;
    engine::Vec2 m_a, m_b;
    std::map<std::string, int> m_pressed;
};

}  // namespace

int main(int argc, char** argv) {
    long long frames = 20000;
    std::uint64_t seed = 1;
    bool ok = argc % 2 == 1;
    for (int i = 1; ok && i + 1 < argc; i += 2) {
        const std::string_view name = argv[i], value = argv[i + 1];
        ok = false;
        if (name == "--frames")
            ok = std::from_chars(value.begin(), value.end(), frames).ec == std::errc() && frames > 0;
        if (name == "--seed") ok = std::from_chars(value.begin(), value.end(), seed).ec == std::errc();
    }
    if (!ok) {
        std::fprintf(stderr, "usage: monkey [--frames N] [--seed S]\n");
        return 2;
    }
    engine::Log::setEchoToStderr(false);

    // F9 saves screenshots into the working folder: a folder of the run's own.
    char pattern[] = "/tmp/alleycraft-monkey-XXXXXX";
    if (!::mkdtemp(pattern)) return 1;
    const fs::path folder = pattern, settingsFile = folder / "settings.json";
    const fs::path home = fs::current_path();
    fs::current_path(folder);

    engine::HeadlessPlatform platform;
    engine::Engine engine(platform);
    engine.setSettings(std::make_unique<engine::Settings>(settingsFile));
    engine.random().seed(seed);
    engine.input().setPointerMode(seed % 2 ? engine::PointerMode::Touch : engine::PointerMode::Mouse);
    Alleycraft::registerGameContent(engine);
    engine.loadScene(0);

    Monkey monkey(engine, platform.scripted(), seed);
    std::map<std::string, long long> framesIn;  // scene name: frames spent there
    std::string broken;
    // A match is left only through its results or its pause panel, which random hands reach late, so
    // the run is cut into episodes that start where a player can start: the menu, each alley (as
    // --alley does, with random opponents) and the practice lane.
    const long long episode = std::max<long long>(600, frames / 10);
    Rng entries(seed ^ 0x5eedull);
    long long n = 0;
    for (; n < frames; ++n) {
        if (n > 0 && n % episode == 0) {
            const int entry = static_cast<int>((n / episode) % (Alleycraft::ALLEY_COUNT + 2));
            engine.loadScene("mainMenu");
            engine.runFrame();
            if (entry == Alleycraft::ALLEY_COUNT + 1)
                engine.loadScene(Alleycraft::PRACTICE_SCENE);
            else if (entry > 0) {
                // The menu's three opponent choices: one human, against the computer, two humans.
                const int opponent = static_cast<int>(entries() % 3);
                Alleycraft::BaseGameManager::connect(true, entry, opponent == 2 ? 2 : 1, opponent == 1 ? 1 : 0);
            }
        }
        monkey.step();
        // A tap that lands on "Quit?" -> Yes ends the run as the player asked; any other quit is broken.
        const bool askedToQuit = Alleycraft::TouchButton2::findOnScreen(engine, "QuitYes") != nullptr;
        if (!engine.runFrame()) {
            if (askedToQuit) {
                std::printf("monkey: the player quit through \"Quit?\" at frame %lld\n", n);
                break;
            }
            broken = "the game asked to quit";
            break;
        }
        ++framesIn[engine.activeSceneName()];
        broken = brokenRule(engine, settingsFile);
        if (!broken.empty()) break;
    }
    fs::current_path(home);
    fs::remove_all(folder);

    std::printf("monkey: seed %llu, %lld frames (%.0f s of game time)\n", static_cast<unsigned long long>(seed), n,
                engine.time().realTime());
    for (const auto& [scene, count] : framesIn) std::printf("  scene %-10s %6lld frames\n", scene.c_str(), count);
    std::string presses;
    for (const auto& [name, count] : monkey.pressed()) presses += " " + name + "=" + std::to_string(count);
    std::printf("  buttons pressed:%s\n", presses.c_str());
    if (!broken.empty()) {
        std::printf("monkey: frame %lld broke a rule: %s\n", n + 1, broken.c_str());
        std::printf("replay: monkey --seed %llu --frames %lld\n", static_cast<unsigned long long>(seed), n + 1);
        std::printf("0 passed, 1 failed\n");
        return 1;
    }
    std::printf("1 passed, 0 failed\n");
    return 0;
}
