/*
 * Keeps a history of where hitboxes stood at recent ticks and answers ray and box queries against
 * it. A root gathers the hitboxes below it when it is created and registers itself when it is
 * spawned; Record then stores a frame of poses for each tick it is given and drops the oldest
 * beyond the configured count. On the server a query takes the player's view ticks from its input,
 * walks the frame of the first and gets each pose through PositionRotation. Elsewhere the frames
 * are not read: the registered roots are walked and their hitboxes tested where they stand now.
 */
#include "engine/net/lag_compensation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <functional>

#include "engine/net/network_object.h"
#include "engine/net/runner.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace engine::net {

DESCRIBE_TYPE(Hitbox) {
    FIELD(m_shape);
    FIELD(m_offset);
    FIELD(m_radius);
    FIELD(m_boxExtents);
}

DESCRIBE_TYPE(HitboxRoot) {}

HitboxRoot* Hitbox::Root() const { return m_root.Get(); }
// The offset turns with the owner: with the owner at (1, 0, 0), turned 90 degrees about y, an
// offset of (0, 0, 2) puts the centre at (3, 0, 0).
Vec3 Hitbox::Position() const { return Owner().Position() + Owner().Rotation() * m_offset; }
Quat Hitbox::Rotation() const { return Owner().Rotation(); }

void Hitbox::OnCreate() {
    // A link that the root has already made stands. One made here does not add the hitbox to the
    // root's list, which is what Record walks; the root's own OnCreate fills that.
    if (!m_root) m_root = GetComponentInParent<HitboxRoot>(Inactive::Include);
}

void HitboxRoot::OnCreate() {
    // The list is taken once, inactive hitboxes included, so that one switched on later is already
    // in it; IsLive decides at each tick whether it counts.
    m_hitboxes = GetComponentsInChildren<Hitbox>(Inactive::Include);
    for (std::size_t i = 0; i < m_hitboxes.size(); ++i) {
        m_hitboxes[i]->m_root = this;
        m_hitboxes[i]->m_index = static_cast<int>(i);
    }
}

void HitboxRoot::OnNetworkSpawned() { Runner().LagCompensation().Register(*this); }
// Frames already recorded keep the root's poses, so a server query of an earlier tick can still
// visit its hitboxes while their references resolve.
void HitboxRoot::OnNetworkDespawned(bool /*hasState*/) { Runner().LagCompensation().Unregister(*this); }

namespace {

// Shape, radius and extents are not stored: queries apply their present values to the past pose.
struct Pose {
    Ref<Hitbox> hitbox;
    Vec3 position{};
    Quat rotation{1, 0, 0, 0};
};

// Holds the hitboxes that were live at the tick. A missing pose is how a query learns that one was
// off.
struct Frame {
    Tick tick = 0;
    std::vector<Pose> poses;
};

/// The distance along a ray of unit direction to where it enters a sphere, or a negative number for none.
float RaySphere(Vec3 origin, Vec3 direction, Vec3 centre, float radius) {
    const Vec3 offset = origin - centre;
    // The distance s solves s*s + 2*b*s + c = 0, and b is negative when the ray heads towards the
    // centre. From 5 away with radius 1, b is -5, c is 24 and the discriminant 1, so the ray
    // enters at 5 - 1 = 4.
    const float b = glm::dot(offset, direction);
    const float c = glm::dot(offset, offset) - radius * radius;
    if (c <= 0) return 0;  // It starts inside.
    const float discriminant = b * b - c;
    // From outside, a positive b means that the sphere lies behind. A negative discriminant means
    // that the line passes it by, and has to be caught before the square root.
    if (b > 0 || discriminant < 0) return -1;
    return -b - std::sqrt(discriminant);
}

/// The same for an oriented box, with the normal where it enters.
float RayBox(Vec3 origin, Vec3 direction, Vec3 centre, Quat rotation, Vec3 extents, Vec3& normal) {
    // In the box's own frame its faces are square to the axes, so each axis can be clipped by
    // itself. Rotation keeps lengths, so the distances hold in the world too.
    const Quat inverse = glm::inverse(rotation);
    const Vec3 o = inverse * (origin - centre);
    const Vec3 d = inverse * direction;
    // A ray that starts inside keeps enter at 0 and axis at -1, and so reports distance 0 with a
    // zero normal.
    float enter = 0, leave = kInfinity;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // Nearly parallel to this pair of faces, where dividing would be meaningless: the ray
        // either runs outside them and misses, or this axis sets no limit.
        if (std::abs(d[i]) < 1e-8f) {
            if (std::abs(o[i]) > extents[i]) return -1;
            continue;
        }
        // With extent 1, origin -5 and direction 1 on this axis, the faces are met at 4 and 6. A
        // ray going the other way meets them in reverse, hence the swap.
        float a = (-extents[i] - o[i]) / d[i];
        float b = (extents[i] - o[i]) / d[i];
        if (a > b) std::swap(a, b);
        if (a > enter) {
            enter = a;
            axis = i;
        }
        leave = std::min(leave, b);
        // The ray leaves one pair of faces before it has entered another. This also drops a box
        // behind the origin, whose leave is negative while enter is at least 0.
        if (enter > leave) return -1;
    }
    Vec3 local{};
    if (axis >= 0) local[axis] = d[axis] > 0 ? -1.0f : 1.0f;
    normal = rotation * local;
    return enter;
}

