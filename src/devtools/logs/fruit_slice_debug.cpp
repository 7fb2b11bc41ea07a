/*
 * Fills a marker from one cut: it takes name, scale and mesh from the fruit's config, then places
 * the impact point and its label. `Initialise` does all the work, once the required references are
 * set.
 */
#include "devtools/logs/fruit_slice_debug.h"

#include "engine/render/components/mesh_renderer.h"
#include "engine/text/text_graphic.h"
#include "gameplay/fruit/fruit_config.h"

namespace orvex {

DESCRIBE_TYPE(FruitSliceDebug) {
    FIELD(m_impactPoint).Required();
    FIELD(m_meshFilter).Required();
    FIELD(m_impactPointText).Required();
    FIELD(m_hitBoxBounds).Required();
    FIELD(m_arrow).Required();
}

void FruitSliceDebug::Initialise(FruitConfig& config, bool slicedByArrow, Vec3 impactPoint, Vec3 slicerPos,
                                 Quat slicerRot) {
    Owner().SetName(config.Name());
    Owner().SetLocalScale(config.m_scale);
    m_meshFilter->SetMesh(config.WholeMesh());
    m_impactPoint->SetPosition(impactPoint);
    // Coordinates are rounded to two decimals, as in "(1.00, 0.25, -2.50)".
    m_impactPointText->SetText(fmt::format("({:.2f}, {:.2f}, {:.2f})", impactPoint.x, impactPoint.y, impactPoint.z));
    m_hitBoxBounds->SetLocalScale(Vec3(config.m_colliderRadius * 0.5F / config.m_scale.x));
    // For a blade, the arrow object keeps the pose it has in the template.
    if (slicedByArrow) m_arrow->SetPose(slicerPos, slicerRot);
}

}  // namespace orvex
