#pragma once

#include "engine/render/assets/mesh.h"
#include "engine/render/components/occlusion_portal.h"
#include "engine/render/draw_list.h"
#include "engine/render/frustum.h"
#include "engine/render/pipeline/merged_scenery.h"

namespace engine {

class Renderer;

/// Finds what a view sees: the sky, the merged scenery and every other renderer. It needs no graphics card.
class ViewGatherer {
public:
    ViewGatherer();

    /// Begins the list and fills it.
    void Gather(const RenderView& view, const MergedScenery& scenery, DrawList& list);

private:
    bool Sees(const Bounds& bounds, float drawDistance) const;
    float DistanceTo(const Bounds& bounds) const { return Distance(m_eye, bounds.ClosestPoint(m_eye)); }
    void AddScenery(const MergedScenery& scenery, DrawList& list) const;
    /// What has yet to be merged, one by one.
    void AddSceneryParts(const MergedScenery::Batch& batch, DrawList& list) const;
    void AddRenderer(Renderer& renderer, DrawList& list) const;
    void AddSky(DrawList& list) const;

    Mesh m_skyDome;
    Vec3 m_eye;
    Frustum m_frustum;
    std::vector<OcclusionPortal::Shadow> m_hidden;
};

}  // namespace engine
