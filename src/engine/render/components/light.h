#pragma once

#include <span>

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {

/// A glow round its object, on top of the sun: a flash or a lantern. It lights vertices, and casts no shadows.
class Light : public Component {
    DECLARE_TYPE(Light, Component);

public:
    /// Fills `lights` with those that matter most to an eye at `viewer`, and returns how many there are.
    static int Strongest(Vec3 viewer, std::span<const Light*> lights);

    Color GetColor() const { return m_color; }
    float Intensity() const { return m_intensity; }
    void SetIntensity(float intensity) { m_intensity = intensity; }
    float Range() const { return m_range; }

private:
    void OnEnable() override;
    void OnDisable() override;

    Color m_color;
    float m_intensity = 1;  ///< At its centre; the sun is about 1.
    float m_range = 5;      ///< Metres at which it has faded to nothing.
};

}  // namespace engine
