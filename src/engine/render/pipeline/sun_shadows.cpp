#include "engine/render/pipeline/sun_shadows.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/content/content.h"
#include "engine/render/assets/material.h"
#include "engine/render/components/environment.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/frustum.h"
#include "engine/render/pipeline/call_player.h"
#include "engine/render/pipeline/merged_scenery.h"
#include "engine/render/pipeline/storage_worker.h"
#include "engine/render/render_settings.h"

namespace engine {
namespace {

/// Of the radius: how far the viewer may stray from the map's centre, and how far towards the sun casters count.
constexpr float kSlack = 0.3F;
constexpr float kReach = 2;

}  // namespace

SunShadows::SunShadows() : m_caster(Content::Load<Material>("materials/shadow_caster")) {}

void SunShadows::Update(const Atmosphere& atmosphere, const MergedScenery& scenery, Vec3 viewer, CallPlayer& player,
                        StorageWorker* worker) {
    const Inputs inputs{atmosphere.ToSun(), atmosphere.m_shadowRadius, RenderSettings::Get().Quality().shadowMapSize,
                        scenery.ShadowVersion()};
    if (inputs.side <= 0 || inputs.radius <= 0 || !m_caster) return m_drawn.reset();
    // Asked for before there is scenery to cast, so that it is ready when there is.
    ReadyStorage(inputs.side, worker);
    if (scenery.Batches().empty()) return m_drawn.reset();
    if (m_drawn == inputs && Distance(viewer, m_centre) < inputs.radius * kSlack) return;
    m_drawn = inputs;
    m_centre = viewer;
    Aim(inputs);
    Draw(scenery, player);
}

void SunShadows::ReadyStorage(int side, StorageWorker* worker) {
    // With no worker, gone or never there, the map makes its own when it is first drawn.
    if (!worker || (m_making && (m_making->side != side || m_map.Side() == side))) m_making.reset();
    if (!worker || m_map.Side() == side) return;
    if (!m_making) {
        m_making = std::make_shared<Making>();
        m_making->side = side;
        worker->Make(m_making, [depth = m_making->depth->Name(), side] { GlShadowMap::MakeStorage(depth, side); });
        return;
    }
    // Where the worker could not make it, the map makes its own when it is first drawn.
    if (!m_making->isDone || !m_making->isMade) return;
    m_map.AttachStorage(std::move(m_making->depth), side);
    m_making.reset();
    m_drawn.reset();
}

Mat4 SunShadows::WorldToMap() const { return ComposeMatrix(Vec3(0.5F), {}, Vec3(0.5F)) * m_viewProjection; }

float SunShadows::Lift() const { return m_drawn ? 2 * m_drawn->radius / static_cast<float>(m_drawn->side) : 0; }

void SunShadows::Aim(const Inputs& inputs) {
    // Under a low sun the ground is foreshortened, so less height covers it and the map's rows lie closer.
    const float height = std::min(std::abs(inputs.toSun.y) + 0.25F, 1.0F);
    const Vec3 halfSize = inputs.radius * Vec3(1, height, kReach);
    const Quat toSunSpace = Inverse(LookRotation(-inputs.toSun));
    // Moving by whole texels keeps the shadows' edges where they were.
    const Vec3 texel = halfSize * (2 / static_cast<float>(inputs.side));
    const Vec3 centre = glm::round(toSunSpace * m_centre / texel) * texel;
    m_viewProjection = glm::scale(Mat4(1), 1.0F / halfSize) * ComposeMatrix(-centre, toSunSpace);
}

void SunShadows::Draw(const MergedScenery& scenery, CallPlayer& player) {
    const Frustum frustum(m_viewProjection);
    m_list.Begin({});
    for (const auto& [key, batch] : scenery.Batches()) {
        if (!batch.castsShadow) continue;
        if (batch.IsMerged()) {
            if (frustum.Intersects(batch.mesh.LocalBounds())) m_list.AddMesh(batch.mesh, 0, *m_caster, Mat4(1));
            continue;
        }
        for (const auto& [renderer, subMesh] : batch.parts) {
            if (frustum.Intersects(renderer->WorldBounds()))
                m_list.AddMesh(*renderer->GetMesh(), subMesh, *m_caster, renderer->Owner().LocalToWorld());
        }
    }
    m_frame.Upload({.viewProjection = m_viewProjection});
    m_map.BeginDrawing(m_drawn->side);
    player.Play(m_list);
    m_map.EndDrawing();
}

}  // namespace engine
