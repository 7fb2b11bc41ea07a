/*
 * Turns anchors, size delta and pivot into a rectangle in the object's own space, and keeps the
 * object's local position in step with its parent's rectangle. The setters for anchors, pivot and
 * size store their value and end in Refresh, which moves the anchor point, shifts the object with
 * it and goes on to the child rectangles when its own has changed. Refresh leaves its results in
 * m_anchorPoint and m_lastRect: anchored positions are measured from the first, and once the
 * component is created LocalRect returns the second.
 */
#include "engine/ui/rect_transform.h"

#include "engine/system/json.h"
#include "engine/text/alignment.h"
#include "engine/ui/layout/layout_rebuilder.h"

namespace engine {
namespace {

std::optional<Anchors> NamedAnchors(std::string_view name) {
    const std::array<std::pair<std::string_view, Anchors>, 7> kStretched{{{"Fill", Anchors::Fill()},
                                                                          {"TopEdge", {{0, 1}, {1, 1}}},
                                                                          {"BottomEdge", {{0, 0}, {1, 0}}},
                                                                          {"LeftEdge", {{0, 0}, {0, 1}}},
                                                                          {"RightEdge", {{1, 0}, {1, 1}}},
                                                                          {"Row", {{0, 0.5F}, {1, 0.5F}}},
                                                                          {"Column", {{0.5F, 0}, {0.5F, 1}}}}};
    for (const auto& [known, anchors] : kStretched) {
        if (known == name) return anchors;
    }
    // Names of alignments put both corners on one point, so such anchors have no span and the
    // rectangle doesn't stretch.
    const auto place = ParseEnum<Alignment>(name);
    if (!place) return std::nullopt;
    return Anchors{AlignmentPoint(*place), AlignmentPoint(*place)};
}

}  // namespace

void Anchors::FromJson(const Json& json) {
    if (json.IsArray() && json.Size() == 4) {
        *this = {{json[0].AsFloat(), json[1].AsFloat()}, {json[2].AsFloat(), json[3].AsFloat()}};
        return;
    }
    // An array of any other length also ends up here, isn't text, and so throws. The old anchors
    // survive a throw, as nothing is assigned before it.
    const auto named = json.IsText() ? NamedAnchors(json.AsText()) : std::nullopt;
    if (!named) throw ContentFault(R"(expected four fractions, or anchors such as "TopLeft", "TopEdge" or "Fill")");
    *this = *named;
}

void Anchors::ToJson(Json& json) const { json = Json::Array({min.x, min.y, max.x, max.y}); }

DESCRIBE_TYPE(RectTransform) {
    type.SetOrder(-100);
    FIELD(m_anchor);
    FIELD(m_size);
    FIELD(m_pivot);
    FIELD(m_anchorPoint);
}

RectTransform& RectTransform::Of(Object& object) {
    const auto existing = object.GetComponent<RectTransform>();
    return existing ? *existing : object.AddComponent<RectTransform>(Anchors::Fill());
}

void RectTransform::OnEnable() { LayoutRebuilder::Mark(Owner()); }

void RectTransform::OnDisable() { LayoutRebuilder::Mark(Owner()); }

void RectTransform::SetAnchors(const Anchors& anchors) {
    // Fixes the pivot before the anchors change, because an unset pivot is derived from them.
    // Going from Fill to the upper left corner would otherwise move it from (0.5, 0.5) to (0, 1).
    m_pivot = Pivot();
    m_anchor = anchors;
    Refresh();
}

void RectTransform::SetPivot(Vec2 pivot) {
    m_pivot = pivot;
    Refresh();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    // Only x and y belong to the anchors; the object's own z is carried over.
    const Vec3 local(m_anchorPoint + position, Owner().LocalPosition().z);
    if (local != Owner().LocalPosition()) Owner().SetLocalPosition(local);
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
    m_size = sizeDelta;
    Refresh();
}

void RectTransform::SetLength(Axis axis, float length) {
    // With a parent 200 wide and anchors from 0 to 1, a length of 150 is stored as a delta of -50.
    m_size[axis] = length - AnchorSpan()[axis];
    Refresh();
}

void RectTransform::PlaceAlong(Axis axis, float inset, float length) {
    m_pivot = Pivot();
    // Y points up, so the top edge is at fraction 1. Equal anchors have no span on this axis,
    // which lets the length be stored directly as the size delta.
    m_anchor.min[axis] = m_anchor.max[axis] = axis == kHorizontal ? 0 : 1;
    m_size[axis] = length;
    Refresh();
    Vec2 position = AnchoredPosition();
    // The position is that of the pivot, not of the edge. An inset of 10, a length of 100 and a
    // pivot of 0.5 give 60 from the left, or -60 from the top. Refresh must have run by now, since
    // SetAnchoredPosition adds the new anchor point.
    position[axis] = axis == kHorizontal ? inset + length * m_pivot->x : -inset - length * (1 - m_pivot->y);
    SetAnchoredPosition(position);
}

Rect RectTransform::ParentRect() const {
    const Object* parent = Owner().Parent();
    const auto rectangle = parent ? parent->GetComponent<RectTransform>() : nullptr;
    return rectangle ? rectangle->LocalRect() : Rect{};
}

Vec2 RectTransform::AnchorSpan() const {
    // Anchors that coincide skip the lookup of the parent's rectangle.
    return m_anchor.min == m_anchor.max ? Vec2() : ParentRect().Size() * (m_anchor.max - m_anchor.min);
}

Rect RectTransform::ComputeRect() const {
    const Vec2 size = AnchorSpan() + m_size;
    // Puts the pivot on the origin: a size of (100, 40) with a pivot of (0.5, 0) reaches from -50
    // to 50 in x and from 0 to 40 in y.
    return {-size.x * Pivot().x, -size.y * Pivot().y, size.x, size.y};
}

void RectTransform::Refresh() {
    const Rect parent = ParentRect();
    // Has to be read before m_anchorPoint is replaced, as it is measured from there. With a local
    // x of 30 and an anchor point of 20 it is 10; if the anchor point moves to 50, the object
    // moves to 60.
    const Vec2 position = AnchoredPosition();
    const Vec2 anchorPoint = parent.Min() + parent.Size() * glm::mix(m_anchor.min, m_anchor.max, Pivot());
    if (std::exchange(m_anchorPoint, anchorPoint) != anchorPoint) SetAnchoredPosition(position);

    const Rect rect = ComputeRect();
    // Ends the descent where nothing changed; a mere move needs none, as the children's rectangles
    // are relative to this object. The first call finds no last rectangle and always continues.
    // The new one is stored before the loop because the children read it through ParentRect.
    if (std::exchange(m_lastRect, rect) == rect) return;
    LayoutRebuilder::Mark(Owner());
    for (Object* child : Owner().Children()) {
        if (const auto rectangle = child->GetComponent<RectTransform>()) rectangle->Refresh();
    }
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    const Rect rect = LocalRect();
    const auto corner = [&](float x, float y) {
        return Owner().TransformPoint(Vec3(rect.Min() + rect.Size() * Vec2(x, y), 0));
    };
    return {corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0)};
}

std::optional<Vec2> RectTransform::LocalPointOn(const Ray& ray) const {
    const auto distance = Plane::FromNormalAndPoint(Owner().Forward(), Owner().Position()).Raycast(ray);
    if (!distance) return std::nullopt;
    return Vec2(Owner().InverseTransformPoint(ray.PointAt(*distance)));
}

std::optional<Vec3> RectTransform::Intersect(const Ray& ray) const {
    const auto point = LocalPointOn(ray);
    // An object scaled to zero in x or y has no area to hit.
    const Vec3 scale = Owner().WorldScale();
    if (!point || scale.x * scale.y == 0 || !LocalRect().Contains(*point)) return std::nullopt;
    return Owner().TransformPoint(Vec3(*point, 0));
}

DESCRIBE_TYPE(RectComponent) {}

RectTransform& RectComponent::Rectangle() const {
    // Looked up once and then kept. OnCreate calls this too, so the object has a rectangle from
    // then on.
    if (!m_rectangle) m_rectangle = RectTransform::Of(Owner());
    return *m_rectangle;
}

}  // namespace engine
