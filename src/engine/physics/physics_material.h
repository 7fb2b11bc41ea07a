#pragma once

#include "engine/content/asset.h"
#include "engine/physics/body_settings.h"

namespace engine {

/// How a surface grips and bounces. A collider without one has the defaults.
class PhysicsMaterial : public Asset {
    DECLARE_TYPE(PhysicsMaterial, Asset);

public:
    const SurfaceProperties& Surface() const { return m_surface; }

private:
    SurfaceProperties m_surface;
};

}  // namespace engine
