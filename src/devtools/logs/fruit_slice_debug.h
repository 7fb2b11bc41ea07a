#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class MeshRenderer;
class TextGraphic;
}  // namespace engine

namespace orvex {

class FruitConfig;

/// Shows one fruit cut where it happened: the fruit's mesh, the impact point with its coordinates, the size of the
/// hit sphere and, for an arrow, the arrow's pose.
class FruitSliceDebug : public Component {
    DECLARE_TYPE(FruitSliceDebug, Component);

public:
    void Initialise(FruitConfig& config, bool slicedByArrow, Vec3 impactPoint, Vec3 slicerPos, Quat slicerRot);

private:
    Ref<Object> m_impactPoint;
    Ref<MeshRenderer> m_meshFilter;
    Ref<TextGraphic> m_impactPointText;
    Ref<Object> m_hitBoxBounds;
    Ref<Object> m_arrow;
};

}  // namespace orvex
