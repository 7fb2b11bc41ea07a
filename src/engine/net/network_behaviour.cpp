/*
 * Gives a behaviour its layout of networked words and its access to the object it belongs to.
 * Fields and RPCs register with their owner as they are constructed, which fixes each field's
 * offset and each RPC's index. Once spawned, the behaviour reaches its words as a slice of the
 * object's. Before that, queries of authority, input and id return empty values, while Runner and
 * Words throw.
 */
#include "engine/net/network_behaviour.h"

#include <fmt/format.h>

#include "engine/net/network_object.h"
#include "engine/net/runner.h"

namespace engine::net {

DESCRIBE_TYPE(NetworkBehaviour) {}

namespace detail {

// Fields take their places in order of construction: one of 1 word and then one of 3 get offsets 0
// and 1, and the owner's count becomes 4. Reordering field members therefore changes the layout.
FieldBase::FieldBase(NetworkBehaviour& owner, int count, bool hasHandler)
    : m_owner(owner),
      m_offset(owner.m_wordCount),
      m_count(static_cast<std::uint16_t>(count)),
      m_hasHandler(hasHandler) {
    owner.m_wordCount = static_cast<std::uint16_t>(owner.m_wordCount + count);
    owner.m_fields.push_back(this);
}

RpcBase::RpcBase(NetworkBehaviour& owner, RpcSources sources, RpcTargets targets, RpcChannel channel)
    : m_owner(owner),
      m_index(static_cast<std::uint16_t>(owner.m_rpcs.size() + 1)),
      m_sources(sources),
      m_targets(targets),
      m_channel(channel) {
    owner.m_rpcs.push_back(this);
}

}  // namespace detail

NetworkObject& NetworkBehaviour::NetObject() const {
    if (!m_object) throw InvalidNetworkOperation(fmt::format("{} has no NetworkObject", DebugName()));
    return *m_object;
}

Runner& NetworkBehaviour::Runner() const {
    if (!m_isSpawned) throw InvalidNetworkOperation(fmt::format("{} is not spawned", DebugName()));
    return m_object->Runner();
}

NetworkBehaviourId NetworkBehaviour::Id() const {
    return m_isSpawned ? NetworkBehaviourId{m_object->Id(), m_index} : NetworkBehaviourId{};
}

bool NetworkBehaviour::HasStateAuthority() const { return m_isSpawned && m_object->HasStateAuthority(); }
bool NetworkBehaviour::HasInputAuthority() const { return m_isSpawned && m_object->HasInputAuthority(); }
PlayerRef NetworkBehaviour::InputAuthority() const { return m_isSpawned ? m_object->InputAuthority() : PlayerRef{}; }

const InputRecord* NetworkBehaviour::GetInput() const {
    return m_isSpawned ? m_object->Runner().GetInput(m_object->InputAuthority()) : nullptr;
}

std::span<Word> NetworkBehaviour::Words() {
    if (!m_isSpawned) throw InvalidNetworkOperation(fmt::format("{} is not spawned", DebugName()));
    return m_object->Words().subspan(m_wordOffset, m_wordCount);
}

std::span<const Word> NetworkBehaviour::Words() const {
    if (!m_isSpawned) throw InvalidNetworkOperation(fmt::format("{} is not spawned", DebugName()));
    return std::as_const(*m_object).Words().subspan(m_wordOffset, m_wordCount);
}

bool NetworkBehaviour::TryGetRenderWords(int offset, int count, std::span<const Word>& from, std::span<const Word>& to,
                                         float& alpha, Tick* fromTick, Tick* toTick, bool predicted) const {
    // Keeps the request inside this behaviour's own words: of 4 words, offset 2 with count 3 is
    // refused, since 5 exceeds 4.
    if (!m_isSpawned || offset < 0 || count < 0 || offset + count > m_wordCount) return false;
    return m_object->Runner().TryGetRenderWords(*m_object, static_cast<int>(m_wordOffset) + offset, count, from, to,
                                                alpha, fromTick, toTick, predicted);
}

}  // namespace engine::net
