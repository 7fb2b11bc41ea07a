#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

#include "engine/net/types.h"
#include "engine/net/words.h"
#include "engine/scene/component.h"

namespace engine::net {

class NetworkObject;
class Runner;
class NetworkBehaviour;
struct InputRecord;
namespace detail {
struct RunnerCore;
}

/// Thrown by reading or writing replicated state of a behaviour that is not spawned.
class InvalidNetworkOperation : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// Who made a remote call, as the receiving peer knows it: never what the caller claimed.
struct RpcInfo {
    PlayerRef source;            ///< The true sender; on the host, the peer whose connection it came through.
    Tick tick = 0;               ///< The sender's tick when it made the call.
    bool isInvokeLocal = false;  ///< The caller was a target, and it ran at once.
    RpcChannel channel = RpcChannel::Reliable;
};

namespace detail {

/// One replicated field's place among its behaviour's words. Fields register themselves in declaration order, base
/// class first, so that the words follow that order.
class FieldBase {
public:
    FieldBase(const FieldBase&) = delete;
    FieldBase& operator=(const FieldBase&) = delete;

    int Offset() const { return m_offset; }
    int WordCount() const { return m_count; }
    bool HasChangeHandler() const { return m_hasHandler; }

    /// Writes the field's value at spawn.
    virtual void WriteInitial(std::span<Word> words) const = 0;
    /// Calls the change handler with the words that it held before.
    virtual void Changed(std::span<const Word> oldWords) = 0;

protected:
    FieldBase(NetworkBehaviour& owner, int count, bool hasHandler);
    ~FieldBase() = default;

    NetworkBehaviour& m_owner;
    std::uint16_t m_offset = 0;
    std::uint16_t m_count = 0;
    bool m_hasHandler = false;
};

/// One remote call of a behaviour, numbered from 1 in declaration order, base class first.
class RpcBase {
public:
    RpcBase(const RpcBase&) = delete;
    RpcBase& operator=(const RpcBase&) = delete;

    int Index() const { return m_index; }
    RpcSources Sources() const { return m_sources; }
    RpcTargets Targets() const { return m_targets; }
    RpcChannel Channel() const { return m_channel; }
    NetworkBehaviour& Owner() const { return m_owner; }

    /// Decodes the arguments and runs the handler. False, with nothing run, when the arguments do not decode.
    virtual bool Invoke(const RpcInfo& info, std::span<const Word> arguments) = 0;

protected:
    RpcBase(NetworkBehaviour& owner, RpcSources sources, RpcTargets targets, RpcChannel channel);
    ~RpcBase() = default;

    NetworkBehaviour& m_owner;
    std::uint16_t m_index = 0;
    RpcSources m_sources;
    RpcTargets m_targets;
    RpcChannel m_channel;
};

}  // namespace detail

/// A component whose state the host owns and replicates to every peer as 32-bit words (see networked.h), and which can
/// make remote calls (see rpc.h). It sits on an object that has a `NetworkObject`, or below one.
///
/// The runner calls its hooks: `OnNetworkSpawned` once the object exists on the network and its state is readable,
/// `OnNetworkTick` every tick (on the host; on a client every forward tick, and in resimulated ticks too when this
/// peer predicts the object), `OnNetworkRender` once per displayed frame after the ticks, and `OnNetworkDespawned`
/// with the object's final state still readable.
class NetworkBehaviour : public Component {
    DECLARE_TYPE(NetworkBehaviour, Component);

public:
    NetworkBehaviour() = default;

    /// The object that it belongs to; throws when it has none.
    NetworkObject& NetObject() const;
    /// Throws when it is not spawned.
    net::Runner& Runner() const;
    bool IsSpawned() const { return m_isSpawned; }
    NetworkBehaviourId Id() const;

    bool HasStateAuthority() const;
    bool HasInputAuthority() const;
    /// Neither: it only shows what others decide.
    bool IsProxy() const { return !HasStateAuthority() && !HasInputAuthority(); }
    PlayerRef InputAuthority() const;

    /// The input record of the object's input authority for the tick being simulated; there is one on the host and on
    /// that player's own peer, and not in every tick.
    const InputRecord* GetInput() const;

    /// Its replicated words. Throws `InvalidNetworkOperation` when it is not spawned.
    std::span<Word> Words();
    std::span<const Word> Words() const;
    int WordCount() const { return m_wordCount; }
    std::span<detail::FieldBase* const> Fields() const { return m_fields; }

    /// The words as they were displayed at the two ticks around the render time, with the blend between them. False
    /// when there are not yet two. `predicted`: from this peer's own last two ticks, whether or not it simulates the
    /// object.
    bool TryGetRenderWords(int offset, int count, std::span<const Word>& from, std::span<const Word>& to, float& alpha,
                           Tick* fromTick = nullptr, Tick* toTick = nullptr, bool predicted = false) const;

    virtual void OnNetworkSpawned() {}
    /// `hasState`: its words hold the object's final state.
    virtual void OnNetworkDespawned(bool /*hasState*/) {}
    /// In every tick that runs `OnNetworkTick`, before any behaviour's: what must hold before others move things.
    virtual void OnBeforeNetworkTick() {}
    virtual void OnNetworkTick() {}
    /// After every behaviour's tick and the physics step of the tick.
    virtual void OnAfterNetworkTick() {}
    virtual void OnNetworkRender() {}

private:
    friend class NetworkObject;
    friend class Runner;
    friend struct detail::RunnerCore;
    friend class detail::FieldBase;
    friend class detail::RpcBase;

    std::vector<detail::FieldBase*> m_fields;
    std::vector<detail::RpcBase*> m_rpcs;
    std::vector<Word> m_seen;        ///< The words as the change handlers last saw them.
    Ref<NetworkObject> m_object;     ///< Set from the object's creation to its destruction.
    std::int32_t m_index = 0;        ///< Among the object's behaviours.
    std::uint32_t m_wordOffset = 0;  ///< Within the object's words.
    std::uint16_t m_wordCount = 0;
    bool m_isSpawned = false;
};

}  // namespace engine::net
