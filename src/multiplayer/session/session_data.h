#pragma once

#include <map>

#include "core/prelude.h"
#include "engine/net/types.h"
#include "engine/scene/event.h"
#include "engine/scene/per_run.h"

namespace engine::net {
class Runner;
}

namespace orvex {

/// What this device has chosen about the others of the session: whom it does not hear (or, for its own player, whether
/// it sends its voice) and whom it ignores. It is kept here and sent to nobody, and forgotten when the session ends.
class SessionData : public Entity {
public:
    using PlayerRef = engine::net::PlayerRef;
    using PlayerTable = std::map<PlayerRef, bool>;
    /// A subscriber is told the whole table after each change.
    using PlayerTableCallback = Event<const PlayerTable&>;

    static inline PerRun<Ref<SessionData>> Instance;

    /// Becomes the instance, and gives each player who joins from now on an entry in both tables.
    void Initialize();
    void Uninitialize();

    void SetMuted(PlayerRef player, bool value) { Set(player, value, m_playersMuted, m_playersMutedDelegate); }
    void SetIgnored(PlayerRef player, bool value) { Set(player, value, m_playersIgnored, m_playersIgnoredDelegate); }
    const PlayerTable& PlayersMuted() const { return m_playersMuted; }

    /// Subscribes `function` of `owner`, then calls it once with the table as it is.
    template <class Owner, class Function>
    void CallAndSubscribePlayerMuted(Owner* owner, Function function) {
        m_playersMutedDelegate.Subscribe(owner, function);
        (owner->*function)(m_playersMuted);
    }
    template <class Owner, class Function>
    void CallAndSubscribePlayerIgnored(Owner* owner, Function function) {
        m_playersIgnoredDelegate.Subscribe(owner, function);
        (owner->*function)(m_playersIgnored);
    }
    template <class Owner, class Function>
    void UnSubscribePlayerMuted(Owner* owner, Function function) {
        m_playersMutedDelegate.Unsubscribe(owner, function);
    }
    template <class Owner, class Function>
    void UnSubscribePlayerIgnored(Owner* owner, Function function) {
        m_playersIgnoredDelegate.Unsubscribe(owner, function);
    }

private:
    void OnPlayerJoined(engine::net::Runner& runner, PlayerRef player);
    /// Stores the value and tells the subscribers, unless the table already holds it.
    static void Set(PlayerRef player, bool value, PlayerTable& table, PlayerTableCallback& subscribers);

    PlayerTable m_playersMuted;
    PlayerTable m_playersIgnored;
    PlayerTableCallback m_playersMutedDelegate;
    PlayerTableCallback m_playersIgnoredDelegate;
};

}  // namespace orvex
