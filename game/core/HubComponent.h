#pragma once
// Subscriptions declared once. A HubSubscriptions set holds a receiver's (event, handler) pairs and puts
// them on the hub's lists and takes them off again all together; a HubComponent owns one and follows its
// life cycle: subscribed on enable, unsubscribed on disable and on destroy. A component names its
// handlers once, in its constructor:
//
//   Scoreboard::Scoreboard() {
//       subscribeWhileEnabled<BaseGameManager::OnSetScore>(&Scoreboard::onSetScore);
//       subscribeWhileEnabled<BaseGameManager::OnGameOver>(&Scoreboard::onGameOver);
//   }
//
// A component that overrides onEnable, onDisable or onDestroy calls HubComponent's first.

#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/BaseGameManager.h"

namespace Alleycraft {

class HubSubscriptions {
public:
    HubSubscriptions() = default;
    /// The hub holds its receivers without owning them: nothing is left on its lists.
    ~HubSubscriptions() { unsubscribeAll(); }
    HubSubscriptions(const HubSubscriptions&) = delete;
    HubSubscriptions& operator=(const HubSubscriptions&) = delete;

    /// Adds (receiver, handler) for Sig; while the set is subscribed it goes on the list at once.
    template <class Sig, class R, class C, class... A>
    void add(R* receiver, void (C::*handler)(A...)) {
        m_entries.push_back([receiver, handler](bool on) {
            if (on)
                BaseGameManager::subscribe<Sig>(receiver, handler);
            else
                BaseGameManager::unsubscribe<Sig>(receiver, handler);
        });
        if (m_subscribed) m_entries.back()(true);
    }

    /// Subscribes every pair in the order they were added; does nothing while already subscribed.
    void subscribeAll() {
        if (m_subscribed) return;
        m_subscribed = true;
        for (const auto& entry : m_entries) entry(true);
    }
    /// Unsubscribes every pair; does nothing while not subscribed.
    void unsubscribeAll() {
        if (!m_subscribed) return;
        m_subscribed = false;
        for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) (*it)(false);
    }
    bool subscribed() const { return m_subscribed; }

private:
    std::vector<std::function<void(bool on)>> m_entries;
    bool m_subscribed = false;
};

/// A component that hears hub events exactly while it is enabled on an active object.
class HubComponent : public engine::Component {
public:
    void onEnable() override { m_subscriptions.subscribeAll(); }
    void onDisable() override { m_subscriptions.unsubscribeAll(); }
    void onDestroy() override { m_subscriptions.unsubscribeAll(); }

protected:
    /// Declares, once, that `handler` (a member of this component's class or of a base) hears Sig
    /// whenever this component is enabled.
    template <class Sig, class C, class... A>
    void subscribeWhileEnabled(void (C::*handler)(A...)) {
        static_assert(std::is_base_of_v<HubComponent, C>, "the handler must be a member of this component");
        m_subscriptions.add<Sig>(static_cast<C*>(this), handler);
    }

private:
    HubSubscriptions m_subscriptions;
};

}  // namespace Alleycraft
