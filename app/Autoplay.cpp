#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/core/BaseGameManager.h"
#include "game/core/DummyScene.h"
#include "game/core/GameScript.h"
#include "game/core/HubComponent.h"
#include "game/lane/Ball.h"
#include "game/lane/Pin.h"
#include "game/players/HumanPlayer.h"
#include "game/scenes/GameContent.h"
#include "game/scoring/PlayerScore.h"
#include "game/scoring/ResultsState.h"
#include "game/scoring/ScoreDisplay.h"
#include "game/scoring/Scoreboard.h"
#include "game/ui/TouchButton2.h"

namespace app {

using Alleycraft::BaseGameManager;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr int FRAMES_PER_MATCH = 10;
// Where the bot aims its first ball: the pocket between the head pin and the pin behind it on the
// right, measured from the head pin, metres (a straight ball strikes most often here).
constexpr float POCKET_OFFSET_X = 0.1f;
// Pixels the pointer travels per frame when the bot turns the ball.
constexpr float TURN_STEP_PIXELS = 30.0f;
// The view counts as settled for the bot's gestures below this speed, metres per second (the follow
// camera then lies within about 25 cm of its rest, and moves about 2 cm a frame).
constexpr float CAMERA_STEADY_SPEED = 2.4f;
// Range of the bot's flick pace, pixels of a 1080-pixel-tall screen per second (the humans' flick
// curve counts in those): from a gentle flick to a hard one, the same hand on any screen.
constexpr float FLICK_PACE_MIN = 3200.0f;
constexpr float FLICK_PACE_MAX = 4800.0f;

// Hears what the match reports while autoplay runs.
struct MatchListener {
    std::vector<ScoredBall> balls;
    bool gameOver = false;
    void onSetScore(int frame, int ball, int pins, bool gutter, int player) {
        balls.push_back({frame, ball, pins, gutter, player});
    }
    void onGameOver(bool) { gameOver = true; }
    Alleycraft::HubSubscriptions hub;  // from construction to destruction
    MatchListener() {
        hub.add<BaseGameManager::OnSetScore>(this, &MatchListener::onSetScore);
        hub.add<BaseGameManager::OnGameOver>(this, &MatchListener::onGameOver);
        hub.subscribeAll();
    }
};

// Hears the practice lane: a ball from its launch to the rack change after it, the pins that fell
// meanwhile (as the lane counts them), and the racks done once the ball after the last is ready.
struct PracticeListener {
    std::vector<ScoredBall> balls;
    int rack = 0;           // from 0
    int ballInRack = 1;     // from 1
    int racksDone = 0;      // racks whose last ball has been dealt with and the lane is ready again
    bool inFlight = false;  // a ball was launched and its rack change has not come yet
    bool rackEnded = false;
    int pins = 0;
    bool gutter = false;
    void onFireBall() {
        inFlight = true;
        gutter = false;
    }
    void onPinDown() { ++pins; }
    void onGutterBall() { gutter = true; }
    void endBall(bool freshRack) {
        if (inFlight) balls.push_back({rack, ballInRack, pins, gutter, 0});
        inFlight = false;
        pins = 0;
        if (freshRack) {
            ++rack;
            ballInRack = 1;
            rackEnded = true;
        } else {
            ++ballInRack;
        }
    }
    void onResetPin() { endBall(true); }
    void onRemovePin() { endBall(false); }
    void onResetPlayer(int) {
        if (rackEnded) ++racksDone;
        rackEnded = false;
    }
    Alleycraft::HubSubscriptions hub;
    PracticeListener() {
        hub.add<BaseGameManager::OnFireBall>(this, &PracticeListener::onFireBall);
        hub.add<BaseGameManager::OnPinDown>(this, &PracticeListener::onPinDown);
        hub.add<BaseGameManager::OnGutterBall>(this, &PracticeListener::onGutterBall);
        hub.add<BaseGameManager::OnResetPin>(this, &PracticeListener::onResetPin);
        hub.add<BaseGameManager::OnRemovePin>(this, &PracticeListener::onRemovePin);
        hub.add<BaseGameManager::OnResetPlayer>(this, &PracticeListener::onResetPlayer);
        hub.subscribeAll();
    }
};

// Bowls every human ball with scripted gestures: slide the ball, turn it towards the target, flick.
class ThrowBot {
public:
    ThrowBot(engine::Engine& engine, engine::ScriptedInput& input, const AutoplaySetup& setup)
        : m_engine(engine),
          m_input(input),
          m_random(setup.botSeed),
          m_touch(setup.input == engine::PointerMode::Touch),
          m_aim(setup.aim) {}

