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
#include "game/core/HubComponent.h"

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

class HubRecorder : public Alleycraft::HubComponent {
public:
    explicit HubRecorder(engine::LogCapture* log = nullptr) : m_log(log) {
        subscribeWhileEnabled<Hub::OnStartStar>(&HubRecorder::onStartStar);
        subscribeWhileEnabled<Hub::OnSpawnPlayers>(&HubRecorder::onSpawnPlayers);
        subscribeWhileEnabled<Hub::OnConnect>(&HubRecorder::onConnect);
        subscribeWhileEnabled<Hub::OnSetPins>(&HubRecorder::onSetPins);
        subscribeWhileEnabled<Hub::OnSweepPins>(&HubRecorder::onSweepPins);
        subscribeWhileEnabled<Hub::OnDisconnect>(&HubRecorder::onDisconnect);
        subscribeWhileEnabled<Hub::OnSetScore>(&HubRecorder::onSetScore);
        subscribeWhileEnabled<Hub::OnButtonPress>(&HubRecorder::onButtonPress);
        subscribeWhileEnabled<Hub::OnSetActiveBall>(&HubRecorder::onSetActiveBall);
        subscribeWhileEnabled<Hub::OnResetPlayer>(&HubRecorder::onResetPlayer);
        subscribeWhileEnabled<Hub::OnPlayerTurn>(&HubRecorder::onPlayerTurn);
        subscribeWhileEnabled<Hub::OnFadeOut>(&HubRecorder::onFadeOut);
        subscribeWhileEnabled<Hub::OnFadeIn>(&HubRecorder::onFadeIn);
        subscribeWhileEnabled<Hub::OnFireBall>(&HubRecorder::onFireBall);
        subscribeWhileEnabled<Hub::OnGameStart>(&HubRecorder::onGameStart);
        subscribeWhileEnabled<Hub::OnShowTitleCard>(&HubRecorder::onShowTitleCard);
        subscribeWhileEnabled<Hub::OnGamePause>(&HubRecorder::onGamePause);
        subscribeWhileEnabled<Hub::OnGameOver>(&HubRecorder::onGameOver);
        subscribeWhileEnabled<Hub::OnResetPin>(&HubRecorder::onResetPin);
        subscribeWhileEnabled<Hub::OnRemovePin>(&HubRecorder::onRemovePin);
        subscribeWhileEnabled<Hub::OnPinDown>(&HubRecorder::onPinDown);
        subscribeWhileEnabled<Hub::OnBallHitBowlingPit>(&HubRecorder::onBallHitBowlingPit);
        subscribeWhileEnabled<Hub::OnPinKnockDown>(&HubRecorder::onPinKnockDown);
        subscribeWhileEnabled<Hub::OnGutterBall>(&HubRecorder::onGutterBall);
        subscribeWhileEnabled<Hub::OnSpareUI>(&HubRecorder::onSpare);
        subscribeWhileEnabled<Hub::OnGutterUI>(&HubRecorder::onGutterUI);
        subscribeWhileEnabled<Hub::OnStrikeUI>(&HubRecorder::onStrike);
        subscribeWhileEnabled<Hub::OnToggleAudio>(&HubRecorder::onToggleAudio);
        subscribeWhileEnabled<Hub::OnFlick>(&HubRecorder::onFlick);
    }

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
