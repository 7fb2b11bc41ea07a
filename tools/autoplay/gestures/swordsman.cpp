/*
 * Steers one or two held blades through flying fruit, frame by frame. Each step lets an arm
 * without a stroke plan one, moves both arms, and then runs a single frame of the game. Planning
 * predicts where fruit will be in the middle of a cut, builds candidate strokes through those
 * points, and keeps the one with the best value. The fruit that a begun stroke should hit are
 * noted as its arm's targets, so that the other arm leaves them alone. Moving turns the frame
 * count of the stroke into a hand pose, and drops the stroke when it is over.
 */
#include "autoplay/gestures/swordsman.h"

#include <algorithm>

#include "game/waves/wave_manager.h"
#include "gameplay/fruit/fruit.h"
#include "gameplay/fruit/fruit_config.h"
#include "gameplay/fruit/fruit_manager.h"
#include "gameplay/fruit/fruit_physics.h"
#include "gameplay/weapons/blade/blade.h"

namespace orvex::autoplay {
namespace {

constexpr int kWindUpFrames = 4;
constexpr int kCutFrames = 5;
/// A held blade trails the hand, and must have settled before a cut whose direction counts.
constexpr int kSettlingFrames = 5;
/// From the decision to the middle of the cut.
constexpr float kLeadTime = (kWindUpFrames + kCutFrames / 2.0f + 1) * GameRun::kFrameTime;

// Metres.
constexpr float kReach = 1.35f;  ///< From the shoulder.
constexpr float kGripToSweetSpot = 0.5f;
constexpr float kLowestCut = 0.5f;  ///< Above the floor.
constexpr float kHitMargin = 0.1f;
constexpr float kSafeMargin = 0.33f;
constexpr float kComboHalfLength = 0.6f;

/// Metres a second. It lets fruit rise until they slow down, which is when they gather.
constexpr float kSlowRise = 1;

bool IsInPlay(const Fruit& fruit) { return !fruit.IsSliced() && !fruit.IsSkewered() && fruit.Owner().IsActive(); }

Vec3 VelocityOf(const Fruit& fruit) { return fruit.SliceableObject()->Velocity() * Time::Scale(); }

float LeadTime(int heldFrames) { return kLeadTime + static_cast<float>(heldFrames) * GameRun::kFrameTime; }

Vec3 Predict(const Fruit& fruit, float seconds = kLeadTime) {
    return fruit.Owner().Position() + VelocityOf(fruit) * seconds;
}

bool HoldsBlade(HandSide side) { return HeldBy(side) && HeldBy(side)->GetComponent<Blade>(); }

}  // namespace

Swordsman::Swordsman(GameRun& run) : wants([](const Fruit& fruit) { return !fruit.Config()->m_isBomb; }), m_run(run) {}

void Swordsman::Step() {
    for (Arm& arm : m_arms) {
        if (!HoldsBlade(arm.side)) {
            // A stroke must not outlive the blade, or its targets would stay reserved and it would
            // resume with the next blade.
            arm.stroke.reset();
            continue;
        }
        if (!arm.stroke) Plan(arm);
        Move(arm);
    }
    m_run.Step();
}

void Swordsman::FightUntil(std::string_view what, const std::function<bool()>& done, float seconds) {
    // `done` is asked before each step, so a condition that already holds passes even with no time
    // left.
    for (int frames = RoundToInt(seconds / GameRun::kFrameTime); !done(); Step())
        if (frames-- == 0) Require(false, fmt::format("{} within {} s", what, seconds));
}

void Swordsman::SwingAt(HandSide side, Vec3 target) {
    Require(HoldsBlade(side), "the hand holds a blade");
    Arm& arm = m_arms[side == HandSide::Right ? 0 : 1];
    // The cut runs across the body and slightly down: to the left with the right hand, to the
    // right with the left.
    Begin(arm, StrokeThrough(side, target, Facing(m_run) * Vec3(side == HandSide::Right ? -1 : 1, -0.4f, 0)));
    // Only this arm moves, and no new stroke is planned. The loop also ends if the blade leaves
    // the hand midway.
    for (; arm.stroke && HoldsBlade(side); m_run.Step()) Move(arm);
}

Vec3 Swordsman::Shoulder(HandSide side) const {
    return HeadPose(m_run).position + Facing(m_run) * Vec3(side == HandSide::Left ? -0.18f : 0.18f, -0.25f, 0);
}

Swordsman::Stroke Swordsman::StrokeThrough(HandSide side, Vec3 centre, Vec3 direction) const {
    direction = Normalized(direction);
    // The blade points from the shoulder to the centre, less whatever part lies along the cut, so
    // it stands square to the direction of travel.
    return {centre, direction, Normalized(ProjectOnPlane(centre - Shoulder(side), direction))};
}

bool Swordsman::IsTargeted(const Ref<Fruit>& fruit) const {
    return std::ranges::any_of(
        m_arms, [&](const Arm& arm) { return arm.stroke && std::ranges::count(arm.targets, fruit) > 0; });
}

int Swordsman::Worth(const Stroke& stroke, std::vector<Ref<Fruit>>* targets) const {
    // Distance from a point to the flat patch that the blade sweeps: `along` is limited to the
    // length of the cut, `out` to a stretch of blade on either side of the sweet spot.
    const auto distanceTo = [&](Vec3 point, float bladeBelow, float bladeAbove) {
        const Vec3 offset = point - stroke.centre;
        const float along = Clamp(Dot(offset, stroke.direction), -stroke.halfLength, stroke.halfLength);
        const float out = Clamp(Dot(offset, stroke.bladeAxis), -bladeBelow, bladeAbove);
        return Length(offset - stroke.direction * along - stroke.bladeAxis * out);
    };
    int worth = 0;
    for (const Ref<Fruit>& fruit : FruitManager::Instance->LiveFruit()) {
        if (!fruit || !IsInPlay(*fruit)) continue;
        if (!wants(*fruit)) {
            // Unwanted fruit are tested now, at the lead time and at twice that, against a longer
            // stretch of blade and a wider margin than wanted ones. One near approach makes the
            // whole stroke worthless.
            for (const float time : {0.0f, kLeadTime, 2 * kLeadTime})
                if (distanceTo(Predict(*fruit, time), kGripToSweetSpot, 0.5f) < kSafeMargin) return 0;
        } else if (!IsTargeted(fruit) &&
                   distanceTo(Predict(*fruit, LeadTime(stroke.heldFrames)), 0.25f, 0.3f) < kHitMargin) {
            ++worth;
            if (targets) targets->push_back(fruit);
        }
    }
    return worth;
}

void Swordsman::Plan(Arm& arm) {
    if (!FruitManager::Instance) return;
    std::optional<Stroke> best;
    float bestValue = 0;
    for (const Ref<Fruit>& fruit : FruitManager::Instance->LiveFruit()) {
        if (!fruit || !IsInPlay(*fruit) || !wants(*fruit) || IsTargeted(fruit) || VelocityOf(*fruit).y > kSlowRise)
            continue;
        // A zero vector means that any direction will do. Otherwise the stroke is held for the
        // settling frames, and the prediction has to reach further ahead to match.
        const Vec3 required = Fruit::GetLocalSliceDirection(fruit->RequiredSliceDirection());
        const int heldFrames = required == Vec3(0) ? 0 : kSettlingFrames;
        const Vec3 at = Predict(*fruit, LeadTime(heldFrames));
        const float distance = Distance(at, Shoulder(arm.side));
        if (distance > kReach || at.y < Rig().Owner().Position().y + kLowestCut || !strikesAt(at)) continue;

        const auto consider = [&](const Stroke& stroke) {
            const int worth = Worth(stroke);
            // The number of fruit outweighs the effort. One fruit at 1 m with a half length of 0.3
            // gives 1 - 0.13 = 0.87; two fruit 0.8 m apart, centred on a line of half length 0.7,
            // give 2 - 0.17 = 1.83.
            const float value = static_cast<float>(worth) - 0.1f * (distance + stroke.halfLength);
            if (worth == 0 || value <= bestValue) return;
            best = stroke;
            bestValue = value;
        };
        if (required != Vec3(0)) {
            // Fruit with a required direction get this one candidate only, turned by the wave
            // manager's rotation; a sideways or combo stroke could cut them the wrong way.
            Stroke directed = StrokeThrough(arm.side, at, WaveManager::Instance->Owner().Rotation() * required);
            directed.heldFrames = heldFrames;
            consider(directed);
            continue;
        }
        for (const Vec3& direction : {Vec3(-1, 0, 0), Vec3(1, 0, 0), Vec3(0, -1, 0)})
            consider(StrokeThrough(arm.side, at, Facing(m_run) * direction));
        for (const Ref<Fruit>& other : FruitManager::Instance->LiveFruit()) {
            if (!other || other == fruit || !IsInPlay(*other) || Distance(Predict(*other), at) > 2 * kComboHalfLength)
                continue;
            // Centred between the two fruit, and lengthened by half their distance so that it
            // passes both with 0.3 m to spare at either end. An unwanted `other` needs no test
            // here, as `Worth` gives 0 for a stroke through it.
            Stroke through = StrokeThrough(arm.side, (at + Predict(*other)) / 2.0f, Predict(*other) - at);
            through.halfLength += Distance(Predict(*other), at) / 2;
            // The blade axis vanishes when the line between the fruit runs through the shoulder,
            // and then there is no edge to lead with.
            if (Length(through.bladeAxis) > 0) consider(through);
        }
    }
    if (best) Begin(arm, *best);
}

void Swordsman::Begin(Arm& arm, const Stroke& stroke) {
    // Cleared before `Worth` runs, as that skips fruit that are already targeted, this arm's own
    // among them.
    arm.targets.clear();
    if (FruitManager::Instance) Worth(stroke, &arm.targets);
    arm.stroke = stroke;
    arm.frame = 0;
    arm.start = HandPose(m_run, arm.side);
}

void Swordsman::Move(Arm& arm) {
    if (!arm.stroke) {
        // On guard: upright and drawn back, out of the fruit's way.
        const Quat facing = Facing(m_run);
        const Vec3 hip =
            HeadPose(m_run).position + facing * Vec3(arm.side == HandSide::Left ? -0.35f : 0.35f, -0.6f, 0.22f);
        return SetHandPose(m_run, arm.side, Blend(HandPose(m_run, arm.side), GripFor(arm.side, {hip, facing}), 0.35f));
    }
    const Stroke& stroke = *arm.stroke;
    // Stays at 0 through the wind-up and the hold, then grows by a fifth each frame. Without a
    // hold, frame 4 gives 0, frame 5 gives 0.2 and frame 9 gives 1; frame 10 ends the stroke. A
    // hold of 5 moves all of this 5 frames later.
    const float progress =
        static_cast<float>(std::max(++arm.frame - kWindUpFrames - stroke.heldFrames, 0)) / kCutFrames;
    const Vec3 sweetSpot = stroke.centre + stroke.direction * Lerp(-stroke.halfLength, stroke.halfLength, progress);
    const TrackedPose grip = GripFor(
        arm.side, {sweetSpot - stroke.bladeAxis * kGripToSweetSpot, LookRotation(stroke.direction, stroke.bladeAxis)});
    // Leads from where the hand was when the stroke began to the start of the cut, a quarter of
    // the way per frame.
    TrackedPose pose = Blend(arm.start, grip, static_cast<float>(arm.frame) / kWindUpFrames);
    // Drawn back, or the wind-up would cut the fruit against its arrow.
    if (stroke.heldFrames > 0 && arm.frame <= kWindUpFrames) pose.position -= stroke.bladeAxis * kGripToSweetSpot;
    SetHandPose(m_run, arm.side, pose);
    if (arm.frame > kWindUpFrames + stroke.heldFrames + kCutFrames) arm.stroke.reset();
}

}  // namespace orvex::autoplay