Vec3 ClosestInBox(Vec3 point, Vec3 centre, Quat rotation, Vec3 extents) {
    // A point inside comes back as it is. For an unrotated box at zero with extents 1, (3, 0.5, 0)
    // becomes (1, 0.5, 0).
    const Vec3 local = glm::inverse(rotation) * (point - centre);
    return centre + rotation * glm::clamp(local, -extents, extents);
}

/// Whether two oriented boxes overlap, by the separating axis test.
bool BoxesOverlap(Vec3 ca, Quat ra, Vec3 ea, Vec3 cb, Quat rb, Vec3 eb) {
    const std::array<Vec3, 3> a{ra * Vec3(1, 0, 0), ra * Vec3(0, 1, 0), ra * Vec3(0, 0, 1)};
    const std::array<Vec3, 3> b{rb * Vec3(1, 0, 0), rb * Vec3(0, 1, 0), rb * Vec3(0, 0, 1)};
    const Vec3 t = cb - ca;
    const auto separated = [&](Vec3 axis) {
        // Parallel edges have a cross product near zero, which is no direction to test; the face
        // axes cover that case.
        if (glm::dot(axis, axis) < 1e-10f) return false;
        // Each sum is half the length of a box's shadow on the axis. The axis need not be
        // normalised, since both sides of the comparison scale with its length.
        float projectionA = 0, projectionB = 0;
        for (int i = 0; i < 3; ++i) {
            projectionA += ea[i] * std::abs(glm::dot(a[i], axis));
            projectionB += eb[i] * std::abs(glm::dot(b[i], axis));
        }
        return std::abs(glm::dot(t, axis)) > projectionA + projectionB;
    };
    // The candidates are the three face normals of each box and the nine cross products of their
    // edges. One that separates is proof enough; boxes that just touch count as overlapping.
    for (int i = 0; i < 3; ++i) {
        if (separated(a[i]) || separated(b[i])) return false;
        for (int j = 0; j < 3; ++j) {
            if (separated(glm::cross(a[i], b[j]))) return false;
        }
    }
    return true;
}

}  // namespace

// Frames run from oldest to newest, and FrameAt relies on that order, so ticks must be recorded
// rising.
struct LagCompensation::History {
    std::vector<Ref<HitboxRoot>> roots;
    std::deque<Frame> frames;
};

LagCompensation::LagCompensation(Runner& runner) : m_runner(runner), m_history(std::make_unique<History>()) {}
// Defined here, where History is a complete type, because the unique_ptr has to delete it.
LagCompensation::~LagCompensation() = default;

void LagCompensation::Register(HitboxRoot& root) {
    // A second entry for the same root would make queries report its hitboxes twice.
    if (std::ranges::find(m_history->roots, Ref<HitboxRoot>(root)) == m_history->roots.end()) {
        m_history->roots.emplace_back(root);
    }
}

void LagCompensation::Unregister(HitboxRoot& root) { std::erase(m_history->roots, Ref<HitboxRoot>(root)); }

namespace {

bool IsLive(const Hitbox& hitbox) {
    const HitboxRoot* root = hitbox.Root();
    return hitbox.IsActiveAndEnabled() && root && root->IsHitboxActive() && root->IsActiveAndEnabled();
}

}  // namespace

