#pragma once

#include <memory>
#include <vector>

#include "engine/render/assets/material.h"
#include "engine/scene/component.h"
#include "progression/avatar/customization_config.h"

namespace engine {
class MeshRenderer;
class Renderer;
}  // namespace engine

namespace orvex {

/// A body, hands and eyes that wear the player's saved choices, in materials of their own.
class PlayerAvatar : public Component {
    DECLARE_TYPE(PlayerAvatar, Component);

public:
    virtual void ApplyColourPalette(const CustomizationConfigColourPalette& palette);
    virtual void ApplyMeshConfig(const CustomizationConfigMesh& meshConfig);
    /// A choice that the catalogue no longer has is passed over.
    virtual void ApplyAllSavedCustomizations();
    virtual void ApplyCustomization(const CustomizationConfigBase& config);

    /// Makes it fade away for a viewer who comes too close. Both are metres.
    void SetDitherOnAvatar(float minDistance, float ditherFallOff);
    void DisableDitherOnAvatar();

protected:
    void OnCreate() override { EnsureSetUp(); }
    virtual void Setup();
    virtual void OnCustomizationChanged() { ApplyAllSavedCustomizations(); }

    /// Gives the hands their material, and follows the save from now on.
    void FinishSetup();
    void ColourHands(const CustomizationConfigColourPalette& palette);

private:
    void EnsureSetUp();
    /// Those that exist of the body's, the hands' and the eyes'.
    std::vector<Material*> OwnMaterials();

    Ref<MeshRenderer> m_eyeRenderer;
    Ref<MeshRenderer> m_eyeMeshFilter;
    Ref<MeshRenderer> m_eyebrowMeshFilter;
    std::vector<Ref<Renderer>> m_bodyRenderers;
    std::vector<Ref<Renderer>> m_handRenderers;

    std::unique_ptr<Material> m_activeBodyMaterial;
    std::unique_ptr<Material> m_activeHandMaterial;
    bool m_hasBegunSetup = false;
};

/// The hands alone, which is all that players see of themselves. It waits for a catalogue to turn up.
class PlayerAvatarSinglePlayer : public PlayerAvatar {
    DECLARE_TYPE(PlayerAvatarSinglePlayer, PlayerAvatar);

public:
    void ApplyColourPalette(const CustomizationConfigColourPalette& palette) override { ColourHands(palette); }
    void ApplyMeshConfig(const CustomizationConfigMesh& meshConfig) override;
    void ApplyCustomization(const CustomizationConfigBase& config) override;

private:
    void Setup() override;
    void OnCatalogueReady();
};

}  // namespace orvex