    /// Looks at the lane before a frame runs and queues the next gesture when a human may bowl.
    void step();
    int throws() const { return m_throws; }
    /// Gestures after which the player had not thrown (the bot tried again).
    int rejectedGestures() const { return m_failures; }

private:
    Alleycraft::HumanPlayer* readyHuman();
    bool cameraSettled();
    void planThrow(Alleycraft::HumanPlayer& player);
    // An upward flick from (x, y0), pixels.
    void flick(float x, float y0);
    // One gesture: pressed at the first point, one frame per point, released at the last. A mouse
    // reaches the first point a frame before it presses; a finger lands there.
    void gesture(const std::vector<Vec2>& points);
    void idle(int frames) { m_input.idleFrames(frames); }

    engine::Engine& m_engine;
    engine::ScriptedInput& m_input;
    engine::Random m_random;
    bool m_touch;
    bool m_aim;
    Alleycraft::HumanPlayer* m_waitingFor = nullptr;  // the player whose ball the bot is about to bowl
    double m_readyAt = 0.0;                           // game time from which it may start
    Alleycraft::HumanPlayer* m_throwing = nullptr;    // gesture queued for this player
    Vec3 m_lastCameraPos;
    // The main camera, found again only when the scene's objects change (finding it walks them all).
    const engine::Camera* m_camera = nullptr;
    unsigned long long m_cameraVersion = ~0ull;
    int m_throws = 0;
    int m_failures = 0;
    // The humans, found again only when the engine's objects have changed.
    std::vector<Alleycraft::HumanPlayer*> m_humans;
    unsigned long long m_humansVersion = 0;
    bool m_humansFound = false;
};

Alleycraft::HumanPlayer* ThrowBot::readyHuman() {
    if (!m_humansFound || m_engine.objectsVersion() != m_humansVersion) {
        m_humans = m_engine.findObjectsOfType<Alleycraft::HumanPlayer>();
        m_humansVersion = m_engine.objectsVersion();
        m_humansFound = true;
    }
    for (Alleycraft::HumanPlayer* p : m_humans)
        if (p->myTurn() && !p->fired() && !p->gameOver() && p->ball() && p->ball()->gameObject().activeInHierarchy())
            return p;
    return nullptr;
}

bool ThrowBot::cameraSettled() {
    if (m_engine.objectsVersion() != m_cameraVersion) {
        m_camera = engine::Camera::main(m_engine);
        m_cameraVersion = m_engine.objectsVersion();
    }
    const engine::Camera* camera = m_camera;
    if (!camera) return false;
    const Vec3 p = camera->transform().position();
    // Nearly at rest, as a player sees it: the ball has stopped drifting on screen, though the view
    // may still ease the last few centimetres (a gesture's screen points stay on the ball).
    const float dt = std::max(m_engine.time().deltaTime(), 1e-4f);
    const bool still = engine::distance(p, m_lastCameraPos) / dt < CAMERA_STEADY_SPEED;
    m_lastCameraPos = p;
    return still;
}

void ThrowBot::step() {
    if (m_input.pendingFrames() > 0) return;  // a gesture is still being played
    if (m_throwing) {
        // The gesture is over: the flick was taken, or the bot tries again a moment later.
        if (m_throwing->fired())
            ++m_throws;
        else
            ++m_failures;
        m_throwing = nullptr;
        m_waitingFor = nullptr;
    }
    Alleycraft::HumanPlayer* player = readyHuman();
    if (!player) {
        m_waitingFor = nullptr;
        return;
    }
    if (!m_aim) {
        // In a hurry: an upward flick across the middle of the screen as soon as the ball is ready.
        const float h = static_cast<float>(m_engine.platform().screenHeight());
        flick(static_cast<float>(m_engine.platform().screenWidth()) * 0.5f, h * 0.2f);
        m_throwing = player;
        return;
    }
    const bool settled = cameraSettled();
    const double now = m_engine.time().time();
    if (player != m_waitingFor) {
        // A human takes a moment before bowling.
        m_waitingFor = player;
        m_readyAt = now + m_random.uniformFloat(0.4f, 0.9f);
        return;
    }
    if (now < m_readyAt || !settled) return;
    planThrow(*player);
    m_throwing = player;
}

void ThrowBot::gesture(const std::vector<Vec2>& points) {
    for (size_t i = 0; i < points.size(); ++i) {
        const bool first = i == 0, last = i + 1 == points.size();
        if (m_touch) {
            m_input.touch(0, points[i],
                          first  ? engine::TouchPhase::Began
                          : last ? engine::TouchPhase::Ended
                                 : engine::TouchPhase::Moved);
        } else if (first) {
            m_input.move(points[i]);
            m_input.nextFrame();
            m_input.press(points[i]);
        } else if (last) {
            m_input.release(points[i]);
        } else {
            m_input.move(points[i]);
        }
        m_input.nextFrame();
    }
}

void ThrowBot::planThrow(Alleycraft::HumanPlayer& player) {
    const engine::Camera* camera = engine::Camera::main(m_engine);
    Alleycraft::Ball& ball = *player.ball();
    const Vec3 ballPos = ball.transform().position();

    // Target: the pocket for a full rack, else the middle of what still stands.
    std::vector<Vec3> standing;
    for (Alleycraft::Pin* pin : m_engine.findObjectsOfType<Alleycraft::Pin>()) {
        const Vec3 p = pin->transform().position();
        if (p.z < 100.0f && p.y > -1.0f) standing.push_back(p);  // cleared pins are parked far away
    }
    Vec3 aim{0.0f, 0.0f, ballPos.z + 18.0f};
    if (standing.size() >= 10 || standing.empty()) {
        auto head = std::min_element(standing.begin(), standing.end(), [](Vec3 a, Vec3 b) { return a.z < b.z; });
        if (head != standing.end()) aim = {head->x + POCKET_OFFSET_X, 0.0f, head->z};
    } else {
        Vec3 sum;
        for (Vec3 p : standing) sum += p;
        aim = sum / static_cast<float>(standing.size());
    }
    aim.x += m_random.uniformFloat(-0.06f, 0.06f);

    // 1. Slide the ball to a starting spot: press on it and drag sideways at the same height.
    const float startX = m_random.uniformFloat(-0.25f, 0.25f);
    const Vec3 from = camera->worldToScreenPoint(ballPos);
    const Vec3 to = camera->worldToScreenPoint({startX, ballPos.y, ballPos.z});
    std::vector<Vec2> drag;
    const int dragFrames = 8;
    for (int i = 0; i <= dragFrames; ++i)
        drag.push_back({from.x + (to.x - from.x) * static_cast<float>(i) / dragFrames, from.y});
    gesture(drag);
    idle(2);

    // 2. Turn it towards the aim: drag sideways over the lane beyond the ball. Each gesture starts
    //    where the last one ended across the screen, so no jump of the pointer turns the ball.
    const Vec3 facing = ball.transform().forward();
    const float currentYaw = std::atan2(facing.x, facing.z) * engine::RAD2DEG;
    const float wantedYaw = std::atan2(aim.x - startX, aim.z - ballPos.z) * engine::RAD2DEG;
    // The last frame's time stands for the next one's (asking the platform would restart its clock).
    const float dt = m_engine.time().frameDeltaTime();
    // Degrees per pixel of pointer travel: axis 0.1 per pixel x rotationSpeed x frame time.
    const float degPerPixel = 0.1f * player.rotationSpeed * dt;
    const float pixels = degPerPixel > 0.0f ? (wantedYaw - currentYaw) / degPerPixel : 0.0f;
    const int turnFrames = std::max(2, static_cast<int>(std::ceil(std::fabs(pixels) / TURN_STEP_PIXELS)) + 1);
    std::vector<Vec2> turn;
    const float turnY = to.y + 160.0f;
    for (int i = 0; i <= turnFrames; ++i) {
        // The press and release frames do not turn: the pointer moves only in between.
        const float share = std::clamp(static_cast<float>(i - 1) / static_cast<float>(turnFrames - 2), 0.0f, 1.0f);
        turn.push_back({to.x + pixels * share, turnY});
    }
    gesture(turn);
    idle(2);

    // 3. Flick straight up from below the ball.
    flick(turn.back().x, std::max(20.0f, to.y - 180.0f));
}

void ThrowBot::flick(float x, float y0) {
    // At a pace that varies from ball to ball (pixels per second; the player's flick curve turns it
    // into the launch speed).
    const float dt = m_engine.time().frameDeltaTime();
    const float screenShare = static_cast<float>(m_engine.platform().screenHeight()) / 1080.0f;
    const float pace = m_random.uniformFloat(FLICK_PACE_MIN, FLICK_PACE_MAX) * screenShare;
    // Five to eight frames of a 60 Hz screen; fewer, of the same time, when frames run longer.
    const int moveFrames =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(m_random.uniformInt(5, 8)) / (60.0f * dt))));
    const float length = pace * static_cast<float>(moveFrames + 1) * dt;  // press to release frame
    std::vector<Vec2> points;
    for (int i = 0; i <= moveFrames + 1; ++i)
        points.push_back({x, y0 + length * std::min(1.0f, static_cast<float>(i) / static_cast<float>(moveFrames))});
    gesture(points);
}

