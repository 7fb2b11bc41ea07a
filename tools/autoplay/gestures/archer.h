#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "autoplay/gestures/body.h"

namespace orvex {
class Bow;
class CrossBow;
class Fruit;
class NetworkBow;
}  // namespace orvex

namespace orvex::autoplay {

/// Shoots with the bow or the crossbow that a hand holds. It leads moving fruit, takes first what will be gone first,
/// and holds its fire while something that it does not want is in the way.
class Archer {
public:
    explicit Archer(GameRun& run);

    /// Moves the hands for one frame, and runs that frame.
    void Step();
    /// Fails the play unless `done` comes true within `seconds`. Afterwards the hands are at rest.
    void FightUntil(std::string_view what, const std::function<bool()>& done, float seconds);
    /// One shot at a point. Returns when it has had the time to get there.
    void ShootAt(Vec3 target);
    /// Lets the string down without a shot, and lowers the hands.
    void Rest();

    /// At first, all but bombs.
    std::function<bool(const Fruit&)> wants;
    /// Seconds that it holds a ready weapon on each target.
    float aimTime = 0.12f;
    /// Degrees by which a shot may stray.
    float unsteadiness = 0;

private:
    /// What is known of the weapon's shot.
    struct Launch {
        Vec3 from;
        float speed = 0;
        float lift = 0;  ///< Upward acceleration for each squared unit of speed.
    };

    struct Shot {
        Vec3 direction;
        float seconds = 0;
    };

    /// Whether it has shot.
    bool WorkBow(HandSide side, const Bow& bow);
    bool WorkCrossbow(HandSide side, const CrossBow& crossbow);
    /// Keeps `m_direction` on a target, and tells when to let fly.
    bool Aim(const Launch& launch, bool isReady);
    void ChooseTarget(const Launch& launch);
    bool IsWorthAShot(const Ref<Fruit>& fruit, const Launch& launch) const;
    bool IsClear(const Launch& launch, const Shot& shot) const;
    static Shot ShotAt(const Launch& launch, const std::function<Vec3(float)>& positionAfter);
    static Shot ShotAt(const Launch& launch, const Fruit& fruit);

    GameRun& m_run;
    std::optional<Vec3> m_point;  ///< In place of any fruit.
    Ref<Fruit> m_target;
    Vec3 m_direction;
    Quat m_stray;
    RandomSource m_nerves;
    float m_aimedFor = 0;
    float m_lastFlightTime = 0;
    int m_frame = 0;  ///< Since the last shot.
    /// Fruit with a shot on its way, by spawn id, and when that will have passed.
    std::vector<std::pair<int, float>> m_awaited;
};

/// With the weapon in hand; returns when play begins.
void ShootStartFruit(GameRun& run);

/// Shoots the bow of a session that one networked hand holds: the other hand takes the string at its rest point, draws
/// it to the full along the line of the shot, holds it there a moment and lets go. The bow hand keeps its grip.
class SessionArcher {
public:
    /// Its hands waver by the run's seed, so that every peer's archer sways in a way of its own.
    explicit SessionArcher(GameRun& run);

    /// Moves the hands for one frame towards a shot at `target`, without running that frame. True in the frame that
    /// lets go of a full draw.
    bool Aim(const NetworkBow& bow, HandSide bowSide, Vec3 target);
    /// Lets the string go without waiting for a full draw, and lowers the string hand.
    void Rest(HandSide bowSide);
    /// Arrows loosed so far.
    int Shots() const { return m_shots; }
    /// Degrees by which a shot may stray.
    float unsteadiness = 0;

private:
    /// The way to loose an arrow of `speed` from `from` so that it falls onto `target`.
    static Vec3 Ballistic(Vec3 from, Vec3 target, float speed);

    GameRun& m_run;
    int m_frame = 0;  ///< Since the last shot began.
    int m_shots = 0;
    Quat m_stray{1, 0, 0, 0};
    RandomSource m_nerves;
};

}  // namespace orvex::autoplay
