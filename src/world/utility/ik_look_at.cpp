/*
 * Feeds an animator's look-at pass with a weight and a target position. In range mode each frame
 * turns a tracker to the player's head, and the direction of the constrained tracker decides
 * whether the player counts as seen. That answer is blended over time into a weight. The pass then
 * chooses between the player at the blended weight and the fixed object at full weight.
 */
#include "world/utility/ik_look_at.h"

#include <utility>

#include "engine/animation/animator/animator.h"
#include "engine/render/components/camera.h"
#include "player/rig/player.h"

namespace orvex {
namespace {

Ref<Object> FindHead() { return Player::Instance ? &Player::Instance->Camera()->Owner() : nullptr; }

}  // namespace

DESCRIBE_TYPE(IKLookAt) {
    FIELD(m_ikAnimator).Required();
    FIELD(m_ikForward);
    FIELD(m_objectToLookAt);
    FIELD(m_lookRotationSpeed);
    FIELD(m_headPivotTracker);
    FIELD(m_headPivotTrackerConstrained);
    FIELD(m_yRotationLimitMax);
    FIELD(m_yRotationLimitMin);
    FIELD(m_lookAtPlayerInRange);
    FIELD(m_playerLookAtRange);
}

void IKLookAt::Check(Faults& faults) const {
    if (m_lookAtPlayerInRange && !(m_ikForward && m_headPivotTracker && m_headPivotTrackerConstrained)) {
        faults.emplace_back("looking at the player needs m_ikForward and both trackers");
    }
}

void IKLookAt::OnEnable() { m_ikAnimator->OnLookAtPass.Subscribe(this, &IKLookAt::OnLookAtPass); }

void IKLookAt::OnDisable() {
    if (!m_ikAnimator) return;
    m_ikAnimator->OnLookAtPass.Unsubscribe(this, &IKLookAt::OnLookAtPass);
    // After unsubscribing, no pass here would lower the weight again, so it is cleared now.
    m_ikAnimator->SetLookAtWeight(0);
}

void IKLookAt::OnStart() {
    if (!m_objectToLookAt && !m_lookAtPlayerInRange) SetEnabled(false);
    m_playerTransform = FindHead();
}

void IKLookAt::OnFrame() {
    if (!m_lookAtPlayerInRange) return;
    if (m_playerTransform) {
        BlendWeight(TrackPlayer());
    } else {
        m_playerTransform = FindHead();
    }
}

bool IKLookAt::TrackPlayer() {
    m_playerPosition = m_playerTransform->Position();
    m_headPivotTracker->LookAt(m_playerPosition);
    // Both limits are exclusive. With limits of 0.5 and 0.9, 45 degrees gives about 0.71 and
    // passes, while 90 degrees gives 0 and fails.
    const float facing = Dot(m_headPivotTrackerConstrained->Forward(), m_ikForward->Forward());
    return DistanceSquared(Owner().Position(), m_playerPosition) <= Square(m_playerLookAtRange) &&
           facing > m_yRotationLimitMin && facing < m_yRotationLimitMax;
}

void IKLookAt::BlendWeight(bool isLooking) {
    // A change of state restarts the blend from the weight reached so far, which avoids a jump. If
    // the player is lost at 0.4, the weight is 0.2 when the timer reaches 0.5.
    if (std::exchange(m_lookAtPlayerNow, isLooking) != isLooking) {
        m_prevLookAtWeight = m_lookAtWeight;
        m_lookAtTimer = 0;
    }
    m_lookAtTimer += Time::Delta() * m_lookRotationSpeed;
    m_lookAtWeight = Lerp(m_prevLookAtWeight, isLooking ? 1.0f : 0.0f, m_lookAtTimer);
}

void IKLookAt::OnLookAtPass() {
    const bool looksAtObject = m_objectToLookAt && !(m_lookAtPlayerNow && m_playerTransform);
    m_ikAnimator->SetLookAtWeight(looksAtObject ? 1 : m_lookAtWeight);
    m_ikAnimator->SetLookAtPosition(looksAtObject ? m_objectToLookAt->Position() : m_playerPosition);
}

}  // namespace orvex