void LagCompensation::Record(Tick tick) {
    // Drops roots that were destroyed while still registered, so that the loop below can
    // dereference each one.
    std::erase_if(m_history->roots, [](const Ref<HitboxRoot>& root) { return !root; });
    Frame frame;
    frame.tick = tick;
    for (const Ref<HitboxRoot>& root : m_history->roots) {
        for (const Ref<Hitbox>& hitbox : root->Hitboxes()) {
            if (hitbox && IsLive(*hitbox)) frame.poses.push_back({hitbox, hitbox->Position(), hitbox->Rotation()});
        }
    }
    // Stored even when empty, so that a tick with nothing live is found as such and not answered
    // from an older frame.
    m_history->frames.push_back(std::move(frame));
    // At least one frame is kept, even for a count of zero or less. With a count of 3, recording
    // ticks 10 to 13 leaves 11, 12 and 13.
    const auto kept = static_cast<std::size_t>(std::max(1, m_runner.Config().m_lagCompensationTicks));
    while (m_history->frames.size() > kept) m_history->frames.pop_front();
}

namespace {

/// The recorded frame of a tick, or the oldest one for a tick before the history.
const Frame* FrameAt(const std::deque<Frame>& frames, Tick tick) {
    if (frames.empty()) return nullptr;
    if (tick <= frames.front().tick) return &frames.front();
    // The newest frame not after the tick is taken: with frames 10, 11 and 13, tick 12 gives 11
    // and tick 20 gives 13.
    for (auto each = frames.rbegin(); each != frames.rend(); ++each) {
        if (each->tick <= tick) return &*each;
    }
    return &frames.front();
}

const Pose* PoseIn(const Frame* frame, const Hitbox& hitbox) {
    if (!frame) return nullptr;
    for (const Pose& pose : frame->poses) {
        if (pose.hitbox.Get() == &hitbox) return &pose;
    }
    return nullptr;
}

/// On the host, the player's view, from its input: the ticks that it was looking at.
void ViewOf(Runner& runner, PlayerRef player, Tick& from, Tick& to, float& alpha) {
    // A player without an input is given the current tick, with nothing to blend.
    from = to = runner.CurrentTick();
    alpha = 0;
    if (const InputRecord* input = runner.GetInput(player)) {
        from = input->viewFrom;
        to = input->viewTo;
        alpha = input->viewAlpha;
    }
}

}  // namespace

bool LagCompensation::PositionRotation(const Hitbox& hitbox, PlayerRef player, Vec3& position, Quat& rotation,
                                       HitOptions options) const {
    if (!m_runner.IsServer()) {
        // A client's view is its picture: what it watches stands where it shows it, what it predicts where it has it.
        // Its history is kept by its own ticks, which run ahead of the host's ticks that it views.
        if (!IsLive(hitbox)) return false;
        position = hitbox.Position();
        rotation = hitbox.Rotation();
        return true;
    }
    Tick from = 0, to = 0;
    float alpha = 0;
    ViewOf(m_runner, player, from, to, alpha);
    // A hitbox absent from the first frame is not found even if the second has it, as there is no
    // pose to blend from.
    const Pose* a = PoseIn(FrameAt(m_history->frames, from), hitbox);
    if (!a) return false;
    position = a->position;
    rotation = a->rotation;
    // With from 10, to 11 and alpha 0.25, a hitbox at x = 2 and then x = 4 is placed at 2.5. If
    // the second frame lacks it, the first pose stands.
    if (Has(options, HitOptions::SubtickAccuracy) && to != from) {
        if (const Pose* b = PoseIn(FrameAt(m_history->frames, to), hitbox)) {
            position = a->position + (b->position - a->position) * alpha;
            rotation = glm::slerp(a->rotation, b->rotation, alpha);
        }
    }
    return true;
}

void LagCompensation::VisitHitboxes(PlayerRef player, LayerMask layers, HitOptions options,
                                    const std::function<void(const Ref<Hitbox>&, Vec3, Quat)>& visit) const {
    // Layer and input authority are those of now, not of the viewed tick; only the pose comes from
    // the past.
    const auto offer = [&](const Ref<Hitbox>& each) {
        const Hitbox* hitbox = each.Get();
        if (!hitbox || !layers.Contains(hitbox->Owner().Layer())) return;
        const HitboxRoot* root = hitbox->Root();
        if (Has(options, HitOptions::IgnoreInputAuthority) && root && root->InputAuthority() == player) return;
        Vec3 position{};
        Quat rotation{};
        if (PositionRotation(*hitbox, player, position, rotation, options)) visit(each, position, rotation);
    };
    if (!m_runner.IsServer()) {
        for (const Ref<HitboxRoot>& root : m_history->roots) {
            if (!root) continue;
            for (const Ref<Hitbox>& hitbox : root->Hitboxes()) offer(hitbox);
        }
        return;
    }
    Tick from = 0, to = 0;
    float alpha = 0;
    ViewOf(m_runner, player, from, to, alpha);
    const Frame* frame = FrameAt(m_history->frames, from);
    if (!frame) return;
    for (const Pose& recorded : frame->poses) offer(recorded.hitbox);
}

