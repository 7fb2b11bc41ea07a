#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/net/network_behaviour.h"
#include "engine/net/types.h"
#include "engine/net/words.h"
#include "engine/scene/component.h"

namespace engine::net {

/// Makes an object and its tree one networked object: it has an id, an input authority, and the words of every
/// `NetworkBehaviour` on it and below it (down to the next `NetworkObject`), in that order. Spawn it with
/// `Runner::Spawn`, or place it in a scene, where the runner finds it when the session starts and gives it an id that
/// every peer agrees on.
class NetworkObject : public Component {
    DECLARE_TYPE(NetworkObject, Component);

public:
    NetworkId Id() const { return m_id; }
    bool IsSpawned() const { return m_id.IsValid() && static_cast<bool>(m_runner); }
    /// Throws when it is not spawned.
    net::Runner& Runner() const;

    PlayerRef InputAuthority() const { return m_inputAuthority; }
    /// On the host only.
    void AssignInputAuthority(PlayerRef player);
    void RemoveInputAuthority() { AssignInputAuthority(PlayerRef::None()); }
    /// The host is the state authority of every object.
    bool HasStateAuthority() const;
    /// This peer is its input authority.
    bool HasInputAuthority() const;
    bool IsProxy() const { return !HasStateAuthority() && !HasInputAuthority(); }
    bool IsSceneObject() const { return m_isSceneObject; }

    NetworkBehaviour* Behaviour(int index) const;
    std::span<Word> Words() { return m_words; }
    std::span<const Word> Words() const { return m_words; }

private:
    friend class Runner;
    friend struct detail::RunnerCore;
    friend class NetworkBehaviour;

    void OnCreate() override;
    void OnDestroy() override;
    void CollectBehaviours();

    std::vector<NetworkBehaviour*> m_behaviours;
    std::vector<Word> m_words;
    Ref<net::Runner> m_runner;
    NetworkId m_id;
    PlayerRef m_inputAuthority;
    Tick m_spawnTick = 0;  ///< Of the snapshot in which it first existed; on the host, the tick it was spawned in.
    int m_templateIndex = -1;
    bool m_isSceneObject = false;
};

}  // namespace engine::net
