#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {

class Material;

/// The light and the air of a scene. The defaults are a late afternoon.
struct Atmosphere {
    DECLARE_RECORD(Atmosphere);

    float m_sunHeight = 29;    ///< Degrees above the horizon.
    float m_sunHeading = 248;  ///< Degrees to the right of +Z.
    Color m_sunColor{1, 0.89F, 0.7F};
    float m_sunStrength = 1.25F;
    Color m_skyLight{0.61F, 0.69F, 0.81F};         ///< On what faces up.
    Color m_groundLight{0.56F, 0.5F, 0.47F};       ///< On what faces down.
    Color m_hazeColor{0.88F, 0.84F, 0.82F, 0.9F};  ///< Its alpha is the most that it can hide.
    float m_hazeStart = 10;                        ///< Metres.
    float m_hazeDensity = 0.004F;                  ///< Per metre.
    float m_mistHeight = -4;                       ///< Below this the haze thickens.
    float m_shadowRadius = 32;                     ///< Metres around the viewer in which scenery casts shadows.
    Vec3 m_wind{0.8F, 0, 0.5F};                    ///< What sways the foliage; about 1 long for a breeze.

    Vec3 ToSun() const;
};

/// Gives its scene a sun, a sky and haze. The active scene's holds, or else the one enabled last.
class Environment : public Component {
    DECLARE_TYPE(Environment, Component);

public:
    static Ref<Environment> Current();

    const Atmosphere& GetAtmosphere() const { return m_atmosphere; }
    void SetSunHeight(float degrees) { m_atmosphere.m_sunHeight = degrees; }
    const Ref<Material>& Sky() const { return m_sky; }

private:
    void OnEnable() override;
    void OnDisable() override;

    Atmosphere m_atmosphere;
    Ref<Material> m_sky;  ///< Without one, cameras show their background.
};

}  // namespace engine
