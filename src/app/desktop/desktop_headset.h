#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "app/desktop/desktop_gesture.h"

namespace orvex {

/// How the desktop's clock runs: with the frames, as a script wants it, or with real time, which a frame after a stall
/// counts only in part.
enum class DesktopClock { Frames, Real };

/// Stands in for a headset: the mouse and the keyboard move a head and two controllers. One hand follows the cursor
/// and the other waits at the player's side, holding on to what it held.
class DesktopHeadset : public engine::HeadsetBackend {
public:
    explicit DesktopHeadset(DesktopClock clock = DesktopClock::Frames);

    void AddGesture(std::unique_ptr<DesktopGesture> gesture) { m_gestures.push_back(std::move(gesture)); }
    /// The plain controls, then the gestures'.
    std::vector<KeyHelpLine> Help() const;

    engine::ControllerSide ActiveHand() const { return m_hand; }

private:
    void Poll(float unscaledDelta) override;
    const engine::HeadsetState& State() const override { return m_state; }

    void MoveHead(const engine::DesktopInput& input, float delta);
    void MoveHands(const engine::DesktopInput& input, engine::Vec3 cursorDirection, float delta);
    void WorkTriggerAndGrip(const engine::DesktopInput& input);
    void WorkThumbs(const engine::DesktopInput& input);
    engine::Vec3 CursorDirection(const engine::DesktopInput& input) const;
    /// `reach` is in metres along the cursor's line.
    engine::TrackedPose PointingPose(engine::ControllerSide side, engine::Vec3 cursorDirection, engine::Vec3 target,
                                     float reach) const;
    engine::TrackedPose RestingPose(engine::ControllerSide side, std::optional<engine::Vec3> screenPoint) const;

    engine::HeadsetState m_state{.name = "Desktop"};
    DesktopClock m_clock;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    std::vector<std::unique_ptr<DesktopGesture>> m_gestures;
    float m_fieldOfView = 70;  ///< The last camera's, in degrees.
    float m_yaw = 0;           ///< Degrees.
    float m_pitch = 0;         ///< Degrees, down positive.
    float m_eyeHeight;
    float m_reach = 0.5f;  ///< Metres along the cursor's line to the active hand.
    engine::ControllerSide m_hand = engine::ControllerSide::Right;
    engine::ControllerSide m_grippingHand =
        engine::ControllerSide::Right;      ///< The one that was active when the right button went down.
    engine::PerSide<float> m_raised{0, 1};  ///< 0 at the player's side, 1 at the cursor.
    engine::PerSide<float> m_aiming{0, 0};  ///< From 1 up to 2 it points at the cursor from where it waits.
    engine::PerSide<bool> m_gripKept;       ///< Closed without the mouse button.
    engine::PerSide<bool> m_heldWhileKept;  ///< In the last frame, something in a hand kept closed.
};

}  // namespace orvex
