/*
 * Turns the state of a held weapon, frame by frame, into hand poses and button presses that shoot.
 * In Archer, Step finds the hand with a weapon, the weapon's method poses the hands and works the
 * trigger, and Aim picks a target, turns towards it and says when to let fly; Step then runs the
 * frame. SessionArcher follows a fixed timetable and leaves running the frame to its caller. Both
 * count frames within a shot, so they must be called once for each frame.
 */
#include "autoplay/gestures/archer.h"

#include <algorithm>

#include "autoplay/gestures/arena.h"
#include "engine/physics/physics.h"
#include "game/spawning/simple_spawner.h"
#include "gameplay/fruit/fruit_manager.h"
#include "gameplay/weapons/bow/arrow.h"
#include "gameplay/weapons/bow/bow.h"
#include "gameplay/weapons/crossbow/crossbow.h"
#include "multiplayer/weapons/network_bow.h"

namespace orvex::autoplay {
namespace {

// With the bow, the trigger closes in frame 10 and the draw goes from 0 in frame 11 to 1 in frame
// 25.
constexpr int kNockFrames = 10;
constexpr int kDrawFrames = 14;
constexpr int kTriggerFrames = 3;
constexpr int kBoltFrames = 20;
constexpr float kArrowLift = 0.003f;

// Metres.
constexpr float kOverDraw = 0.015f;
constexpr float kNearest = 1.5f;
constexpr float kFarthest = 30;
constexpr float kLowest = 0.45f;  ///< Above the floor.
constexpr float kSafeMargin = 0.5f;

HandSide Other(HandSide side) { return side == HandSide::Left ? HandSide::Right : HandSide::Left; }

template <class Weapon>
Ref<Weapon> WeaponIn(HandSide side) {
    return HeldBy(side) ? HeldBy(side)->GetComponent<Weapon>() : nullptr;
}

bool IsInPlay(const Fruit& fruit) {
    return fruit.Owner().IsActive() && !fruit.IsSliced() && !fruit.IsSkewered() && !fruit.IsGrounded && !fruit.IsGone();
}

Vec3 Predict(const Fruit& fruit, float seconds) {
    // Passive fruit moves in a straight line in plain time, other fruit by its own time scale and
    // acceleration. With both multipliers at 1, an upward speed of 4 and an acceleration of -10,
    // it is 2 - 1.25 = 0.75 m higher after 0.5 s.
    const FruitPhysics& flight = *fruit.FruitPhysics();
    if (flight.IsPassive) return fruit.Owner().Position() + flight.Velocity * seconds;
    const float time = seconds * flight.DtMultiplier * flight.ExtraDtMultiplier();
    return fruit.Owner().Position() + flight.Velocity * time + flight.Acceleration * Square(time) / 2.0f;
}

/// Where the weapon is held: at arm's length, and low enough to see past.
Vec3 Grip(GameRun& run, HandSide side, Vec3 direction) {
    return HeadPose(run).position + direction * 0.62f +
           Facing(run) * Vec3(side == HandSide::Left ? -0.16f : 0.16f, -0.2f, 0);
}

}  // namespace

Archer::Archer(GameRun& run)
    : wants([](const Fruit& fruit) { return !fruit.Config()->m_isBomb; }),
      m_run(run),
      m_direction(Facing(run) * kForward),
      m_nerves(run.Options().seed) {}

void Archer::Step() {
    ++m_frame;
    // The right hand comes first, and one weapon is worked per frame. Without a weapon the frame
    // still runs, so the callers' limits can run out.
    for (const HandSide side : {HandSide::Right, HandSide::Left}) {
        const Ref<Bow> bow = WeaponIn<Bow>(side);
        const Ref<CrossBow> crossbow = WeaponIn<CrossBow>(side);
        if (!bow && !crossbow) continue;
        if (bow ? WorkBow(side, *bow) : WorkCrossbow(side, *crossbow)) m_frame = 0;
        break;
    }
    m_run.Step();
}

void Archer::FightUntil(std::string_view what, const std::function<bool()>& done, float seconds) {
    for (int frames = RoundToInt(seconds / GameRun::kFrameTime); !done(); Step())
        if (frames-- == 0) Require(false, fmt::format("{} within {} s", what, seconds));
    Rest();
}

void Archer::ShootAt(Vec3 target) {
    m_point = target;
    // Aim clears m_point when it shoots, which ends this loop. The limit leaves 399 frames, about
    // 5.5 s.
    for (int frames = 0; m_point; Step()) Require(++frames < 400, "the archer gets a shot off");
    m_run.Wait(m_lastFlightTime + 0.1f);
    Rest();
}

void Archer::Rest() {
    for (const HandSide side : kHands) {
        const Ref<Bow> bow = WeaponIn<Bow>(side);
        if (bow && bow->IsPulling()) {
            // The string hand returns to the string's rest point before the trigger opens, so that
            // letting go has no draw behind it. The frame run after the release comes before the
            // hands are lowered for the same reason.
            MoveHand(m_run, Other(side), {bow->StringStart().Position(), bow->Owner().Rotation()}, 0.06f);
            m_run.Step(6);
        }
    }
    for (const HandSide side : kHands) SetButton(m_run, side, ControllerButton::Trigger, false);
    m_run.Step();
    for (const HandSide side : kHands) SetHandPose(m_run, side, RestPose(m_run, side));
    m_frame = 0;
    m_aimedFor = 0;
}

bool Archer::WorkBow(HandSide side, const Bow& bow) {
    const HandSide stringSide = Other(side);
    const Object& grip = bow.Owner();
    const float rest = Distance(grip.Position(), bow.StringStart().Position());
    const float full = Distance(grip.Position(), bow.StringEnd().Position()) + kOverDraw;
    // A bow that is not pulling by frame 13, three frames after the trigger closed, begins again.
    // Frame 1 also opens the trigger.
    if (m_frame > kNockFrames + 2 && !bow.IsPulling()) m_frame = 1;  // The string has slipped.
    const float draw = Lerp(rest, full, static_cast<float>(m_frame - kNockFrames - 1) / kDrawFrames);

    const Vec3 nock = grip.TransformPoint({-0.015f, 0.06f, -draw});
    const bool looses = Aim({nock, bow.ArrowTemplate()->m_speed, kArrowLift}, bow.IsPulling() && bow.PullValue() >= 1);

    const TrackedPose pose{Grip(m_run, side, m_direction), LookRotation(m_direction)};
    SetHandPose(m_run, side, bow.IsPulling() ? pose : GripFor(side, pose));
    // Draw lengths are measured from the grip, so while the string is pulled the grip's offset
    // from the hand is added to the hand's new position.
    const Vec3 origin =
        bow.IsPulling() ? pose.position + grip.Position() - Rig().HandOn(side)->Transform().Position() : pose.position;
    SetHandPose(m_run, stringSide, {origin - m_direction * draw, pose.rotation});
    // Opening the trigger is the shot. Step then sets the count to 0, which keeps it open until
    // frame 10.
    SetButton(m_run, stringSide, ControllerButton::Trigger, m_frame >= kNockFrames && !looses);
    return looses;
}

bool Archer::WorkCrossbow(HandSide side, const CrossBow& crossbow) {
    const bool fires = Aim({crossbow.Muzzle().Position(), crossbow.BoltSpeed(), kArrowLift},
                           m_frame > kBoltFrames && crossbow.CurrentAmmo() > 0);
    const bool reloads = crossbow.CurrentAmmo() == 0 && m_frame > kTriggerFrames;
    const Quat rotation = reloads ? Facing(m_run) * AngleAxis(85, kRight) : LookRotation(m_direction);
    SetHandPose(m_run, side, GripFor(side, {Grip(m_run, side, m_direction), rotation}));
    // Nothing is set in frames 1 and 2 after a shot, so the trigger stays down until frame 3
    // releases it. An empty crossbow is tipped for its reload from frame 4 on.
    if (fires || m_frame >= kTriggerFrames) SetButton(m_run, side, ControllerButton::Trigger, fires);
    return fires;
}

bool Archer::Aim(const Launch& launch, bool isReady) {
    if (!m_point) ChooseTarget(launch);
    if (!m_point && !m_target) return false;

    const Shot shot = m_point ? ShotAt(launch, [&](float) { return *m_point; }) : ShotAt(launch, *m_target);
    // The aim turns by at most 5 degrees a frame, so 45 degrees take nine. The stray is part of
    // the goal here and in the check below; without it there, a stray above 0.2 degrees would
    // never count as on target.
    m_direction = RotateTowards(LookRotation(m_direction), LookRotation(shot.direction) * m_stray, 5) * kForward;
    const bool isOnTarget = Angle(m_direction, LookRotation(shot.direction) * m_stray * kForward) < 0.2f;
    // A frame that is not ready or not on target restarts the hold. The default 0.12 s takes nine
    // good frames in a row, as eight make 0.111 s.
    m_aimedFor = isReady && isOnTarget ? m_aimedFor + GameRun::kFrameTime : 0;
    if (m_aimedFor < aimTime || (!m_point && !IsClear(launch, shot))) return false;

    m_lastFlightTime = shot.seconds;
    // Until 0.15 s after the expected hit, this entry keeps a second shot from going to the same
    // fruit. It needs m_target, which is cleared below.
    if (!m_point) m_awaited.emplace_back(m_target->SpawnId, Time::Now() + shot.seconds + 0.15f);
    // Drawn for the next shot, so a change of unsteadiness shows one shot late.
    const Vec2 stray = m_nerves.InsideCircle() * unsteadiness;
    m_stray = FromEuler(stray.x, stray.y, 0);
    m_point.reset();
    m_target = nullptr;
    m_aimedFor = 0;
    return true;
}

void Archer::ChooseTarget(const Launch& launch) {
    std::erase_if(m_awaited, [](const auto& awaited) { return awaited.second < Time::Now(); });
    // A target that still qualifies is kept, so the aim does not swing between fruit of similar
    // urgency.
    if (IsWorthAShot(m_target, launch) || !FruitManager::Instance) return;
    m_target = nullptr;
    m_aimedFor = 0;
    float bestUrgency = -kInfinity;
    for (const Ref<Fruit>& fruit : FruitManager::Instance->LiveFruit()) {
        if (!IsWorthAShot(fruit, launch) || Predict(*fruit, 0.5f).y < Rig().Owner().Position().y + kLowest) continue;
        // The highest sum wins, and fruit in flight gets a lead of 10: at a lifetime of 1 s it
        // scores 11 and beats passive fruit at 6 s.
        const float urgency = fruit->Lifetime() + (fruit->FruitPhysics()->IsPassive ? 0.0f : 10.0f);
        if (urgency <= bestUrgency) continue;
        bestUrgency = urgency;
        m_target = fruit;
    }
}

bool Archer::IsWorthAShot(const Ref<Fruit>& fruit, const Launch& launch) const {
    if (!fruit || !IsInPlay(*fruit) || !wants(*fruit)) return false;
    if (std::ranges::count(m_awaited, fruit->SpawnId, &std::pair<int, float>::first) > 0) return false;
    const Vec3 at = Predict(*fruit, 0.2f);
    const Vec3 way = at - HeadPose(m_run).position;
    if (Length(way) < kNearest || Length(way) > kFarthest || Dot(way, Facing(m_run) * kForward) < 0) return false;
    if (at.y < Rig().Owner().Position().y + kLowest) return false;
    const bool isRising = fruit->FruitPhysics()->IsPassive && fruit->Lifetime() < 0.4f;
    // The check for a clear line goes through all live fruit, so it comes after the cheaper tests.
    return !isRising && IsClear(launch, ShotAt(launch, *fruit));
}

bool Archer::IsClear(const Launch& launch, const Shot& shot) const {
    return std::ranges::none_of(FruitManager::Instance->LiveFruit(), [&](const Ref<Fruit>& fruit) {
        if (!fruit || !IsInPlay(*fruit) || wants(*fruit)) return false;
        // Unwanted fruit is placed where it will be once the arrow has covered the distance to it:
        // 20 m at 40 m/s means 0.5 s ahead. Fruit beyond the target blocks the shot too.
        const Vec3 way = Predict(*fruit, Distance(fruit->Owner().Position(), launch.from) / launch.speed) - launch.from;
        return Dot(way, shot.direction) > 0 && Length(ProjectOnPlane(way, shot.direction)) < kSafeMargin;
    });
}

Archer::Shot Archer::ShotAt(const Launch& launch, const std::function<Vec3(float)>& positionAfter) {
    const float gravity = Length(Physics::Gravity());
    Shot shot{kForward};
    // Lead and flight time depend on each other, so each round uses the time from the one before.
    // The first has 0 s and points straight at the target; if that is 20 m away at 40 m/s, the
    // second allows for 0.5 s of movement and fall.
    for (int round = 0; round < 3; ++round) {
        const float level = 1 - std::abs(shot.direction.y);
        // Lift counts most for a level shot and is capped at gravity, so the fall is never
        // negative. At 40 m/s and a lift of 0.003, a level shot has 1600 * 0.003 = 4.8 taken off
        // gravity.
        const float fall = gravity - std::min(gravity, Square(launch.speed) * launch.lift * level);
        const Vec3 way = positionAfter(shot.seconds) - launch.from + kUp * fall * Square(shot.seconds) / 2.0f;
        shot = {Normalized(way), Length(way) / launch.speed};
    }
    return shot;
}

Archer::Shot Archer::ShotAt(const Launch& launch, const Fruit& fruit) {
    // The hands lag behind the device, and a shot leaves in the frame after it is loosed.
    constexpr float kDelay = 2 * GameRun::kFrameTime;
    return ShotAt(launch, [&](float seconds) { return Predict(fruit, seconds + kDelay); });
}

void ShootStartFruit(GameRun& run) {
    const SimpleSpawner& spawner = Nearest<SimpleSpawner>("StartFruit");
    run.WaitUntil("the start fruit is there",
                  [&] { return spawner.CurrentFruit() && !spawner.CurrentFruit()->IsSliced(); });
    // The position is read once and aimed at as a fixed point, which skips the check for unwanted
    // fruit in the way.
    Archer(run).ShootAt(spawner.CurrentFruit()->Owner().Position());
    run.Screenshot("start");
    WaitForPlayToBegin(run);
}

// The string of a session's bow, frame by frame: to its rest point, pressed, drawn, held, let go, lowered.
namespace {
constexpr int kSessionNockFrames = 8;
constexpr int kSessionDrawFrames = 14;
constexpr int kSessionHoldFrames = 8;
constexpr int kSessionFollowFrames = 8;  ///< The string hand stays on the line of the shot after letting go.
// Counted from the release, as the follow frames are, so the hand is lowered for the last three
// frames of a shot.
constexpr int kSessionRestFrames = 10;
constexpr float kSessionOverDraw = 0.03f;  ///< Metres past the full draw, which the bow clamps.
}  // namespace

// Apart from the play's own draws on the seed.
SessionArcher::SessionArcher(GameRun& run) : m_run(run), m_nerves(run.Options().seed + 7) {}

Vec3 SessionArcher::Ballistic(Vec3 from, Vec3 target, float speed) {
    const float gravity = Length(Physics::Gravity());
    Vec3 way = target - from;
    // Full gravity applies here, without lift, and the target is taken to stand still. For 20 m at
    // 40 m/s, 0.5 s of fall raises the aim by about 1.23 m.
    for (int round = 0; round < 3; ++round) {
        const float seconds = Length(way) / speed;
        way = target - from + kUp * gravity * Square(seconds) / 2.0f;
    }
    return Normalized(way);
}

bool SessionArcher::Aim(const NetworkBow& bow, HandSide bowSide, Vec3 target) {
    const HandSide stringSide = Other(bowSide);
    const Object& grip = bow.Owner();
    const Object& start = bow.StringStart();
    const Vec3 direction = m_stray * Ballistic(grip.Position(), target, bow.Config().m_arrowSpeed);
    const TrackedPose held{Grip(m_run, bowSide, direction), LookRotation(direction)};
    SetHandPose(m_run, bowSide, held);
    SetButton(m_run, bowSide, ControllerButton::Grip, true);

    const int drawn = m_frame - kSessionNockFrames;
    // The bow has six frames from the closing of the trigger to report its pull. From 22 on, a
    // string that is not pulled is the shot itself and no slip.
    if (drawn > 4 && !bow.IsPulling.Get() && drawn < kSessionDrawFrames + kSessionHoldFrames) m_frame = 0;  // Slipped.
    ++m_frame;
    const float rest = Distance(grip.Position(), start.Position());
    const float full = rest + bow.CurrentPullDistance() + kSessionOverDraw;
    const float draw = Lerp(rest, full, std::clamp(static_cast<float>(drawn) / kSessionDrawFrames, 0.0f, 1.0f));
    // True in one frame, when `drawn` is 22, which is also the first with the trigger open again.
    const bool looses = drawn == kSessionDrawFrames + kSessionHoldFrames;
    // The trigger closes in the last of these eight frames, while the hand is still at the
    // string's rest point.
    if (m_frame <= kSessionNockFrames) {
        SetHandPose(m_run, stringSide, {start.Position(), held.rotation});
    } else if (drawn < kSessionDrawFrames + kSessionHoldFrames + kSessionFollowFrames) {
        // The bow looses in the tick that sees the string let go, aimed away from where the string hand is then.
        SetHandPose(m_run, stringSide, {grip.Position() - direction * draw, held.rotation});
    } else {
        SetHandPose(m_run, stringSide, RestPose(m_run, stringSide));
    }
    SetButton(m_run, stringSide, ControllerButton::Trigger,
              m_frame >= kSessionNockFrames && drawn < kSessionDrawFrames + kSessionHoldFrames);
    if (looses) {
        ++m_shots;
        const Vec2 stray = m_nerves.InsideCircle() * unsteadiness;
        m_stray = FromEuler(stray.x, stray.y, 0);
    }
    if (drawn >= kSessionDrawFrames + kSessionHoldFrames + kSessionRestFrames) m_frame = 0;
    return looses;
}

void SessionArcher::Rest(HandSide bowSide) {
    const HandSide stringSide = Other(bowSide);
    // This sets the button and the pose but runs no frame, so they take effect with the caller's
    // next step.
    SetButton(m_run, stringSide, ControllerButton::Trigger, false);
    SetHandPose(m_run, stringSide, RestPose(m_run, stringSide));
    m_frame = 0;
}

}  // namespace orvex::autoplay