// The frames of an autoplay run: the bot steps before each, until the run is done, its game time
// is up, the window closes or the frame limit asked for is reached.
class BotRun {
public:
    BotRun(engine::Engine& engine, engine::ScriptedInput& input, const AutoplaySetup& setup)
        : m_engine(engine),
          m_input(input),
          m_setup(setup),
          m_fromTap(setup.holdResults && setup.tapBestBall),
          m_bot(engine, input, setup),
          m_start(engine.time().time()),
          m_startFrame(engine.time().frameCount()) {}

    /// Runs frames until `done()`; `beforeBot` runs before the bot looks at each frame, `afterFrame`
    /// after it (false ends the run). False when the frame limit came first.
    bool play(const std::function<bool()>& done, const std::function<void()>& beforeBot,
              const std::function<bool()>& afterFrame) {
        for (; !done() && m_engine.time().time() - m_start < m_setup.timeLimit && !m_engine.quitRequested(); ++m_n) {
            if (!m_fromTap && m_setup.frameLimit >= 0 && m_n >= m_setup.frameLimit) return false;
            beforeBot();
            m_bot.step();
            if (m_setup.beforeFrame && !m_fromTap) m_setup.beforeFrame(m_n);
            m_engine.runFrame();
            if (!afterFrame()) break;
        }
        return true;
    }
    /// Keeps running frames up to the frame limit, so a capture of that frame is still drawn.
    /// A finger or the mouse, as the engine reads, goes down (or up) at `at`.
    void tap(engine::Vec2 at, bool down) {
        m_tapAt = at;
        point(at, down);
    }
    /// As tap, without keeping the place for the best ball's tap.
    void point(engine::Vec2 at, bool down) {
        if (m_engine.input().pointerMode() == engine::PointerMode::Touch)
            m_input.touch(0, at, down ? engine::TouchPhase::Began : engine::TouchPhase::Ended);
        else if (down)
            m_input.press(at);
        else
            m_input.release(at);
    }
    /// False when the best ball was to be tapped and its button never came on screen.
    bool hold() {
        if (m_fromTap) {
            // A player's tap: pressed on the button's zone one frame, lifted the next; the count starts.
            const double until = m_engine.time().time() + 10.0;
            const Alleycraft::TouchButton2* button = nullptr;
            while (!(button = Alleycraft::TouchButton2::findOnScreen(m_engine, "Best Ball"))) {
                if (m_engine.time().time() > until || m_engine.quitRequested()) return false;
                m_engine.runFrame();
            }
            tap(button->zoneCentre(), true);
            m_n = 0;
        }
        for (; m_n < m_setup.frameLimit && !m_engine.quitRequested(); ++m_n) {
            if (m_fromTap && m_n == 1) tap(m_tapAt, false);
            if (m_setup.beforeFrame) m_setup.beforeFrame(m_n);
            m_engine.runFrame();
        }
        return true;
    }
    /// The run stopped at the frame limit, as asked.
    AutoplayReport cutShort(const std::vector<ScoredBall>& balls) const {
        AutoplayReport r;
        r.failure = "stopped after " + std::to_string(m_n) + " frames";
        r.cutShort = true;
        r.frames = m_n;
        r.balls = balls;
        return r;
    }
    /// What the run took: game time, frames, throws and the balls heard.
    AutoplayReport report(const std::vector<ScoredBall>& balls) const {
        AutoplayReport r;
        r.gameSeconds = m_engine.time().time() - m_start;
        r.frames = m_engine.time().frameCount() - m_startFrame;
        r.humanThrows = m_bot.throws();
        r.balls = balls;
        return r;
    }
    std::string rejectedGestures() const { return std::to_string(m_bot.rejectedGestures()); }

private:
    engine::Engine& m_engine;
    engine::ScriptedInput& m_input;
    const AutoplaySetup& m_setup;
    const bool m_fromTap;  // the frames are counted from the tap on "Best Ball"
    engine::Vec2 m_tapAt;
    ThrowBot m_bot;
    const double m_start;
    const long long m_startFrame;
    long long m_n = 0;
};

