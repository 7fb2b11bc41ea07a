#pragma once

#include <array>
#include <string>

#include "engine/math/quaternion.h"

namespace engine {

enum class ControllerSide { Left, Right };

inline constexpr std::array kControllerSides{ControllerSide::Left, ControllerSide::Right};

constexpr ControllerSide OtherSide(ControllerSide side) {
    return side == ControllerSide::Left ? ControllerSide::Right : ControllerSide::Left;
}

/// One value for each hand.
template <class T>
struct PerSide {
    T left{};
    T right{};

    T& operator[](ControllerSide side) { return side == ControllerSide::Left ? left : right; }
    const T& operator[](ControllerSide side) const { return side == ControllerSide::Left ? left : right; }
};

/// In tracking space: the game's axes, with the origin on the floor.
struct TrackedPose {
    Vec3 position;
    Quat rotation;
};

/// What a back end reports of one controller.
struct ControllerState {
    bool connected = true;
    TrackedPose pose;  ///< Of the hand that holds it.
    /// Where it points, within `pose`: rays start there and run along its forward. Left alone, it points with the hand.
    TrackedPose aim;
    float trigger = 0;  ///< 0 to 1.
    float grip = 0;     ///< 0 to 1.
    Vec2 stick{0};      ///< -1 to 1; right and forward are positive.
    bool stickClick = false;
    bool lowerFace = false;
    bool upperFace = false;
    bool menu = false;
    bool touchesLowerFace = false;
    bool touchesUpperFace = false;
    bool touchesStick = false;
    bool touchesThumbRest = false;
};

/// The numbers are the ones that headset runtimes report.
enum class HeadsetType {
    Unknown = 0,
    Quest = 8,
    Quest2 = 9,
    QuestPro = 10,
    Quest3 = 11,
    RiftDK1 = 4096,
    RiftDK2 = 4097,
    RiftCV1 = 4098,
    RiftCB = 4099,
    RiftS = 4100,
    LinkQuest = 4101,
    LinkQuest2 = 4102,
    LinkQuestPro = 4103,
    LinkQuest3 = 4104,
};

/// What a back end reports of the whole device. At first: somebody standing at the origin, hands at the hips.
struct HeadsetState {
    std::string name;  ///< The runtime's own name for the device.
    HeadsetType type = HeadsetType::Unknown;
    bool headTracked = true;
    TrackedPose head{.position = {0, 1.65f, 0}};
    PerSide<ControllerState> controllers{{.pose = {.position = {-0.25f, 1.1f, 0.3f}}},
                                         {.pose = {.position = {0.25f, 1.1f, 0.3f}}}};
    bool mounted = true;
    bool focused = true;
    bool suspended = false;  ///< In the background; components hear of it through `OnApplicationPause`.
    bool supportsFoveation = false;
    float refreshRate = 72;  ///< Hz.
    int recentreCount = 0;
    /// Seconds on the back end's own clock, at which this state holds. It keeps pace with real time, however short a
    /// frame the game counts after a stall, so that it tells how long a button was really held.
    double time = 0;
};

/// Both from 0 to 1.
struct ControllerVibration {
    float frequency = 0;
    float amplitude = 0;
};

enum class SuggestedPerformance { PowerSaving, SustainedLow, SustainedHigh };
enum class FoveationLevel { Off, Low, Medium, High };

/// What the game suggests to the runtime. A back end that can do nothing with one leaves it as a plain value.
struct HeadsetHints {
    SuggestedPerformance cpu = SuggestedPerformance::SustainedLow;
    SuggestedPerformance gpu = SuggestedPerformance::SustainedLow;
    FoveationLevel foveation = FoveationLevel::Off;
    float eyeTextureScale = 1;

    bool operator==(const HeadsetHints&) const = default;
};

/// What stands behind the `Headset`: a real device, the desktop or a script.
class HeadsetBackend {
public:
    virtual ~HeadsetBackend() = default;

    /// Called once at the start of each frame, after the keyboard and the mouse have been read.
    virtual void Poll(float unscaledDelta) = 0;
    virtual const HeadsetState& State() const = 0;
    /// Runs until the next call for that side.
    virtual void Vibrate(ControllerSide, ControllerVibration) {}
    /// Called with the first poll and whenever a hint has changed.
    virtual void Apply(const HeadsetHints&) {}
};

}  // namespace engine
