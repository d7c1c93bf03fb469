#pragma once
// Test helper: a component that hears every hub event and keeps (game-time offset, event) rows,
// with log lines written between two events filed in between as "log: <line>". Rows read like the
// event trace: "setScore(0, 1, 7, false, 0)", "showTitleCard(\"Frame 1 throw 2\")".

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/BaseGameManager.h"

namespace AlleycraftTest {

using Hub = Alleycraft::BaseGameManager;

struct Row {
    double offset;  // game seconds after the recorder's origin
    std::string event;
};
using Rows = std::vector<Row>;

/// The rows as text, one "<offset %.3f> <event>" line each, so that a mismatch prints readably.
inline std::string render(const Rows& rows) {
    std::string out;
    for (const Row& r : rows) {
        char t[32];
        std::snprintf(t, sizeof t, "%7.3f ", r.offset);
        out += t;
        out += r.event;
        out += '\n';
    }
    return out;
}

class HubRecorder : public engine::Component {
public:
    explicit HubRecorder(engine::LogCapture* log = nullptr) : m_log(log) {}

    /// Offsets are counted from now on.
    void startClock() { m_origin = time().time(); }
    /// Every row since the last take (pending log lines included), then forgets them.
    Rows take() {
        flushLog();
        Rows out;
        out.swap(m_rows);
        return out;
    }
    /// Events of the rows, without offsets.
    static std::vector<std::string> events(const Rows& rows) {
        std::vector<std::string> out;
        for (const Row& r : rows) out.push_back(r.event);
        return out;
    }

    void onEnable() override {
        Hub::subscribe<Hub::OnStartStar>(this, &HubRecorder::onStartStar);
        Hub::subscribe<Hub::OnSpawnPlayers>(this, &HubRecorder::onSpawnPlayers);
        Hub::subscribe<Hub::OnConnect>(this, &HubRecorder::onConnect);
        Hub::subscribe<Hub::OnSetPins>(this, &HubRecorder::onSetPins);
        Hub::subscribe<Hub::OnSweepPins>(this, &HubRecorder::onSweepPins);
        Hub::subscribe<Hub::OnDisconnect>(this, &HubRecorder::onDisconnect);
        Hub::subscribe<Hub::OnSetScore>(this, &HubRecorder::onSetScore);
        Hub::subscribe<Hub::OnButtonPress>(this, &HubRecorder::onButtonPress);
        Hub::subscribe<Hub::OnSetActiveBall>(this, &HubRecorder::onSetActiveBall);
        Hub::subscribe<Hub::OnResetPlayer>(this, &HubRecorder::onResetPlayer);
        Hub::subscribe<Hub::OnPlayerTurn>(this, &HubRecorder::onPlayerTurn);
        Hub::subscribe<Hub::OnFadeOut>(this, &HubRecorder::onFadeOut);
        Hub::subscribe<Hub::OnFadeIn>(this, &HubRecorder::onFadeIn);
        Hub::subscribe<Hub::OnFireBall>(this, &HubRecorder::onFireBall);
        Hub::subscribe<Hub::OnGameStart>(this, &HubRecorder::onGameStart);
        Hub::subscribe<Hub::OnShowTitleCard>(this, &HubRecorder::onShowTitleCard);
        Hub::subscribe<Hub::OnGamePause>(this, &HubRecorder::onGamePause);
        Hub::subscribe<Hub::OnGameOver>(this, &HubRecorder::onGameOver);
        Hub::subscribe<Hub::OnResetPin>(this, &HubRecorder::onResetPin);
        Hub::subscribe<Hub::OnRemovePin>(this, &HubRecorder::onRemovePin);
        Hub::subscribe<Hub::OnPinDown>(this, &HubRecorder::onPinDown);
        Hub::subscribe<Hub::OnBallHitBowlingPit>(this, &HubRecorder::onBallHitBowlingPit);
        Hub::subscribe<Hub::OnPinKnockDown>(this, &HubRecorder::onPinKnockDown);
        Hub::subscribe<Hub::OnGutterBall>(this, &HubRecorder::onGutterBall);
        Hub::subscribe<Hub::OnSpareUI>(this, &HubRecorder::onSpare);
        Hub::subscribe<Hub::OnGutterUI>(this, &HubRecorder::onGutterUI);
        Hub::subscribe<Hub::OnStrikeUI>(this, &HubRecorder::onStrike);
        Hub::subscribe<Hub::OnToggleAudio>(this, &HubRecorder::onToggleAudio);
        Hub::subscribe<Hub::OnFlick>(this, &HubRecorder::onFlick);
    }
    void onDisable() override {
        Hub::unsubscribe<Hub::OnStartStar>(this, &HubRecorder::onStartStar);
        Hub::unsubscribe<Hub::OnSpawnPlayers>(this, &HubRecorder::onSpawnPlayers);
        Hub::unsubscribe<Hub::OnConnect>(this, &HubRecorder::onConnect);
        Hub::unsubscribe<Hub::OnSetPins>(this, &HubRecorder::onSetPins);
        Hub::unsubscribe<Hub::OnSweepPins>(this, &HubRecorder::onSweepPins);
        Hub::unsubscribe<Hub::OnDisconnect>(this, &HubRecorder::onDisconnect);
        Hub::unsubscribe<Hub::OnSetScore>(this, &HubRecorder::onSetScore);
        Hub::unsubscribe<Hub::OnButtonPress>(this, &HubRecorder::onButtonPress);
        Hub::unsubscribe<Hub::OnSetActiveBall>(this, &HubRecorder::onSetActiveBall);
        Hub::unsubscribe<Hub::OnResetPlayer>(this, &HubRecorder::onResetPlayer);
        Hub::unsubscribe<Hub::OnPlayerTurn>(this, &HubRecorder::onPlayerTurn);
        Hub::unsubscribe<Hub::OnFadeOut>(this, &HubRecorder::onFadeOut);
        Hub::unsubscribe<Hub::OnFadeIn>(this, &HubRecorder::onFadeIn);
        Hub::unsubscribe<Hub::OnFireBall>(this, &HubRecorder::onFireBall);
        Hub::unsubscribe<Hub::OnGameStart>(this, &HubRecorder::onGameStart);
        Hub::unsubscribe<Hub::OnShowTitleCard>(this, &HubRecorder::onShowTitleCard);
        Hub::unsubscribe<Hub::OnGamePause>(this, &HubRecorder::onGamePause);
        Hub::unsubscribe<Hub::OnGameOver>(this, &HubRecorder::onGameOver);
        Hub::unsubscribe<Hub::OnResetPin>(this, &HubRecorder::onResetPin);
        Hub::unsubscribe<Hub::OnRemovePin>(this, &HubRecorder::onRemovePin);
        Hub::unsubscribe<Hub::OnPinDown>(this, &HubRecorder::onPinDown);
        Hub::unsubscribe<Hub::OnBallHitBowlingPit>(this, &HubRecorder::onBallHitBowlingPit);
        Hub::unsubscribe<Hub::OnPinKnockDown>(this, &HubRecorder::onPinKnockDown);
        Hub::unsubscribe<Hub::OnGutterBall>(this, &HubRecorder::onGutterBall);
        Hub::unsubscribe<Hub::OnSpareUI>(this, &HubRecorder::onSpare);
        Hub::unsubscribe<Hub::OnGutterUI>(this, &HubRecorder::onGutterUI);
        Hub::unsubscribe<Hub::OnStrikeUI>(this, &HubRecorder::onStrike);
        Hub::unsubscribe<Hub::OnToggleAudio>(this, &HubRecorder::onToggleAudio);
        Hub::unsubscribe<Hub::OnFlick>(this, &HubRecorder::onFlick);
    }

