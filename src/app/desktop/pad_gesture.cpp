/*
 * Works the open pad with the mouse: one hand holds it up to be read and the other pokes it where
 * the cursor is. Each frame PadGesture::Apply replaces the poses that the plain controls set,
 * while MoveFingertip turns clicks into a timed sequence of moving over the point, pushing in,
 * dragging and pulling out. Clicks are read from the trigger, which is cleared afterwards, so that
 * order matters.
 */
#include "app/desktop/pad_gesture.h"

#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/rect_transform.h"
#include "multiplayer/pad/network_pad.h"
#include "multiplayer/pad/synced_pad_controller_local.h"
#include "player/rig/player.h"
#include "player/rig/wrist_pad.h"
#include "ui/pad/device/pad_reach.h"
#include "ui/touch/pad_drag_widgets.h"

namespace orvex {
namespace {

// A phase lasts for both, so that the smoothed hand and its contacts keep up at any frame rate.
constexpr float kPhaseSeconds = 0.05F;
constexpr int kPhaseFrames = 3;
constexpr float kArrowScrollSpeed = 600;  // Canvas units a second.

// Meets the line of sight with the screen's plane in the screen's own axes, where that plane is z
// = 0. With the eye at z = -0.5 and a sight of z = 1, the result is the eye plus half the sight.
Vec2 CursorOn(const TrackedPose& screen, const DesktopFrame& frame) {
    const Quat toScreen = glm::conjugate(screen.rotation);
    const Vec3 eye = toScreen * (frame.state.head.position - screen.position);
    const Vec3 sight = toScreen * frame.cursorDirection;
    return eye - sight * (eye.z / sight.z);
}

/// The list on the pad that the cursor is on, if any.
Ref<PadUIScrollRect> ListUnderCursor(const DesktopFrame& frame) {
    const Object& space = *Player::Instance->TrackingSpace();
    const Vec3 eye = space.TransformPoint(frame.state.head.position);
    const Vec3 sight = space.TransformDirection(frame.cursorDirection);
    for (const Ref<PadUIScrollRect>& list : FindComponents<PadUIScrollRect>()) {
        const Ref<RectTransform> rectangle = list->GetComponent<RectTransform>();
        if (!rectangle || !list->IsActiveAndEnabled()) continue;
        const Vec3 from = rectangle->Owner().InverseTransformPoint(eye);
        const Vec3 along = rectangle->Owner().InverseTransformVector(sight);
        // A sight parallel to the list never meets its plane, and the division below would have no
        // answer.
        if (along.z == 0) continue;
        const Vec3 met = from - along * (from.z / along.z);
        if (rectangle->LocalRect().Contains(Vec2(met))) return list;
    }
    return nullptr;
}

/// Over a list of the open pad, ↑ and ↓ scroll it instead of moving the player.
void ScrollByArrows(const DesktopFrame& frame) {
    const DesktopInput::Keyboard& keys = frame.input.Keys();
    const float push =
        static_cast<float>(keys.HeldOrDown(Key::UpArrow)) - static_cast<float>(keys.HeldOrDown(Key::DownArrow));
    // Both arrows together cancel out and count as none.
    if (push == 0) return;
    const Ref<PadUIScrollRect> list = ListUnderCursor(frame);
    if (!list) return;
    Vec2& stick = frame.state.controllers[ControllerSide::Right].stick;
    // Clears the up and down that the plain controls gave this stick. With a sideways arrow also
    // held they had shortened x to about 0.71, so its sign restores the full push.
    stick = Vec2(glm::sign(stick.x), 0);
    // Down goes further down a list, and further along one that runs across.
    const bool isVertical = list->m_scrollRect && list->m_scrollRect->IsVertical();
    // The product is this frame's share: 600 units a second over 1/60 s is 10 units.
    list->ApplyScrollSpeed((isVertical ? push : -push) * kArrowScrollSpeed * frame.delta, true);
}

}  // namespace

// Doubles as the test for an open pad: null means that no hand is poking one. The player's own pad
// is asked first.
Ref<IHand> PokingHand() {
    if (Player::Instance && Player::Instance->m_pad) {
        if (Ref<IHand> hand = Player::Instance->m_pad->InteractionHand()) return hand;
    }
    // In a session the player's own networked pad is the one that opens.
    for (const Ref<SyncedPadControllerLocal>& pad : FindComponents<SyncedPadControllerLocal>()) {
        if (!pad->Pad() || !pad->Pad()->IsOpen()) continue;
        if (Ref<IHand> hand = pad->InteractionHand()) return hand;
    }
    return nullptr;
}

void PadGesture::Apply(const DesktopFrame& frame) {
    // Added to what is there, so that Escape still works as the menu button.
    frame.state.controllers[ControllerSide::Left].menu |= frame.input.Keys().Down(Key::P);

    PerSide<std::optional<TrackedPose>> wanted;
    if (const Ref<IHand> poking = PokingHand()) {
        const ControllerSide side = poking->Side() == HandSide::Left ? ControllerSide::Left : ControllerSide::Right;
        const TrackedPose screen = PadReadingPose(*poking->OtherHand(), frame.state.head);
        wanted[OtherSide(side)] = HandPoseHoldingPad(*poking->OtherHand(), screen);
        // Must come before the triggers are cleared below, as MoveFingertip reads the active
        // hand's trigger to see a press.
        wanted[side] = HandPosePokingPad(*poking, screen, MoveFingertip(frame, CursorOn(screen, frame)));
        // Letting go of the trigger would drop the pad.
        for (const ControllerSide each : kControllerSides) frame.state.controllers[each].trigger = 0;
        ScrollByArrows(frame);
    } else {
        // A click left over from a closed pad must not poke the next one. The phase's time and
        // frame count may stay stale, since hovering ignores them and entering a phase zeroes
        // them.
        m_phase = Phase::Hovering;
        m_queuedPoke.reset();
    }
    for (const ControllerSide side : kControllerSides) {
        m_blends[side].Apply(frame.state.controllers[side].pose, wanted[side], frame.delta);
    }
}

Vec3 PadGesture::MoveFingertip(const DesktopFrame& frame, Vec2 cursor) {
    const bool isPressed = frame.state.controllers[frame.hand].trigger > 0;
    // Keeps one click while an earlier poke runs its course; a further click replaces it. A click
    // with Alt held turns the head and leaves the trigger at 0, so it does not poke.
    if (isPressed && frame.input.MouseButtons().Down(MouseButton::Left)) m_queuedPoke = cursor;
    m_phaseTime += frame.delta;
    // The slower of the two measures decides. At 0.1 s a frame a phase takes three frames, though
    // the time is up after one; at 0.01 s it takes about five. The cap makes the comparisons with
    // 1 exact.
    const float progress =
        std::min({m_phaseTime / kPhaseSeconds, static_cast<float>(++m_phaseFrames) / kPhaseFrames, 1.0F});
    const auto enterIf = [this](bool isDue, Phase next) {
        if (!isDue) return;
        m_phase = next;
        m_phaseTime = 0;
        m_phaseFrames = 0;
    };

    float depth = 0;  // From 0, hovering, to 1.
    switch (m_phase) {
        case Phase::Hovering:
            // Without a click the finger follows the cursor sideways alone. The tip has to take
            // the queued point before the next line empties the queue.
            m_tip = m_queuedPoke.value_or(Vec2(cursor.x, kPadFingerRest));
            enterIf(std::exchange(m_queuedPoke, std::nullopt).has_value(), Phase::Reaching);
            break;
        case Phase::Reaching: enterIf(progress == 1, Phase::Aiming); break;
        case Phase::Aiming: enterIf(progress == 1, Phase::Entering); break;
        case Phase::Entering:
            depth = progress;
            enterIf(progress == 1, Phase::Dragging);
            break;
        case Phase::Dragging:
            depth = 1;
            // The tip stays where it was pressed for one whole phase, then follows the cursor
            // while the button is held. A new click stops that, so the finger does not slide to
            // the new point while still in the pad.
            if (isPressed && !m_queuedPoke && progress == 1) m_tip = cursor;
            // Even a click released at once stays in for a whole phase. A queued click forces the
            // finger out first, so two quick clicks make two separate pokes.
            enterIf(progress == 1 && (!isPressed || m_queuedPoke), Phase::Leaving);
            break;
        case Phase::Leaving:
            // The tip is not moved here, so the finger comes straight out of the point where it
            // stopped.
            depth = 1 - progress;
            enterIf(progress == 1, Phase::Settling);
            break;
        case Phase::Settling: enterIf(progress == 1, Phase::Hovering); break;
    }
    return {m_tip, Lerp(kPadHoverDepth, kPadPokeDepth, depth)};
}

}  // namespace orvex
