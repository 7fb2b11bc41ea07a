/*
 * Flattens an object tree into a list of behaviours and one block of words, and answers who has
 * authority over it. The list is built on creation, and the position in it is the index by which a
 * behaviour is looked up. Authority is worked out from the runner on each call, so it is false for
 * everyone while the object is not spawned.
 */
#include "engine/net/network_object.h"

#include <fmt/format.h>

#include "engine/net/runner.h"

namespace engine::net {

DESCRIBE_TYPE(NetworkObject) {}

namespace {

// Walks depth first: an object's own components come before those of its children. A child with
// its own NetworkObject is skipped with everything below it, so no behaviour belongs to two
// networked objects.
void Collect(const Object& object, const NetworkObject& root, std::vector<NetworkBehaviour*>& found) {
    for (Component* component : object.Components()) {
        if (auto* behaviour = Cast<NetworkBehaviour>(component)) found.push_back(behaviour);
    }
    for (Object* child : object.Children()) {
        const Ref<NetworkObject> nested = child->GetComponent<NetworkObject>();
        if (!nested || nested.Get() == &root) Collect(*child, root, found);
    }
}

}  // namespace

Runner& NetworkObject::Runner() const {
    if (!IsSpawned()) throw InvalidNetworkOperation(fmt::format("{} is not spawned", DebugName()));
    return *m_runner;
}

void NetworkObject::AssignInputAuthority(PlayerRef player) {
    // The spawned test comes first because it also proves that there is a runner to ask.
    if (!IsSpawned() || !m_runner->IsServer()) {
        throw InvalidNetworkOperation(fmt::format("only the host gives {} an input authority", DebugName()));
    }
    m_inputAuthority = player;
}

bool NetworkObject::HasStateAuthority() const { return IsSpawned() && m_runner->IsServer(); }

bool NetworkObject::HasInputAuthority() const {
    // Without the real-player test, an object assigned to nobody could match a local player that
    // is not set either.
    return IsSpawned() && m_inputAuthority.IsRealPlayer() && m_inputAuthority == m_runner->LocalPlayer();
}

NetworkBehaviour* NetworkObject::Behaviour(int index) const {
    return index >= 0 && index < static_cast<int>(m_behaviours.size()) ? m_behaviours[index] : nullptr;
}

void NetworkObject::CollectBehaviours() {
    m_behaviours.clear();
    Collect(Owner(), *this, m_behaviours);
    std::uint32_t offset = 0;
    // Offsets are a running sum: word counts of 3, 5 and 2 give offsets 0, 3 and 8, and a block of
    // 10 words. The counts must therefore be final before this runs.
    for (std::size_t i = 0; i < m_behaviours.size(); ++i) {
        NetworkBehaviour& behaviour = *m_behaviours[i];
        behaviour.m_object = Ref<NetworkObject>(this);
        behaviour.m_index = static_cast<std::int32_t>(i);
        behaviour.m_wordOffset = offset;
        offset += behaviour.m_wordCount;
    }
    // Zeroes the whole block, so collecting again discards any state that it held.
    m_words.assign(offset, 0);
}

void NetworkObject::OnCreate() { CollectBehaviours(); }

void NetworkObject::OnDestroy() {
    if (IsSpawned()) m_runner->ForgetDestroyed(*this);
}

}  // namespace engine::net
