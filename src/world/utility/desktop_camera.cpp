/*
 * Gives the camera a fade quad of its own and updates it each frame from the player's screen fade.
 * The colour is read once at the start, so afterwards only the opacity follows.
 */
#include "world/utility/desktop_camera.h"

#include "engine/render/assets/material.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "player/rig/player.h"
#include "player/rig/screen_fade.h"

namespace orvex {

DESCRIBE_TYPE(DesktopCamera) {
    FIELD(m_screenFade).Required();
    FIELD(m_fadeMaterial).Required();
}

void DesktopCamera::OnStart() {
    m_camera = GetComponent<Camera>();
    m_fadeMesh = ScreenFade::CreateQuadMesh();
    m_fadeRenderer = Owner().AddComponent<MeshRenderer>();
    m_fadeRenderer->SetMesh(m_fadeMesh.get());
    m_fadeRenderer->SetMaterial(m_fadeMaterial);
    m_fadeColor = m_screenFade->FadeColor();
}

void DesktopCamera::OnFrame() {
    if (Player::Instance) m_camera->SetCullingMask(Player::Instance->Camera()->CullingMask());
    SetMaterialAlpha();
}

void DesktopCamera::SetMaterialAlpha() {
    // This method is public, and the renderer exists only once OnStart has run.
    if (!m_fadeRenderer) return;
    const float alpha = m_screenFade ? m_screenFade->CurrentAlpha() : 0;
    m_fadeRenderer->OwnMaterial().SetMainColor(m_fadeColor.WithAlpha(alpha));
    // At zero opacity the quad is switched off rather than drawn invisibly.
    m_fadeRenderer->SetEnabled(alpha > 0);
}

}  // namespace orvex
