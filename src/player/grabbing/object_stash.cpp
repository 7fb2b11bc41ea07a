/*
 * Keeps put-away grabbables in lists keyed by entity id and hands them back. `Stash` appends to
 * the list, links the grabbable to this stash, freezes it and announces it; `Unstash` removes it,
 * cuts that link and switches it on again. The capacity and emptiness checks go through `GetList`
 * too, so they see the same cleaned list.
 */
#include "player/grabbing/object_stash.h"

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "core/events/world_events.h"
#include "player/grabbing/grabbable.h"
#include "player/hands/hand.h"

namespace orvex {
namespace {

void PlayAt(const Object& place, const Ref<ISound>& own, const Ref<ISound>& fallback = {}) {
    if (const Ref<ISound>& sound = own ? own : fallback) sound->Play(AudioManager::Instance(), place.Position());
}

}  // namespace

DESCRIBE_TYPE(ObjectStash) {
    FIELD(m_hideOnStashed);
    FIELD(m_parentOnStashed);
    FIELD(m_handBasedStash);
    FIELD(m_prioritiseGrabs);
    FIELD(m_capacity);
    FIELD(m_defaultStashSound);
    FIELD(m_defaultUnstashSound);
}

std::vector<Ref<Grabbable>>& ObjectStash::GetList(const Hand* hand) {
    // A null hand falls back to the shared list even when stashes are hand based. Looking up a new
    // key creates its empty list.
    std::vector<Ref<Grabbable>>& list = m_stashedItems[m_handBasedStash && hand ? hand->Id() : Id()];
    // A destroyed grabbable leaves a null entry, which would otherwise use up capacity or be
    // handed out as the latest.
    std::erase(list, nullptr);
    return list;
}

bool ObjectStash::CanStash(const Hand* hand) const {
    // A null hand is never refused here.
    return !(m_prioritiseGrabs && hand && hand->IsSelectingOrPulling());
}

bool ObjectStash::Stash(Grabbable& grabbable, Hand* hand) {
    if (IsFull(hand)) return false;
    GetList(hand).emplace_back(grabbable);
    grabbable.m_currentStash = this;
    ProcessNewStashItem(grabbable);
    if (m_hideOnStashed) grabbable.Owner().SetActive(false);
    PlayAt(Owner(), grabbable.m_onStashSound, m_defaultStashSound);

    OnObjectStashed->Raise(grabbable);
    GameEventGrabbableStashed event;
    event.m_handSide = hand ? hand->Side() : HandSide::Unassigned;
    event.Trigger();
    return true;
}

void ObjectStash::ProcessNewStashItem(Grabbable& grabbable) {
    grabbable.Freeze(true);
    if (m_parentOnStashed) grabbable.Owner().SetParent(&Owner());
}

Ref<Grabbable> ObjectStash::Unstash(bool /*triggeredByHand*/, Grabbable* grabbable, Hand* hand) {
    if (!grabbable && HasItems(hand)) grabbable = GetList(hand).back().Get();
    if (!grabbable || grabbable->m_state == GrabbableState::Ungrabbable) return nullptr;

    // Searches every list because the caller may pass no hand, as `Hand` does when it grabs a
    // stashed object directly.
    for (auto& [key, list] : m_stashedItems) std::erase(list, grabbable);
    grabbable->m_currentStash = nullptr;
    grabbable->Owner().SetActive(true);
    PlayAt(Owner(), grabbable->m_onUnstashSound, m_defaultUnstashSound);
    PlayAt(Owner(), grabbable->m_onUnstashOverlaySound);
    return grabbable;
}

}  // namespace orvex