// The mark boxes of the score sheet as it shows now, frame by frame, read from its labels by name.
std::vector<std::vector<std::string>> readSheetMarks(engine::Engine& engine) {
    std::vector<std::vector<std::string>> frames(FRAMES_PER_MATCH);
    for (int n = 1; n <= FRAMES_PER_MATCH; ++n)
        for (int ball = 1; ball <= (n == FRAMES_PER_MATCH ? 3 : 2); ++ball) {
            const engine::GameObject* box = engine.find(Alleycraft::markLabelName(n, ball));
            const engine::ui::Text* text = box ? box->getComponent<engine::ui::Text>() : nullptr;
            frames[static_cast<size_t>(n - 1)].push_back(text ? text->text : std::string());
        }
    return frames;
}

// The boxes of frame `f` (from 0) as the sheet showed them, all empty when it showed none.
std::vector<std::string> frameMarks(const PlayerResult& r, int f) {
    if (f < static_cast<int>(r.marks.size())) return r.marks[static_cast<size_t>(f)];
    return std::vector<std::string>(f == FRAMES_PER_MATCH - 1 ? 3 : 2);
}

std::string joinInts(const std::vector<int>& v) {
    std::string s;
    for (size_t i = 0; i < v.size(); ++i) {
        if (i) s += ' ';
        s += std::to_string(v[i]);
    }
    return s;
}

}  // namespace

