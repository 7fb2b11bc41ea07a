#pragma once

#include <memory>

#include "core/prelude.h"
#include "engine/render/assets/mesh.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
class Material;
class MeshRenderer;
}  // namespace engine

namespace orvex {

class ScreenFade;

/// Makes a spectator's camera see the layers that the player sees, and darken when the player's view does.
class DesktopCamera : public Component {
    DECLARE_TYPE(DesktopCamera, Component);

public:
    void SetMaterialAlpha();

private:
    void OnStart() override;
    void OnFrame() override;

    Ref<ScreenFade> m_screenFade;
    Ref<Material> m_fadeMaterial;

    Ref<Camera> m_camera;
    Ref<MeshRenderer> m_fadeRenderer;
    std::unique_ptr<Mesh> m_fadeMesh;
    Color m_fadeColor;
};

}  // namespace orvex
