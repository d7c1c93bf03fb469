#pragma once
// The event hub: the one place through which the game's components talk. Every event has a handler
// signature (a tag type below), a private subscriber list and a public raise method.
//
//   BaseGameManager::subscribe<BaseGameManager::OnSetScore>(this, &Scoreboard::onSetScore);   // onEnable
//   BaseGameManager::unsubscribe<BaseGameManager::OnSetScore>(this, &Scoreboard::onSetScore); // onDisable
//   BaseGameManager::setScore(frame, ball, pins, gutter, player);
//
// A list is an immutable snapshot swapped in with a compare-and-swap, so a delivery walks the list as
// it stood when the raise began: handlers may subscribe, unsubscribe and raise further events freely.
// The hub does not own its receivers: unsubscribe everything before the receiver dies.

#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/base/Math.h"

namespace engine {
class Transform;
}

namespace Alleycraft {

class BaseGameManager {
public:
    BaseGameManager() = delete;

    // Handler signatures: `Args` lists a handler's parameter types, in order.
    // clang-format off
    struct OnStartStar { using Args = std::tuple<float>; };
    struct OnSpawnPlayers { using Args = std::tuple<int, int>; };
    struct OnConnect { using Args = std::tuple<bool, int, int, int>; };
    struct OnSetPins { using Args = std::tuple<bool>; };
    struct OnSweepPins { using Args = std::tuple<>; };
    struct OnDisconnect { using Args = std::tuple<>; };
    struct OnSetScore { using Args = std::tuple<int, int, int, bool, int>; };
    struct OnButtonPress { using Args = std::tuple<const std::string&>; };
    struct OnSetActiveBall { using Args = std::tuple<engine::Transform&>; };
    struct OnResetPlayer { using Args = std::tuple<int>; };
    struct OnPlayerTurn { using Args = std::tuple<int>; };
    struct OnFadeOut { using Args = std::tuple<>; };
    struct OnFadeIn { using Args = std::tuple<>; };
    struct OnFireBall { using Args = std::tuple<>; };
    struct OnGameStart { using Args = std::tuple<>; };
    struct OnShowTitleCard { using Args = std::tuple<const std::string&>; };
    struct OnGamePause { using Args = std::tuple<bool>; };
    struct OnGameOver { using Args = std::tuple<bool>; };
    struct OnResetPin { using Args = std::tuple<>; };
    struct OnRemovePin { using Args = std::tuple<>; };
    struct OnPinDown { using Args = std::tuple<>; };
    struct OnBallHitBowlingPit { using Args = std::tuple<const std::string&>; };
    struct OnPinKnockDown { using Args = std::tuple<int>; };
    struct OnGutterBall { using Args = std::tuple<>; };
    struct OnSpareUI { using Args = std::tuple<>; };
    struct OnGutterUI { using Args = std::tuple<>; };
    struct OnStrikeUI { using Args = std::tuple<>; };
    struct OnToggleAudio { using Args = std::tuple<>; };
    struct OnFlick { using Args = std::tuple<engine::Vec3, engine::Vec3, float>; };
    // clang-format on

    /// Appends (receiver, handler) to Sig's list, even if that pair is already on it. `handler` is a
    /// member of R or of a base of R taking exactly Sig::Args.
    template <class Sig, class R, class C, class... A>
    static void subscribe(R* receiver, void (C::*handler)(A...)) {
        checkHandler<Sig, R, C, A...>();
        const Entry<typename Sig::Args> entry = makeEntry(static_cast<C*>(receiver), handler);
        install<Sig>([&](const EntriesPtr<Sig>& now) {
            auto next = now ? std::make_shared<Entries<Sig>>(*now) : std::make_shared<Entries<Sig>>();
            next->push_back(entry);
            return EntriesPtr<Sig>(std::move(next));
        });
    }

