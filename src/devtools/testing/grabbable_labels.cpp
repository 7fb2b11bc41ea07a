/*
 * Each frame gives every spawned grabbable without a label a new one as its child, and disabling
 * destroys them all.
 */
#include "devtools/testing/grabbable_labels.h"

#include "multiplayer/players/network_grabbable.h"

namespace orvex {

DESCRIBE_TYPE(GrabbableLabels) { FIELD(m_labelTemplate).Required(); }

void GrabbableLabels::OnDisable() {
    for (const auto& [id, label] : m_labels)
        if (label) Destroy(*label);
    m_labels.clear();
}

void GrabbableLabels::OnFrame() {
    // Entries whose label is gone are dropped first; otherwise their ids would keep a new label
    // from being made below.
    std::erase_if(m_labels, [](const auto& entry) { return !entry.second; });
    for (const Ref<NetworkGrabbable>& grabbable : FindComponents<NetworkGrabbable>()) {
        if (!grabbable->IsSpawned() || m_labels.contains(grabbable->Owner().Id())) continue;
        m_labels.emplace(grabbable->Owner().Id(), &Instantiate(*m_labelTemplate, &grabbable->Owner()));
    }
}

}  // namespace orvex