AutoplayReport runAutoplay(engine::Engine& engine, engine::HeadlessPlatform& platform, const AutoplaySetup& setup) {
    return runAutoplay(engine, platform.scripted(), setup);
}

AutoplayReport runAutoplay(engine::Engine& engine, engine::ScriptedInput& input, const AutoplaySetup& setup) {
    AutoplayReport report;
    engine.input().setPointerMode(setup.input);

    if (setup.difficulty >= 0) engine.settings().setInt("AIDifficultyX", setup.difficulty);
    engine.loadScene("mainMenu");
    engine.runFrame();  // the menu's enabler switches on the connection manager
    if (setup.practice) {
        // As the menu's Practice Lane does.
        engine.loadScene(Alleycraft::PRACTICE_SCENE);
        return playPractice(engine, input, setup);
    }
    const int humans = setup.opponent == 2 ? 2 : 1, computers = setup.opponent == 1 ? 1 : 0;
    BaseGameManager::connect(true, setup.alley, humans, computers);
    if (engine.activeSceneIndex() != setup.alley) {
        report.failure = "alley " + std::to_string(setup.alley) + " could not be loaded";
        return report;
    }
    return playMatch(engine, input, setup);
}

AutoplayReport playMatch(engine::Engine& engine, engine::ScriptedInput& input, const AutoplaySetup& setup) {
    AutoplayReport report;
    MatchListener listener;
    BotRun run(engine, input, setup);

    std::map<int, std::vector<std::vector<std::string>>> sheets;  // by player
    constexpr int PASS_TAP_FRAMES = 30;                           // between two taps on a hand-over card still shown
    int passTap = 0;
    size_t scored = 0;
    const bool played =
        run.play([&] { return listener.gameOver; },
                 [&] {
                     // Two humans on one device (in a window): the device is handed over as a player would,
                     // with one tap on the card (a finger's under touch input), then its press is left to fire.
                     if (const auto* pass = Alleycraft::TouchButton2::findOnScreen(engine, "PassReady")) {
                         if (passTap == 0) run.point(pass->zoneCentre(), true);
                         if (passTap == 1) run.point(pass->zoneCentre(), false);
                         passTap = passTap >= PASS_TAP_FRAMES ? 0 : passTap + 1;
                     } else {
                         passTap = 0;
                     }
                     scored = listener.balls.size();
                 },
                 [&] {
                     // The sheet shows only the player who threw last: keep what it showed for each player.
                     if (listener.balls.size() > scored) sheets[listener.balls.back().player] = readSheetMarks(engine);
                     return true;
                 });
    if (!played) return run.cutShort(listener.balls);
    bool held = true;
    if (setup.holdResults && listener.gameOver && setup.frameLimit >= 0)
        held = run.hold();  // the results panel stays up
    else
        engine.advance(1.0);  // the sequence that ended the match finishes, the results panel settles
    report = run.report(listener.balls);
    if (!held) {
        report.failure = "the results panel showed no \"Best Ball\" button (no ball of a person to show)";
        return report;
    }
    if (!listener.gameOver) {
        report.failure = "no game over after " + std::to_string(static_cast<int>(setup.timeLimit)) +
                         " s of game time (" + run.rejectedGestures() + " gestures did not throw)";
        return report;
    }
    report.finished = true;

    const Alleycraft::GameScript* match = engine.findObjectOfType<Alleycraft::GameScript>();
    const Alleycraft::Scoreboard* board = engine.findObjectOfType<Alleycraft::Scoreboard>();
    const int players = match ? match->nomPlayers : 1;
    for (int p = 0; p < players; ++p) {
        PlayerResult r;
        if (Alleycraft::PlayerScore* keeper = board ? board->getPlayerScore(p) : nullptr) {
            r.rolls = keeper->rolls();
            for (int f = 0; f < FRAMES_PER_MATCH; ++f) r.frames.push_back(keeper->getScoreForFrame(f));
            r.total = r.frames.empty() ? 0 : r.frames.back();
        }
        r.marks = sheets[p];
        report.players.push_back(std::move(r));
    }
    if (const auto* results = engine.findObjectOfType<Alleycraft::ResultsState>())
        if (results->winnerLabel) report.verdict = results->winnerLabel->text;
    return report;
}

