#pragma once
// The event hub: the one place through which the game's components talk. Every event has a handler
// signature (a tag type), a private subscriber list and a public raise method, all declared from the one
// table in HubEvents.def.
//
//   BaseGameManager::subscribe<BaseGameManager::OnSetScore>(this, &Scoreboard::onSetScore);
//   BaseGameManager::unsubscribe<BaseGameManager::OnSetScore>(this, &Scoreboard::onSetScore);
//   BaseGameManager::setScore(frame, ball, pins, gutter, player);
//
// Components do not call subscribe and unsubscribe themselves: they declare their handlers once in a
// HubSubscriptions set (HubComponent.h), which follows the component's enable, disable and destroy.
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

namespace hub_detail {
template <class Fn>
struct Parameters;
template <class... A>
struct Parameters<void(A...)> {
    using type = std::tuple<A...>;
};
// The parameter types of a function type, as a tuple: ParametersOf<void(int a, bool b)> is std::tuple<int, bool>.
template <class Fn>
using ParametersOf = typename Parameters<Fn>::type;
}  // namespace hub_detail

class BaseGameManager {
public:
    BaseGameManager() = delete;

    // Handler signatures, one per event of HubEvents.def: `Args` lists a handler's parameter types, in
    // order (those of the raise method).
#define ALLEYCRAFT_HUB_EVENT(Sig, field, raise, params, names) \
    struct Sig {                                               \
        using Args = hub_detail::ParametersOf<void params>;    \
    };
#include "game/core/HubEvents.def"
#undef ALLEYCRAFT_HUB_EVENT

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

    // Raise methods, one per event, named and documented in HubEvents.def: each delivers its arguments
    // to every handler on the event's list, in the order of subscription, and returns when all have
    // run. None allocates.
#define ALLEYCRAFT_HUB_EVENT(Sig, field, raise, params, names) static void raise params;
#include "game/core/HubEvents.def"
#undef ALLEYCRAFT_HUB_EVENT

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
#define ALLEYCRAFT_HUB_EVENT(Sig, field, raise, params, names) static constinit inline List<Sig> field;
#include "game/core/HubEvents.def"
#undef ALLEYCRAFT_HUB_EVENT
};

// Which list each signature lives in.
#define ALLEYCRAFT_HUB_EVENT(Sig, field, raise, params, names)                                             \
    template <>                                                                                            \
    inline BaseGameManager::List<BaseGameManager::Sig>& BaseGameManager::listFor<BaseGameManager::Sig>() { \
        return field;                                                                                      \
    }
#include "game/core/HubEvents.def"
#undef ALLEYCRAFT_HUB_EVENT

}  // namespace Alleycraft
