/*
 * Runs what a fruit carries along, from its looping sound to its end. An attachment either goes
 * quietly through `SelfDestruct` or through `Break`, which leaves a scattered replacement behind
 * and then recycles it too. As the object is pooled, what a use changes is undone in `Reset` or
 * set again in `OnEnable`. The propeller adds a trail, a spin and a warning before its fall.
 */
#include "gameplay/fruit/fruit_attachment.h"

#include "audio/providers/audio_manager.h"
#include "audio/providers/single_audio_source.h"
#include "audio/sounds/sound.h"
#include "core/pools/object_pool.h"
#include "core/types/animator_string_ids.h"
#include "engine/animation/animator/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components/trail_renderer.h"
#include "game/manager/game_manager.h"
#include "gameplay/fruit/fruit.h"
#include "world/effects/particle_user.h"
#include "world/utility/auto_rotate.h"

namespace orvex {
namespace {

/// Poses the children of `broken` like the descendants of `whole` that have their names.
void MatchTransforms(const Object& whole, const Object& broken) {
    // Goes through the whole tree but looks each name up from the root of `broken`, so the pieces
    // can lie flat however deep the parts are. Poses are in the world, which makes the differing
    // parents harmless, and parts without a namesake are skipped.
    for (const Object* part : whole.Children()) {
        if (Object* piece = broken.Find(part->Name())) piece->SetPose(part->Position(), part->Rotation());
        MatchTransforms(*part, broken);
    }
}

}  // namespace

DESCRIBE_TYPE(FruitAttachment) {
    FIELD(m_propellerSingleAudioSource).Required();
    FIELD(m_loopingSound).Required();
    FIELD(m_breakSound);
    FIELD(m_breakForce);
    FIELD(m_breakRadius);
    FIELD(m_breakUpwardsModifier);
    FIELD(m_brokenReplacementTemplate);
    FIELD(m_maxPiecesWhenBreaking);
    FIELD(m_breakParticle);
    OPERATION(SelfDestruct);
}

void FruitAttachment::OnCreate() {
    m_animator = GetComponent<Animator>();
    m_pooledObject = GetComponent<PooledObject>();
    m_pooledObject->OnRecycle.Subscribe(this, &FruitAttachment::Reset);
    GameManager::OnGamePaused->Subscribe(this, &FruitAttachment::Pause);
}

void FruitAttachment::OnEnable() {
    m_soundPlaybackContext = m_loopingSound->Play(m_propellerSingleAudioSource, Owner().Position());
}

void FruitAttachment::Pause(bool isPaused) {
    // An attachment in its pool ignores pauses.
    if (!Owner().IsActive() || !m_soundPlaybackContext) return;
    AudioSource& source = *m_propellerSingleAudioSource->Source().m_source;
    if (source.IsActiveAndEnabled()) isPaused ? source.Pause() : source.Resume();
}

void FruitAttachment::Reset() {
    // Takes back what `Break` set, so the next use does not start out killed.
    if (m_animator) m_animator->SetBool(AnimatorStringIds::kill, false);
}

void FruitAttachment::SelfDestruct() { m_pooledObject->Recycle(); }

void FruitAttachment::Break(float sliceSpeed, Vec3 slicePosition) {
    // Detached first, so that what happens to the fruit next does not carry the attachment along.
    Owner().SetParent(nullptr);
    if (m_animator) m_animator->SetBool(AnimatorStringIds::kill, true);
    if (const Ref<Object> broken = ObjectPool::GetObject(m_brokenReplacementTemplate)) {
        MatchTransforms(Owner(), *broken);
        // A faster cut throws the pieces harder: a break force of 2 at a speed of 3 gives 6.
        ScatterPieces(*broken, m_breakForce * sliceSpeed, slicePosition);
    }
    // Played through the manager, not the attachment's own source, as the attachment is recycled a
    // few lines on.
    if (m_breakSound) m_breakSound->Play(AudioManager::Instance(), Owner().Position());
    if (m_breakParticle) m_breakParticle->Play();
    // The attachment is back in its pool after this, so the caller must not keep using it.
    // `Fruit::BreakAttachment` drops its reference beforehand.
    SelfDestruct();
}

void FruitAttachment::ScatterPieces(Object& broken, float force, Vec3 centre) const {
    // Inactive pieces are included because an earlier break may have switched some off. They are
    // switched on again and stopped below, before the new push.
    std::vector<Ref<Rigidbody>> pieces = broken.GetComponentsInChildren<Rigidbody>(Inactive::Include);
    for (const Ref<Rigidbody>& piece : pieces) {
        piece->Owner().SetActive(true);
        piece->SetVelocity(kZero);
        piece->SetAngularVelocity(kZero);
        piece->AddExplosionForce(force, centre, m_breakRadius, m_breakUpwardsModifier);
    }
    // Switches off random pieces until the limit is met: of 8 pieces with a limit of 5, three go.
    // A negative limit counts as 0, so the loop ends once the list is empty and never draws from
    // an empty one.
    while (std::ssize(pieces) > std::max(m_maxPiecesWhenBreaking, 0)) {
        const auto surplus = pieces.begin() + RandomIndex(pieces.size());
        (*surplus)->Owner().SetActive(false);
        pieces.erase(surplus);
    }
}

DESCRIBE_TYPE(FruitAttachmentPropeller) {
    FIELD(m_puffTrail).Required();
    FIELD(m_destructIndicatorParticle);
    FIELD(m_autoRotate).Required();
    FIELD(m_fallingRotationSpeed);
    FIELD(m_trail).Required();
    FIELD(m_fruitPenetrationY);
}

void FruitAttachmentPropeller::OnCreate() {
    FruitAttachment::OnCreate();
    // Saved before `SelfDestructIndication` can change them, for `Reset` to restore.
    m_originalPuffTrailColor = m_puffTrail->Settings().color;
    m_originalRotationSpeed = m_autoRotate->m_rotation;
}

void FruitAttachmentPropeller::OnEnable() {
    FruitAttachment::OnEnable();
    // `Reset` switched this off when the propeller was last recycled.
    m_trail->SetEmitting(true);
}

void FruitAttachmentPropeller::SetupLocalTransform(const Fruit& fruit) {
    Owner().SetLocalPosition(
        {0, fruit.GetMeshExtentsAlongYAxis(true) / fruit.Owner().LocalScale().y - m_fruitPenetrationY, 0});
}

void FruitAttachmentPropeller::SelfDestructIndication(float duration) {
    // A late warning must not darken a propeller that `Reset` has already restored.
    if (!Owner().IsActive()) return;
    m_puffTrail->Settings().color = {0, 0, 0, 1};
    m_autoRotate->LerpRotationSpeed(kUp * m_fallingRotationSpeed, duration);
    if (m_destructIndicatorParticle) m_destructIndicatorParticle->SetActive(true);
}

void FruitAttachmentPropeller::Reset() {
    FruitAttachment::Reset();
    m_puffTrail->Settings().color = m_originalPuffTrailColor;
    m_autoRotate->m_rotation = m_originalRotationSpeed;
    // Without this the old trail could still be seen when the propeller is used again elsewhere.
    m_trail->Clear();
    m_trail->SetEmitting(false);
    if (m_destructIndicatorParticle) m_destructIndicatorParticle->SetActive(false);
}

}  // namespace orvex
