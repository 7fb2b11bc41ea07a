/*
 * Dresses an avatar in the saved customization choices by writing colours and meshes to its own
 * materials and renderers. Setup runs once: it copies the shared materials, then registers with
 * the save, whose listener applies each saved choice through ApplyCustomization, and that sorts it
 * by config type. The single-player variant makes no body material, puts the registration off
 * until the catalogue is ready, and lets only skin and outfit choices through.
 */
#include "progression/avatar/player_avatar.h"

#include "core/logging/logging.h"
#include "core/saves/objects/customization_data.h"
#include "core/saves/player_data_manager.h"
#include "engine/render/components/mesh_renderer.h"
#include "progression/avatar/customization_manager.h"

namespace orvex {
namespace {

const ShaderName kOutfitColour = "_Color1";
const ShaderName kTrimColour = "_Color2";
const ShaderName kWrapColour = "_WrapColor";
const ShaderName kEyeColour = "_EyeColor";
const ShaderName kSkinColour = "_SkinColor";
const ShaderName kDitherDistance = "_DitherDistance";
const ShaderName kDitherFalloff = "_DitherFalloff";
/// The shader dithers only while it is set.
const ShaderName kDitherEnabled = "_DitherEnabled";
const ShaderName kCanDither = "_CANDITHER_ON";

/// Gives all the renderers one copy of the first one's material.
std::unique_ptr<Material> ShareCopy(const std::vector<Ref<Renderer>>& renderers) {
    // `at` throws on an empty list, so a list handed in here needs at least one renderer.
    std::unique_ptr<Material> copy = renderers.at(0)->SharedMaterial().Copy();
    for (const Ref<Renderer>& renderer : renderers) renderer->SetMaterial(*copy);
    return copy;
}

}  // namespace

DESCRIBE_TYPE(PlayerAvatar) {
    FIELD(m_eyeRenderer);
    FIELD(m_eyeMeshFilter);
    FIELD(m_eyebrowMeshFilter);
    FIELD(m_bodyRenderers);
    FIELD(m_handRenderers);
}

DESCRIBE_TYPE(PlayerAvatarSinglePlayer) {}

void PlayerAvatar::EnsureSetUp() {
    // The flag is set before Setup runs. Registering with the save can lead through
    // ApplyColourPalette back to this method, and that inner call must not begin a second setup.
    if (!std::exchange(m_hasBegunSetup, true)) Setup();
}

void PlayerAvatar::Setup() {
    // Comes before FinishSetup, because the listener registered there may apply saved colours at
    // once, and ApplyColourPalette writes to the body material without a null check.
    m_activeBodyMaterial = ShareCopy(m_bodyRenderers);
    FinishSetup();
}

void PlayerAvatar::FinishSetup() {
    // Also has to precede the registration: ColourHands skips its work while this material is
    // null, so the hands would miss the saved colours.
    m_activeHandMaterial = ShareCopy(m_handRenderers);
    PlayerDataManager::Instance().AddAndCallObjectChangeListener<CustomizationPlayerDataObject>(
        this, &PlayerAvatar::OnCustomizationChanged);
}

void PlayerAvatar::ApplyAllSavedCustomizations() {
    for (const auto& saved :
         PlayerDataManager::Instance().Get<CustomizationPlayerDataObject>().CustomizationDataList()) {
        const Ref<CustomizationConfigBase> config = CustomizationManager::Instance()->GetCustomizationConfig(
            saved.m_customizationArea, saved.m_customizationType, saved.m_customizationName);
        if (config) ApplyCustomization(*config);
    }
}

void PlayerAvatar::ApplyCustomization(const CustomizationConfigBase& config) {
    // These calls are virtual, so the single-player avatar can use this sorting and still colour
    // nothing but its hands.
    if (const auto* palette = Cast<CustomizationConfigColourPalette>(&config)) return ApplyColourPalette(*palette);
    if (const auto* meshConfig = Cast<CustomizationConfigMesh>(&config)) return ApplyMeshConfig(*meshConfig);
    Logging::LogError("Customization config unknown :" + config.Name(), this);
}

void PlayerAvatar::ApplyColourPalette(const CustomizationConfigColourPalette& palette) {
    // A palette may be applied before OnCreate has run, so the materials are made on demand.
    EnsureSetUp();
    // An outfit palette is spread over two materials: the body takes its primary and secondary
    // colours, the hands its tertiary one. Eye palettes leave the hands as they are.
    ColourHands(palette);
    switch (palette.m_area) {
        case CustomizationArea::Outfit:
            m_activeBodyMaterial->SetColor(kOutfitColour, palette.m_primaryColor);
            m_activeBodyMaterial->SetColor(kTrimColour, palette.m_secondaryColor);
            break;
        case CustomizationArea::Skin: m_activeBodyMaterial->SetColor(kSkinColour, palette.m_primaryColor); break;
        case CustomizationArea::Eye: m_eyeRenderer->OwnMaterial().SetColor(kEyeColour, palette.m_primaryColor); break;
        default:
            Logging::LogError(fmt::format("No colour customization set up for :{}", EnumName(palette.m_area)), this);
    }
}

void PlayerAvatar::ColourHands(const CustomizationConfigColourPalette& palette) {
    // Null while a single-player avatar waits for the catalogue. A palette that arrives by then is
    // dropped.
    if (!m_activeHandMaterial) return;
    if (palette.m_area == CustomizationArea::Skin) m_activeHandMaterial->SetColor(kSkinColour, palette.m_primaryColor);
    if (palette.m_area == CustomizationArea::Outfit)
        m_activeHandMaterial->SetColor(kWrapColour, palette.m_tertiaryColor);
}

void PlayerAvatar::ApplyMeshConfig(const CustomizationConfigMesh& meshConfig) {
    if (meshConfig.m_area == CustomizationArea::Eyebrow) return m_eyebrowMeshFilter->SetMesh(meshConfig.m_mesh);
    if (meshConfig.m_area == CustomizationArea::Eye) return m_eyeMeshFilter->SetMesh(meshConfig.m_mesh);
    Logging::LogError(fmt::format("No mesh customization set up for :{}", EnumName(meshConfig.m_area)), this);
}

std::vector<Material*> PlayerAvatar::OwnMaterials() {
    EnsureSetUp();
    std::vector<Material*> materials{m_activeBodyMaterial.get(), m_activeHandMaterial.get(),
                                     m_eyeRenderer ? &m_eyeRenderer->OwnMaterial() : nullptr};
    // A single-player avatar has no body material, and no hand material until the catalogue is
    // ready. Removing the nulls lets the dither loops dereference every entry.
    std::erase(materials, nullptr);
    return materials;
}

void PlayerAvatar::SetDitherOnAvatar(float minDistance, float ditherFallOff) {
    for (Material* material : OwnMaterials()) {
        material->SetFloat(kDitherFalloff, ditherFallOff);
        material->SetFloat(kDitherDistance, minDistance);
        material->SetFloat(kDitherEnabled, 1);
    }
}

void PlayerAvatar::DisableDitherOnAvatar() {
    for (Material* material : OwnMaterials()) material->SetKeyword(kCanDither, false);
}

void PlayerAvatarSinglePlayer::Setup() {
    // Saved choices are looked up through CustomizationManager, so following the save has to wait
    // until it is ready.
    if (CustomizationManager::IsReady()) return FinishSetup();
    CustomizationManager::OnInitializationComplete->Subscribe(this, &Self::OnCatalogueReady);
}

void PlayerAvatarSinglePlayer::OnCatalogueReady() {
    // Without this, another raise of the event would copy the hand material again and register a
    // second listener.
    CustomizationManager::OnInitializationComplete->UnsubscribeAll(this);
    FinishSetup();
}

void PlayerAvatarSinglePlayer::ApplyCustomization(const CustomizationConfigBase& config) {
    // Eye and eyebrow choices are normal in a save but have nothing to act on here, so they are
    // dropped quietly instead of reaching the error in ApplyMeshConfig.
    if (config.m_area == CustomizationArea::Skin || config.m_area == CustomizationArea::Outfit)
        PlayerAvatar::ApplyCustomization(config);
}

void PlayerAvatarSinglePlayer::ApplyMeshConfig(const CustomizationConfigMesh& /*meshConfig*/) {
    Logging::LogError("No outfit/hand alteration set up yet", this);
}

}  // namespace orvex
