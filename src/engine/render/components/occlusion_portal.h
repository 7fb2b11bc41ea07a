#pragma once

#include "engine/math/shapes.h"
#include "engine/scene/component.h"

namespace engine {

/// A doorway: a rectangle in its object's XY plane. While it is closed, what lies wholly behind it is not drawn.
class OcclusionPortal : public Component {
    DECLARE_TYPE(OcclusionPortal, Component);

public:
    /// The space that a closed portal hides from one place.
    struct Shadow {
        std::array<Plane, 5> planes;  ///< Facing inwards.

        bool Hides(const Bounds& bounds) const;
    };

    /// The enabled ones.
    static std::span<const Ref<OcclusionPortal>> All();

    bool IsOpen() const { return m_open; }
    void SetOpen(bool open) { m_open = open; }
    Shadow ShadowFrom(Vec3 eye) const;

private:
    void OnEnable() override;
    void OnDisable() override;

    Vec2 m_size{1, 2};
    bool m_open = true;
};

}  // namespace engine