    /// Removes the last entry equal to (receiver, handler); does nothing when there is none.
    template <class Sig, class R, class C, class... A>
    static void unsubscribe(R* receiver, void (C::*handler)(A...)) {
        checkHandler<Sig, R, C, A...>();
        const Entry<typename Sig::Args> entry = makeEntry(static_cast<C*>(receiver), handler);
        install<Sig>([&](const EntriesPtr<Sig>& now) {
            if (!now) return now;
            std::size_t i = now->size();
            while (i > 0 && !((*now)[i - 1] == entry)) --i;
            if (i == 0) return now;
            if (now->size() == 1) return EntriesPtr<Sig>();
            auto next = std::make_shared<Entries<Sig>>(*now);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i - 1));
            return EntriesPtr<Sig>(std::move(next));
        });
    }

    /// Receives one line per raise, "<raise method>(<arguments>)", before the handlers run.
    using TraceSink = void (*)(std::string_view line);
    /// Turns the event trace on (`sink`) or off (nullptr). Off costs one load per raise.
    static void setTraceSink(TraceSink sink);

    // Raise methods: each delivers its arguments to every handler on the event's list, in the order
    // of subscription, and returns when all have run. None allocates.

    /// Declared hook; `time` in seconds.
    static void startStar(float time);
    /// Asks for `nomHumans` human and `nomAI` computer players.
    static void spawnPlayers(int nomHumans, int nomAI);
    /// Starts a match: alley scene build number `lvl`, `nomPlayers` humans, `nomAI` computer players.
    static void connect(bool offlineMode, int lvl, int nomPlayers, int nomAI);
    /// true: lift and hold the standing pins for sweeping; false: set the rack down again.
    static void setPins(bool pinsUp);
    /// Runs the sweeper.
    static void sweepPins();
    /// The menu left its lobby panel.
    static void disconnect();
    /// One ball scored: frame from 0, ball in frame from 1, pins by this ball, gutter flag, player from 0.
    static void setScore(int frameIndex, int throwIndex, int score, bool gutterBall, int playerIndex);
    /// A touch button was pressed; `buttonID` is its object's name.
    static void buttonPress(const std::string& buttonID);
    /// `t` is the ball of the player whose turn has just begun.
    static void setActiveBall(engine::Transform& t);
    /// The next ball, of player `playerIndex` (from 0), may be bowled.
    static void resetPlayer(int playerIndex);
    /// The turn passes to player `playerIndex` (from 0).
    static void playersTurn(int playerIndex);
    /// First half of the pin-reset fade.
    static void fadeOut();
    /// Second half of the pin-reset fade, 2.5 s after fadeOut.
    static void fadeIn();
    /// A ball has just been launched.
    static void fireBall();
    /// A player object was created at match start.
    static void startGame();
    /// Shows the short banner `title`.
    static void showTitleCard(const std::string& title);
    /// Declared hook.
    static void pauseGame(bool pause);
    /// The match is over; `victory` is always true.
    static void gameover(bool victory);
    /// Sets up all ten pins again at their start positions.
    static void resetPins();
    /// Clears the fallen pins away, leaving the standing ones.
    static void removePins();
    /// One pin has just fallen.
    static void pinDown();
    /// A ball entered the trigger `id` ("bowlingPit" unless set otherwise).
    static void ballHitBowlingPit(const std::string& id);
    /// The scoreboard counted a plain `score` pins.
    static void pinKnockDown(int score);
    /// The ball touched a gutter.
    static void gutterBall();
    /// The scoreboard classed a ball as a spare.
    static void spareUI();
    /// The scoreboard classed a ball as a gutter ball.
    static void gutterBallUI();
    /// The scoreboard classed a ball as a strike.
    static void strikeUI();
    /// The pause panel's sound toggle was pressed.
    static void toggleAudio();
    /// A swipe from `start` to `end` (screen pixels, z 0) that took `pow` seconds.
    static void flick(engine::Vec3 start, engine::Vec3 end, float pow);

