/*
 * Passes a fingertip's trigger contacts on to detectors and widgets of the UI layer, and samples
 * the fingertip's velocity while the wrist pad is held. The pad's events switch the sampling on
 * and off, and the physics step fills the history.
 */
#include "player/hands/ui_toucher.h"

#include "core/types/layers.h"
#include "engine/physics/collider.h"
#include "player/rig/player.h"
#include "player/rig/wrist_pad.h"

namespace orvex {
namespace {

template <class T>
Ref<T> OnUiLayer(const Collider& collider) {
    return collider.Owner().Layer() == Layers::Ui() ? collider.GetComponent<T>() : nullptr;
}

}  // namespace

DESCRIBE_TYPE(UIToucher) {}

void UIToucher::OnCreate() { m_hand = GetComponentInParent<IHand>(); }

Routine UIToucher::FollowPad() {
    while (!Player::Instance || !Player::Instance->m_pad) co_await NextFrame();

    IWristPad& pad = *Player::Instance->m_pad;
    // A pad that was grabbed during the wait has already raised its event, so sampling starts by
    // hand.
    if (pad.InteractionHand()) OnPadGrabbed();
    pad.m_onGrabbed.Subscribe(this, &UIToucher::OnPadGrabbed);
    pad.m_onReleaseDelayStarted.Subscribe(this, &UIToucher::OnPadReleased);
}

void UIToucher::OnPadGrabbed() {
    // Without a fresh starting point, the first velocity would span all the movement since
    // sampling last stopped.
    m_lastPosition = Owner().Position();
    m_velocityHistory.Reset();
    m_isSampling = true;
}

void UIToucher::OnPhysicsStep() {
    if (!m_isSampling) return;
    const Vec3 position = Owner().Position();
    // The second argument grows with the step's length: a step of 0.02 s passes 2.
    m_velocityHistory.Add((position - m_lastPosition) / Time::Delta(), Time::Delta() * 100);
    m_lastPosition = position;
}

void UIToucher::OnTriggerEnter(Collider& other) {
    if (const auto detector = OnUiLayer<IPokeDetector>(other)) detector->SetDetected(*m_hand, true);
    if (const auto widget = OnUiLayer<ITouchable>(other)) widget->TouchUI(*m_hand, false);
}

void UIToucher::OnTriggerStay(Collider& other) {
    if (const auto widget = OnUiLayer<ITouchable>(other)) widget->StayInUI(*m_hand);
}

void UIToucher::OnTriggerExit(Collider& other) {
    if (const auto detector = OnUiLayer<IPokeDetector>(other)) detector->SetDetected(*m_hand, false);
    if (const auto widget = OnUiLayer<ITouchable>(other)) widget->ReleaseUI(*m_hand);
}

}  // namespace orvex