int LagCompensation::RaycastAll(Vec3 origin, Vec3 direction, float length, PlayerRef player,
                                std::vector<LagCompensatedHit>& hits, LayerMask layers, HitOptions options) {
    // A direction too short to normalise finds nothing. The negated comparison also turns away a
    // length that is not a number.
    const float norm = glm::length(direction);
    if (norm < 1e-5f || !(length > 0)) return 0;
    direction /= norm;
    // The caller's vector may already hold hits; only those added from here on are sorted and
    // counted.
    const std::size_t before = hits.size();
    VisitHitboxes(player, layers, options, [&](const Ref<Hitbox>& recorded, Vec3 position, Quat rotation) {
        const Hitbox& hitbox = *recorded;
        Vec3 normal{};
        float distance = -1;
        if (hitbox.m_shape == Hitbox::Shape::Sphere) {
            distance = RaySphere(origin, direction, position, hitbox.m_radius);
            // The tiny upward term keeps normalize from dividing by zero when the ray starts at
            // the very centre, which then gives (0, 1, 0).
            if (distance >= 0) normal = glm::normalize(origin + direction * distance - position + Vec3(0, 1e-9f, 0));
        } else {
            distance = RayBox(origin, direction, position, rotation, hitbox.m_boxExtents, normal);
        }
        if (distance < 0 || distance > length) return;
        hits.push_back(
            {HitType::Hitbox, recorded, {}, &hitbox.Owner(), origin + direction * distance, normal, distance});
    });
    // These are filtered by layer alone: IgnoreInputAuthority plays no part here.
    if (Has(options, HitOptions::IncludePhysics)) {
        std::array<RaycastHit, 64> buffer;
        for (const RaycastHit& hit : Physics::RaycastAll({origin, direction}, buffer, length, QueryFilter(layers))) {
            if (!hit.collider) continue;
            hits.push_back(
                {HitType::Collider, {}, hit.collider, &hit.collider->Owner(), hit.point, hit.normal, hit.distance});
        }
    }
    // Hitboxes and colliders were added one group after the other, so they are merged by distance.
    // Hits at equal distances come in no fixed order.
    std::sort(hits.begin() + static_cast<std::ptrdiff_t>(before), hits.end(),
              [](const LagCompensatedHit& a, const LagCompensatedHit& b) { return a.distance < b.distance; });
    return static_cast<int>(hits.size() - before);
}

int LagCompensation::OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, PlayerRef player,
                                std::vector<LagCompensatedHit>& hits, LayerMask layers, HitOptions options) {
    const std::size_t before = hits.size();
    VisitHitboxes(player, layers, options, [&](const Ref<Hitbox>& recorded, Vec3 position, Quat pose) {
        const Hitbox& hitbox = *recorded;
        // The query box's point nearest the hitbox's centre. It decides the overlap for a sphere,
        // and is the reported point for either shape.
        const Vec3 point = ClosestInBox(position, center, rotation, halfExtents);
        const bool overlaps = hitbox.m_shape == Hitbox::Shape::Sphere
                                  ? glm::distance(point, position) <= hitbox.m_radius
                                  : BoxesOverlap(center, rotation, halfExtents, position, pose, hitbox.m_boxExtents);
        if (!overlaps) return;
        // The normal points from the query's centre to the hitbox, or up when the two coincide and
        // there is no direction.
        const Vec3 away = position - center;
        hits.push_back({HitType::Hitbox,
                        recorded,
                        {},
                        &hitbox.Owner(),
                        point,
                        glm::length(away) > 1e-6f ? glm::normalize(away) : Vec3(0, 1, 0),
                        glm::distance(point, center)});
    });
    if (Has(options, HitOptions::IncludePhysics)) {
        std::array<Ref<Collider>, 64> buffer;
        for (const Ref<Collider>& collider :
             Physics::OverlapBox(center, halfExtents, rotation, buffer, QueryFilter(layers))) {
            if (!collider) continue;
            const Vec3 point = ClosestInBox(collider->ClosestPoint(center), center, rotation, halfExtents);
            hits.push_back({HitType::Collider,
                            {},
                            collider,
                            &collider->Owner(),
                            point,
                            Vec3(0, 1, 0),
                            glm::distance(point, center)});
        }
    }
    // Unlike RaycastAll, this leaves the hits in the order they were visited.
    return static_cast<int>(hits.size() - before);
}

}  // namespace engine::net