AutoplayReport playPractice(engine::Engine& engine, engine::ScriptedInput& input, const AutoplaySetup& setup) {
    PracticeListener listener;
    BotRun run(engine, input, setup);
    bool loaded = true;
    bool first = true;
    const bool played = run.play([&] { return listener.racksDone >= setup.racks; }, [] {},
                                 [&] {
                                     // The lane comes in at the end of the first frame.
                                     if (first) loaded = engine.findObjectOfType<Alleycraft::DummyScene>() != nullptr;
                                     first = false;
                                     return loaded;
                                 });
    if (!played) return run.cutShort(listener.balls);
    if (!loaded) {
        AutoplayReport report;
        report.failure = "the practice lane could not be loaded";
        return report;
    }
    if (setup.holdResults && setup.frameLimit >= 0) run.hold();  // the lane stays on screen
    AutoplayReport report = run.report(listener.balls);
    if (listener.racksDone < setup.racks) {
        report.failure = "only " + std::to_string(listener.racksDone) + " of " + std::to_string(setup.racks) +
                         " racks after " + std::to_string(static_cast<int>(setup.timeLimit)) + " s of game time (" +
                         run.rejectedGestures() + " gestures did not throw)";
        return report;
    }
    report.finished = true;
    return report;
}

std::string formatPracticeReport(const AutoplayReport& report) {
    std::string out;
    int racks = 0, strikes = 0, spares = 0, pins = 0;
    for (size_t i = 0; i < report.balls.size(); ++i) {
        const ScoredBall& b = report.balls[i];
        pins += b.pins;
        std::string mark = std::to_string(b.pins);
        if (b.ball == 1) {
            out += (racks ? "\n" : "") + std::string("rack ") + std::to_string(b.frame + 1) + ":";
            ++racks;
            if (b.pins == 10) {
                mark = "X";
                ++strikes;
            }
        } else if (b.pins + report.balls[i - 1].pins == 10) {
            mark = "/";
            ++spares;
        }
        out += " " + mark;
    }
    if (racks) out += "\n";
    out += "practice: " + std::to_string(racks) + " racks, " + std::to_string(report.balls.size()) + " balls, " +
           std::to_string(strikes) + " strikes, " + std::to_string(spares) + " spares, " + std::to_string(pins) +
           " pins\n";
    return out;
}

