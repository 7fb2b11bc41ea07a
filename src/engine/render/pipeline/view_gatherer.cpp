/*
 * Turns one view into a draw list. Gather first stores the eye, the frustum and the shadows of the
 * closed portals, and then adds the sky, the scenery and the remaining renderers. The sky is added
 * untested, while the rest is checked through Sees against those three members, so they must be
 * set before anything is added. Scenery comes from the batches and other things from the renderers
 * themselves.
 */
#include "engine/render/pipeline/view_gatherer.h"

#include "engine/render/assets/material.h"
#include "engine/render/assets/primitives.h"
#include "engine/render/components/environment.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/components/renderer.h"
#include "engine/render/pipeline/merged_scenery.h"
#include "engine/render/render_settings.h"

namespace engine {

// The sky's colours and clouds are worked out at the dome's vertices.
ViewGatherer::ViewGatherer() : m_skyDome(MakeSphere(1, 96, 96)) {}

void ViewGatherer::Gather(const RenderView& view, const MergedScenery& scenery, DrawList& list) {
    m_eye = view.position;
    m_frustum = Frustum(view.ViewProjection());
    // Shadows depend on the eye, so the last view's must go first.
    m_hidden.clear();
    for (const Ref<OcclusionPortal>& portal : OcclusionPortal::All()) {
        if (!portal->IsOpen()) m_hidden.push_back(portal->ShadowFrom(m_eye));
    }

    list.Begin(view);
    if (view.showsSky) AddSky(list);
    AddScenery(scenery, list);
    for (Renderer* renderer : Renderer::All()) {
        if (!view.cullingMask.Contains(renderer->Owner().Layer())) continue;
        Guarded(renderer, "drawing", [&] { AddRenderer(*renderer, list); });
    }
}

bool ViewGatherer::Sees(const Bounds& bounds, float drawDistance) const {
    // A draw distance of 0 or less means no limit. With 50 and a lodBias of 2, bounds whose
    // nearest point is 90 away pass and those 110 away fail.
    if (drawDistance > 0 && DistanceTo(bounds) > drawDistance * RenderSettings::Get().lodBias) return false;
    // Each shadow is asked on its own, so one that hides the bounds is enough.
    return m_frustum.Intersects(bounds) &&
           std::ranges::none_of(m_hidden, [&](const auto& shadow) { return shadow.Hides(bounds); });
}

void ViewGatherer::AddScenery(const MergedScenery& scenery, DrawList& list) const {
    for (const auto& [key, batch] : scenery.Batches()) {
        if (!batch.material || !list.View().cullingMask.Contains(batch.layer)) continue;
        if (!batch.IsMerged()) {
            AddSceneryParts(batch, list);
            continue;
        }
        // The merged mesh is drawn with an identity matrix, so its local bounds are already in
        // world space.
        const Bounds bounds = batch.mesh.LocalBounds();
        if (!Sees(bounds, batch.drawDistance)) continue;
        // Counting its size puts the ground and the mountains after what stands in front of them.
        list.SetSource({.distance = DistanceTo(bounds) + Length(bounds.extents), .unique = true});
        list.AddMesh(batch.mesh, 0, *batch.material, Mat4(1));
    }
}

void ViewGatherer::AddSceneryParts(const MergedScenery::Batch& batch, DrawList& list) const {
    for (const auto& [renderer, subMesh] : batch.parts) {
        const Bounds bounds = renderer->WorldBounds();
        if (!Sees(bounds, batch.drawDistance)) continue;
        // The same measure as for merged batches. A nearest point 10 away and extents of (3, 4, 0)
        // give 10 + 5 = 15.
        list.SetSource({.distance = DistanceTo(bounds) + Length(bounds.extents)});
        list.AddMesh(*renderer->GetMesh(), subMesh, *batch.material, renderer->Owner().LocalToWorld());
    }
}

void ViewGatherer::AddRenderer(Renderer& renderer, DrawList& list) const {
    // AddScenery deals with these through their batches; going on would add them a second time.
    if (renderer.IsScenery()) return;
    // Overlays skip both the distance and the frustum test.
    if (!renderer.IsOverlay() && !Sees(renderer.WorldBounds(), renderer.DrawDistance())) return;
    list.SetSource({.sortOrder = renderer.SortOrder(),
                    .distance = Distance(m_eye, renderer.SortPoint()),
                    .age = renderer.Id(),
                    .properties = renderer.Properties().IsEmpty() ? nullptr : &renderer.Properties(),
                    .overlay = renderer.IsOverlay()});
    renderer.Draw(list);
}

void ViewGatherer::AddSky(DrawList& list) const {
    const Ref<Environment> environment = Environment::Current();
    if (environment && environment->Sky()) list.AddMesh(m_skyDome, 0, *environment->Sky(), Mat4(1));
}

}  // namespace engine