private:
    // A member-function pointer kept as bytes so that entries of any receiver type share one list.
    using OpBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    template <class Args>
    struct Entry;
    template <class... A>
    struct Entry<std::tuple<A...>> {
        void* receiver;
        OpBytes op;
        void (*thunk)(void* receiver, const OpBytes& op, A... args);  // casts back and calls
        bool operator==(const Entry&) const = default;
    };
    template <class Sig>
    using Entries = std::vector<Entry<typename Sig::Args>>;
    template <class Sig>
    using EntriesPtr = std::shared_ptr<const Entries<Sig>>;
    template <class Sig>
    using List = std::atomic<EntriesPtr<Sig>>;

    template <class Sig, class R, class C, class... A>
    static constexpr void checkHandler() {
        static_assert(std::is_same_v<std::tuple<A...>, typename Sig::Args>,
                      "the handler's parameters must be exactly the event's Sig::Args");
        static_assert(std::is_base_of_v<C, R>, "the handler must be a member of the receiver's class or of a base");
    }

    template <class C, class... A>
    static void call(void* receiver, const OpBytes& op, A... args) {
        void (C::*handler)(A...);
        std::memcpy(&handler, op.data(), sizeof handler);
        (static_cast<C*>(receiver)->*handler)(args...);
    }

    template <class C, class... A>
    static Entry<std::tuple<A...>> makeEntry(C* receiver, void (C::*handler)(A...)) {
        static_assert(sizeof handler <= sizeof(OpBytes), "member-function pointers are wider here: grow OpBytes");
        static_assert(std::is_trivially_copyable_v<decltype(handler)>);
        Entry<std::tuple<A...>> e{receiver, {}, &call<C, A...>};
        std::memcpy(e.op.data(), &handler, sizeof handler);
        return e;
    }

    // Compare-and-swap loop: `edit` builds the next list from the installed one; returning the same
    // pointer means no change. Sequentially consistent on both outcomes: the library guards the shared
    // pointer with a lock bit, and a failed exchange releases it with the failure order, so an acquire
    // there would publish nothing to the next writer (a data race inside the standard library).
    template <class Sig, class Edit>
    static void install(Edit edit) {
        List<Sig>& list = listFor<Sig>();
        EntriesPtr<Sig> now = list.load();
        for (;;) {
            EntriesPtr<Sig> next = edit(now);
            if (next == now) return;
            if (list.compare_exchange_weak(now, std::move(next))) return;
        }
    }

    // One load, then every handler of that snapshot in order.
    template <class Sig, class... A>
    static void deliver(A&&... args) {
        const EntriesPtr<Sig> entries = listFor<Sig>().load(std::memory_order_acquire);
        if (!entries) return;
        for (const auto& e : *entries) e.thunk(e.receiver, e.op, args...);
    }

    template <class Sig>
    static List<Sig>& listFor();

    static constinit inline std::atomic<TraceSink> m_traceSink{nullptr};

    // Subscriber lists, in declaration order; null means no subscribers.
    static constinit inline List<OnStartStar> onStartStar;
    static constinit inline List<OnSpawnPlayers> onSpawnPlayers;
    static constinit inline List<OnConnect> onConnect;
    static constinit inline List<OnSetPins> onSetPins;
    static constinit inline List<OnSweepPins> onSweepPins;
    static constinit inline List<OnDisconnect> onDisconnect;
    static constinit inline List<OnSetScore> onSetScore;
    static constinit inline List<OnButtonPress> onButtonPress;
    static constinit inline List<OnSetActiveBall> onSetActiveBall;
    static constinit inline List<OnResetPlayer> onResetPlayer;
    static constinit inline List<OnPlayerTurn> onPlayerTurn;
    static constinit inline List<OnFadeOut> onFadeOut;
    static constinit inline List<OnFadeIn> onFadeIn;
    static constinit inline List<OnFireBall> onFireBall;
    static constinit inline List<OnGameStart> onGameStart;
    static constinit inline List<OnShowTitleCard> onShowTitleCard;
    static constinit inline List<OnGamePause> onGamePause;
    static constinit inline List<OnGameOver> onGameOver;
    static constinit inline List<OnResetPin> onResetPin;
    static constinit inline List<OnRemovePin> onRemovePin;
    static constinit inline List<OnPinDown> onPinDown;
    static constinit inline List<OnBallHitBowlingPit> onBallHitBowlingPit;
    static constinit inline List<OnPinKnockDown> onPinKnockDown;
    static constinit inline List<OnGutterBall> onGutterBall;
    static constinit inline List<OnSpareUI> onSpare;
    static constinit inline List<OnGutterUI> onGutterUI;
    static constinit inline List<OnStrikeUI> onStrike;
    static constinit inline List<OnToggleAudio> onToggleAudio;
    static constinit inline List<OnFlick> onFlick;
};