std::string formatReport(const AutoplayReport& report) {
    std::string out;
    char cell[32];
    for (size_t p = 0; p < report.players.size(); ++p) {
        const PlayerResult& r = report.players[p];
        out += "Player " + std::to_string(p + 1) + "\n";
        std::string head = "|", boxes = "|", totals = "|";
        for (int f = 0; f < FRAMES_PER_MATCH; ++f) {
            const int width = f == FRAMES_PER_MATCH - 1 ? 7 : 5;
            std::snprintf(cell, sizeof cell, "%*d |", width - 1, f + 1);
            head += cell;
            std::string m;
            for (const std::string& s : frameMarks(r, f)) {
                if (s.empty()) continue;
                if (!m.empty()) m += ' ';
                m += s;
            }
            std::snprintf(cell, sizeof cell, "%*s |", width - 1, m.c_str());
            boxes += cell;
            std::snprintf(cell, sizeof cell, "%*d |", width - 1,
                          f < static_cast<int>(r.frames.size()) ? r.frames[f] : 0);
            totals += cell;
        }
        out += head + "\n" + boxes + "\n" + totals + "\n\n";
    }
    for (size_t p = 0; p < report.players.size(); ++p) {
        const PlayerResult& r = report.players[p];
        const std::string n = std::to_string(p + 1);
        out += "player " + n + " rolls: " + joinInts(r.rolls) + "\n";
        out += "player " + n + " marks:";
        for (int f = 0; f < FRAMES_PER_MATCH; ++f) {
            if (f) out += " |";
            for (const std::string& s : frameMarks(r, f)) out += ' ' + (s.empty() ? std::string("_") : s);
        }
        out += "\n";
        out += "player " + n + " frames: " + joinInts(r.frames) + "\n";
        out += "player " + n + " total: " + std::to_string(r.total) + "\n";
    }
    out += report.verdict + "\n";
    return out;
}

}  // namespace app
