#pragma once

#include <array>
#include <optional>

#include "engine/math/shapes.h"
#include "engine/scene/component.h"
#include "engine/ui/layout/size_request.h"

namespace engine {

class Json;

/// Two points of the parent's rectangle, as fractions from its lower left corner. Where they differ, the rectangle
/// stretches with its parent. Content writes `[minX, minY, maxX, maxY]`, the name of an `Alignment`, or one of "Fill",
/// "TopEdge", "BottomEdge", "LeftEdge", "RightEdge", "Row" and "Column".
struct Anchors {
    Vec2 min{0.5F};
    Vec2 max{0.5F};

    static Anchors Fill() { return {Vec2(0), Vec2(1)}; }
    bool operator==(const Anchors&) const = default;

    void FromJson(const Json& json);
    void ToJson(Json& json) const;
};

/// A rectangle in its object's XY plane, seen from -Z, with the object's origin at its pivot. It moves the object
/// along when the anchors move, so the "position" that content gives is the anchored position.
class RectTransform : public Component {
    DECLARE_TYPE(RectTransform, Component);

public:
    /// The object's rectangle. An object without one gets one that fills its parent's.
    static RectTransform& Of(Object& object);

    RectTransform() = default;
    explicit RectTransform(Anchors anchors, Vec2 sizeDelta = {}) : m_anchor(anchors), m_size(sizeDelta) {}

    const Anchors& GetAnchors() const { return m_anchor; }
    /// Keeps the pivot, the anchored position and the size delta.
    void SetAnchors(const Anchors& anchors);
    /// As fractions of the rectangle. Unless set, it lies where the anchors lie in the parent.
    Vec2 Pivot() const { return m_pivot.value_or((m_anchor.min + m_anchor.max) / 2.0F); }
    void SetPivot(Vec2 pivot);

    /// The pivot's offset from the anchors.
    Vec2 AnchoredPosition() const { return Vec2(Owner().LocalPosition()) - m_anchorPoint; }
    void SetAnchoredPosition(Vec2 position);
    /// What the rectangle measures beyond the span of its anchors.
    Vec2 SizeDelta() const { return m_size; }
    void SetSizeDelta(Vec2 sizeDelta);
    Vec2 Size() const { return LocalRect().Size(); }
    void SetSize(Vec2 size) { SetSizeDelta(size - AnchorSpan()); }
    void SetLength(Axis axis, float length);
    /// Anchors it, on one axis, to the parent's left or top edge, and puts its own such edge `inset` from there.
    void PlaceAlong(Axis axis, float inset, float length);

    /// In the object's own space.
    Rect LocalRect() const { return IsCreated() && m_lastRect ? *m_lastRect : ComputeRect(); }
    /// Lower left, upper left, upper right, lower right.
    std::array<Vec3, 4> WorldCorners() const;
    /// Where the ray meets the rectangle's plane, inside the rectangle or not, in the object's own space.
    std::optional<Vec2> LocalPointOn(const Ray& ray) const;
    /// Where the ray meets the rectangle, from either side. Its upper and right edges are outside.
    std::optional<Vec3> Intersect(const Ray& ray) const;

private:
    void OnCreate() override { Refresh(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override { Refresh(); }
    void OnFieldsChanged() override { Refresh(); }

    Rect ParentRect() const;
    Rect ComputeRect() const;
    Vec2 AnchorSpan() const;
    void Refresh();

    Anchors m_anchor;
    Vec2 m_size;
    std::optional<Vec2> m_pivot;
    Vec2 m_anchorPoint;  ///< The part of the object's local position that is owed to the anchors.
    std::optional<Rect> m_lastRect;
};

/// A component that works on its object's rectangle.
class RectComponent : public Component {
    DECLARE_TYPE(RectComponent, Component);

public:
    RectTransform& Rectangle() const;

protected:
    void OnCreate() override { Rectangle(); }

private:
    mutable Ref<RectTransform> m_rectangle;
};

}  // namespace engine