    void onStartStar(float t) { add("startStar(" + std::to_string(t) + ")"); }
    void onSpawnPlayers(int h, int a) { add("spawnPlayers(" + ints({h, a}) + ")"); }
    void onConnect(bool off, int lvl, int p, int a) { add("connect(" + b(off) + ", " + ints({lvl, p, a}) + ")"); }
    void onSetPins(bool up) { add("setPins(" + b(up) + ")"); }
    void onSweepPins() { add("sweepPins()"); }
    void onDisconnect() { add("disconnect()"); }
    void onSetScore(int f, int t, int s, bool g, int p) {
        add("setScore(" + ints({f, t, s}) + ", " + b(g) + ", " + std::to_string(p) + ")");
    }
    void onButtonPress(const std::string& id) { add("buttonPress(\"" + id + "\")"); }
    void onSetActiveBall(engine::Transform& t) { add("setActiveBall(" + t.gameObject().name() + ")"); }
    void onResetPlayer(int p) { add("resetPlayer(" + std::to_string(p) + ")"); }
    void onPlayerTurn(int p) { add("playersTurn(" + std::to_string(p) + ")"); }
    void onFadeOut() { add("fadeOut()"); }
    void onFadeIn() { add("fadeIn()"); }
    void onFireBall() { add("fireBall()"); }
    void onGameStart() { add("startGame()"); }
    void onShowTitleCard(const std::string& s) { add("showTitleCard(\"" + s + "\")"); }
    void onGamePause(bool p) { add("pauseGame(" + b(p) + ")"); }
    void onGameOver(bool v) { add("gameover(" + b(v) + ")"); }
    void onResetPin() { add("resetPins()"); }
    void onRemovePin() { add("removePins()"); }
    void onPinDown() { add("pinDown()"); }
    void onBallHitBowlingPit(const std::string& id) { add("ballHitBowlingPit(\"" + id + "\")"); }
    void onPinKnockDown(int s) { add("pinKnockDown(" + std::to_string(s) + ")"); }
    void onGutterBall() { add("gutterBall()"); }
    void onSpare() { add("spareUI()"); }
    void onGutterUI() { add("gutterBallUI()"); }
    void onStrike() { add("strikeUI()"); }
    void onToggleAudio() { add("toggleAudio()"); }
    void onFlick(engine::Vec3, engine::Vec3, float) { add("flick()"); }

private:
    static std::string b(bool v) { return v ? "true" : "false"; }
    static std::string ints(std::initializer_list<int> v) {
        std::string out;
        for (int i : v) out += (out.empty() ? "" : ", ") + std::to_string(i);
        return out;
    }
    void flushLog() {
        if (!m_log) return;
        const auto& entries = m_log->entries();
        for (; m_logSeen < entries.size(); ++m_logSeen) m_rows.push_back({now(), "log: " + entries[m_logSeen].text});
    }
    double now() const { return time().time() - m_origin; }
    void add(std::string event) {
        flushLog();
        m_rows.push_back({now(), std::move(event)});
    }

    engine::LogCapture* m_log;
    size_t m_logSeen = 0;
    double m_origin = 0.0;
    Rows m_rows;
};

}  // namespace AlleycraftTest
