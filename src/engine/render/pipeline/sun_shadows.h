#pragma once

#include <memory>
#include <optional>

#include "engine/render/draw_list.h"
#include "engine/render/gl/gl_frame_block.h"
#include "engine/render/gl/gl_shadow_map.h"
#include "engine/render/pipeline/storage_worker.h"
#include "engine/scene/ref.h"

namespace engine {

class CallPlayer;
class MergedScenery;
struct Atmosphere;

/// The shadows that static scenery casts. The map is kept from frame to frame, and drawn again only when the scenery
/// or the sun has changed or the viewer has gone some way.
class SunShadows {
public:
    SunShadows();

    /// The map's storage is made on `worker`, where there is one, from the first update that asks for shadows, and
    /// here only if the map is drawn before the worker is done. The worker must outlive this.
    void Update(const Atmosphere& atmosphere, const MergedScenery& scenery, Vec3 viewer, CallPlayer& player,
                StorageWorker* worker);

    bool IsOn() const { return m_drawn.has_value(); }
    /// From the world to the map's coordinates and depth.
    Mat4 WorldToMap() const;
    /// Metres by which look-ups are lifted off their surface, so that it does not shade itself.
    float Lift() const;
    const Material& CasterMaterial() const { return *m_caster; }

private:
    struct Inputs {
        Vec3 toSun;
        float radius = 0;
        int side = 0;
        uint32_t sceneryVersion = 0;

        bool operator==(const Inputs&) const = default;
    };

    /// Storage that the worker is making for the map.
    struct Making : StorageOrder {
        std::unique_ptr<GlTexture> depth = std::make_unique<GlTexture>();
        int side = 0;
    };

    /// Has the worker make storage of that side unless the map has it, and attaches it once it is made.
    void ReadyStorage(int side, StorageWorker* worker);
    void Aim(const Inputs& inputs);
    void Draw(const MergedScenery& scenery, CallPlayer& player);

    Ref<Material> m_caster;
    GlShadowMap m_map;
    std::shared_ptr<Making> m_making;
    GlFrameBlock m_frame;
    DrawList m_list;
    std::optional<Inputs> m_drawn;
    Vec3 m_centre;
    Mat4 m_viewProjection{1};
};

}  // namespace engine
