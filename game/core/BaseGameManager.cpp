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

// Each raise: trace first (when on), then deliver.
#define ALLEYCRAFT_TRACE(...)                                                                       \
    if (TraceSink sink = m_traceSink.load(std::memory_order_acquire); sink != nullptr) [[unlikely]] \
    trace(sink, __VA_ARGS__)

void BaseGameManager::startStar(float time) {
    ALLEYCRAFT_TRACE("startStar", time);
    deliver<OnStartStar>(time);
}
void BaseGameManager::spawnPlayers(int nomHumans, int nomAI) {
    ALLEYCRAFT_TRACE("spawnPlayers", nomHumans, nomAI);
    deliver<OnSpawnPlayers>(nomHumans, nomAI);
}
void BaseGameManager::connect(bool offlineMode, int lvl, int nomPlayers, int nomAI) {
    ALLEYCRAFT_TRACE("connect", offlineMode, lvl, nomPlayers, nomAI);
    deliver<OnConnect>(offlineMode, lvl, nomPlayers, nomAI);
}
void BaseGameManager::setPins(bool pinsUp) {
    ALLEYCRAFT_TRACE("setPins", pinsUp);
    deliver<OnSetPins>(pinsUp);
}
void BaseGameManager::sweepPins() {
    ALLEYCRAFT_TRACE("sweepPins");
    deliver<OnSweepPins>();
}
void BaseGameManager::disconnect() {
    ALLEYCRAFT_TRACE("disconnect");
    deliver<OnDisconnect>();
}
void BaseGameManager::setScore(int frameIndex, int throwIndex, int score, bool gutterBall, int playerIndex) {
    ALLEYCRAFT_TRACE("setScore", frameIndex, throwIndex, score, gutterBall, playerIndex);
    deliver<OnSetScore>(frameIndex, throwIndex, score, gutterBall, playerIndex);
}
void BaseGameManager::buttonPress(const std::string& buttonID) {
    ALLEYCRAFT_TRACE("buttonPress", buttonID);
    deliver<OnButtonPress>(buttonID);
}
void BaseGameManager::setActiveBall(engine::Transform& t) {
    ALLEYCRAFT_TRACE("setActiveBall", t);
    deliver<OnSetActiveBall>(t);
}
void BaseGameManager::resetPlayer(int playerIndex) {
    ALLEYCRAFT_TRACE("resetPlayer", playerIndex);
    deliver<OnResetPlayer>(playerIndex);
}
void BaseGameManager::playersTurn(int playerIndex) {
    ALLEYCRAFT_TRACE("playersTurn", playerIndex);
    deliver<OnPlayerTurn>(playerIndex);
}
void BaseGameManager::fadeOut() {
    ALLEYCRAFT_TRACE("fadeOut");
    deliver<OnFadeOut>();
}
void BaseGameManager::fadeIn() {
    ALLEYCRAFT_TRACE("fadeIn");
    deliver<OnFadeIn>();
}
void BaseGameManager::fireBall() {
    ALLEYCRAFT_TRACE("fireBall");
    deliver<OnFireBall>();
}
void BaseGameManager::startGame() {
    ALLEYCRAFT_TRACE("startGame");
    deliver<OnGameStart>();
}
void BaseGameManager::showTitleCard(const std::string& title) {
    ALLEYCRAFT_TRACE("showTitleCard", title);
    deliver<OnShowTitleCard>(title);
}
void BaseGameManager::pauseGame(bool pause) {
    ALLEYCRAFT_TRACE("pauseGame", pause);
    deliver<OnGamePause>(pause);
}
void BaseGameManager::gameover(bool victory) {
    ALLEYCRAFT_TRACE("gameover", victory);
    deliver<OnGameOver>(victory);
}
void BaseGameManager::resetPins() {
    ALLEYCRAFT_TRACE("resetPins");
    deliver<OnResetPin>();
}
void BaseGameManager::removePins() {
    ALLEYCRAFT_TRACE("removePins");
    deliver<OnRemovePin>();
}
void BaseGameManager::pinDown() {
    ALLEYCRAFT_TRACE("pinDown");
    deliver<OnPinDown>();
}
void BaseGameManager::ballHitBowlingPit(const std::string& id) {
    ALLEYCRAFT_TRACE("ballHitBowlingPit", id);
    deliver<OnBallHitBowlingPit>(id);
}
void BaseGameManager::pinKnockDown(int score) {
    ALLEYCRAFT_TRACE("pinKnockDown", score);
    deliver<OnPinKnockDown>(score);
}
void BaseGameManager::gutterBall() {
    ALLEYCRAFT_TRACE("gutterBall");
    deliver<OnGutterBall>();
}
void BaseGameManager::spareUI() {
    ALLEYCRAFT_TRACE("spareUI");
    deliver<OnSpareUI>();
}
void BaseGameManager::gutterBallUI() {
    ALLEYCRAFT_TRACE("gutterBallUI");
    deliver<OnGutterUI>();
}
void BaseGameManager::strikeUI() {
    ALLEYCRAFT_TRACE("strikeUI");
    deliver<OnStrikeUI>();
}
void BaseGameManager::toggleAudio() {
    ALLEYCRAFT_TRACE("toggleAudio");
    deliver<OnToggleAudio>();
}
void BaseGameManager::flick(engine::Vec3 start, engine::Vec3 end, float pow) {
    ALLEYCRAFT_TRACE("flick", start, end, pow);
    deliver<OnFlick>(start, end, pow);
}

#undef ALLEYCRAFT_TRACE

}  // namespace Alleycraft
