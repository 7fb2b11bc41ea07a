/*
 * Turns cuts of the sliceable on its object into a list of reactions, and then reports each
 * accepted cut as one game event. It listens only while enabled, and without a sliceable nothing
 * is subscribed. Sliced drops a cut while reactions are off, while the settings or a dialog are
 * up, or when the last accepted cut is too recent.
 */
#include "gameplay/slicing/environment_slice.h"

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "core/events/gameplay_events.h"
#include "core/pools/object_pool.h"
#include "engine/animation/animator/animator.h"
#include "gameplay/slicing/sliceable_object_base.h"
#include "ui/dialogs/modal_dialog.h"
#include "ui/settings/settings_menu.h"

namespace orvex {

DESCRIBE_TYPE(EnvironmentSlice::SliceType) {
    FIELD(m_onHitEvent);
    FIELD(m_sound);
    FIELD(m_effectTemplate);
    FIELD(m_animator);
    FIELD(m_animTrigger);
    FIELD(m_offset);
}

DESCRIBE_TYPE(EnvironmentSlice) {
    FIELD(m_objectID);
    FIELD_AS("m_isEnabled", m_reacts);
    FIELD(m_minHitRepeatTime);
    FIELD(m_sliceTypes);
    OPERATION_AS("SetEnabled", &EnvironmentSlice::SetReactionsEnabled);
}

void EnvironmentSlice::OnCreate() { m_sliceableObject = GetComponent<SliceableObjectBase>(); }

void EnvironmentSlice::OnEnable() {
    if (m_sliceableObject) m_sliceableObject->OnSliced.Subscribe(this, &EnvironmentSlice::Sliced);
}

void EnvironmentSlice::OnDisable() {
    if (m_sliceableObject) m_sliceableObject->OnSliced.Unsubscribe(this, &EnvironmentSlice::Sliced);
}

void EnvironmentSlice::Sliced(const SliceInfo& sliceInfo) {
    if (!m_reacts || SettingsMenu::IsShowing() || ModalDialog::Current) return;
    // Equal counts as too soon, so even at 0 a second cut at the same time is dropped. At 0.5,
    // cuts at 2.0, 2.4 and 2.6 s react, drop and react, since a dropped cut does not restart the
    // wait.
    if (m_minHitRepeatTime >= Time::Now() - m_lastHitTime) return;
    m_lastHitTime = Time::Now();

    for (SliceType& reaction : m_sliceTypes) {
        const Vec3 point = sliceInfo.m_sliceImpactPoint + reaction.m_offset;
        reaction.m_onHitEvent.Raise();
        if (reaction.m_sound) reaction.m_sound->Play(AudioManager::Instance(), point);
        ObjectPool::GetObject(reaction.m_effectTemplate, point, Quat());
        if (reaction.m_animator) reaction.m_animator->SetTrigger(reaction.m_animTrigger);
    }

    // Sent once for a cut, even when the list of reactions is empty.
    GameEventSlicedEnvironmentalObject event;
    event.m_objectID = m_objectID.empty() ? Owner().Name() : m_objectID;
    event.Trigger();
}

}  // namespace orvex