// Which list each signature lives in.
#define ALLEYCRAFT_HUB_LIST(Sig, field)                                                                    \
    template <>                                                                                            \
    inline BaseGameManager::List<BaseGameManager::Sig>& BaseGameManager::listFor<BaseGameManager::Sig>() { \
        return field;                                                                                      \
    }
ALLEYCRAFT_HUB_LIST(OnStartStar, onStartStar)
ALLEYCRAFT_HUB_LIST(OnSpawnPlayers, onSpawnPlayers)
ALLEYCRAFT_HUB_LIST(OnConnect, onConnect)
ALLEYCRAFT_HUB_LIST(OnSetPins, onSetPins)
ALLEYCRAFT_HUB_LIST(OnSweepPins, onSweepPins)
ALLEYCRAFT_HUB_LIST(OnDisconnect, onDisconnect)
ALLEYCRAFT_HUB_LIST(OnSetScore, onSetScore)
ALLEYCRAFT_HUB_LIST(OnButtonPress, onButtonPress)
ALLEYCRAFT_HUB_LIST(OnSetActiveBall, onSetActiveBall)
ALLEYCRAFT_HUB_LIST(OnResetPlayer, onResetPlayer)
ALLEYCRAFT_HUB_LIST(OnPlayerTurn, onPlayerTurn)
ALLEYCRAFT_HUB_LIST(OnFadeOut, onFadeOut)
ALLEYCRAFT_HUB_LIST(OnFadeIn, onFadeIn)
ALLEYCRAFT_HUB_LIST(OnFireBall, onFireBall)
ALLEYCRAFT_HUB_LIST(OnGameStart, onGameStart)
ALLEYCRAFT_HUB_LIST(OnShowTitleCard, onShowTitleCard)
ALLEYCRAFT_HUB_LIST(OnGamePause, onGamePause)
ALLEYCRAFT_HUB_LIST(OnGameOver, onGameOver)
ALLEYCRAFT_HUB_LIST(OnResetPin, onResetPin)
ALLEYCRAFT_HUB_LIST(OnRemovePin, onRemovePin)
ALLEYCRAFT_HUB_LIST(OnPinDown, onPinDown)
ALLEYCRAFT_HUB_LIST(OnBallHitBowlingPit, onBallHitBowlingPit)
ALLEYCRAFT_HUB_LIST(OnPinKnockDown, onPinKnockDown)
ALLEYCRAFT_HUB_LIST(OnGutterBall, onGutterBall)
ALLEYCRAFT_HUB_LIST(OnSpareUI, onSpare)
ALLEYCRAFT_HUB_LIST(OnGutterUI, onGutterUI)
ALLEYCRAFT_HUB_LIST(OnStrikeUI, onStrike)
ALLEYCRAFT_HUB_LIST(OnToggleAudio, onToggleAudio)
ALLEYCRAFT_HUB_LIST(OnFlick, onFlick)
#undef ALLEYCRAFT_HUB_LIST

}  // namespace Alleycraft
