#pragma once

#include <array>
#include <functional>
#include <optional>

#include "autoplay/gestures/body.h"

namespace orvex {
class Fruit;
}

namespace orvex::autoplay {

/// Cuts fruit with whichever hands hold a blade. It goes for combos, follows a required direction, and keeps away from
/// what it does not want.
class Swordsman {
public:
    explicit Swordsman(GameRun& run);

    /// Moves the blades for one frame, and runs that frame.
    void Step();
    /// Fails the play unless `done` comes true within `seconds`.
    void FightUntil(std::string_view what, const std::function<bool()>& done, float seconds);
    /// One stroke through a point, with a hand that holds a blade.
    void SwingAt(HandSide side, Vec3 target);

    /// At first, all but bombs.
    std::function<bool(const Fruit&)> wants;
    /// Whether it strikes at a fruit that will be at that place. At first, wherever it can reach.
    std::function<bool(Vec3)> strikesAt = [](Vec3) { return true; };

private:
    /// A straight, edge-first cut through `centre`.
    struct Stroke {
        Vec3 centre;
        Vec3 direction;
        Vec3 bladeAxis;
        float halfLength = 0.3f;
        int heldFrames = 0;  ///< Between the wind-up and the cut.
    };

    struct Arm {
        HandSide side;
        std::optional<Stroke> stroke;
        int frame = 0;
        TrackedPose start;
        std::vector<Ref<Fruit>> targets;
    };

    Vec3 Shoulder(HandSide side) const;
    Stroke StrokeThrough(HandSide side, Vec3 centre, Vec3 direction) const;
    void Plan(Arm& arm);
    /// How many wanted fruit it would cut; 0 if it comes near one that is not wanted.
    int Worth(const Stroke& stroke, std::vector<Ref<Fruit>>* targets = nullptr) const;
    bool IsTargeted(const Ref<Fruit>& fruit) const;
    void Begin(Arm& arm, const Stroke& stroke);
    void Move(Arm& arm);

    GameRun& m_run;
    std::array<Arm, 2> m_arms{Arm{HandSide::Right}, Arm{HandSide::Left}};
};

}  // namespace orvex::autoplay
