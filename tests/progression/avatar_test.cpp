/*
 * Follows an avatar choice from a clicked tile to the preview and the player's hands, and across a
 * restart. Choices pass through the customization manager into the saves, from which the next run
 * dresses both again. Further tests cover choices that match nothing and the moving preview
 * camera.
 */
#include "engine/render/assets/mesh.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "progression/avatar/customization_manager.h"
#include "progression/avatar/dummy_avatar_handler.h"
#include "progression/avatar/player_avatar.h"
#include "progression_test.h"

namespace orvex {
namespace {

class AvatarTest : public ProgressionTest {
public:
    static CustomizationConfigColourPalette& Palette(std::string_view name) {
        return Load<CustomizationConfigColourPalette>(fmt::format("progression/avatar#{}", name));
    }
    static Color Worn(std::string_view part, const char* property) {
        return Find<MeshRenderer>(part).SharedMaterial().GetColor(property);
    }
    // Searches below the avatar alone, so a part of the same name elsewhere, such as on the rig,
    // is not picked up.
    static MeshRenderer& Previewed(std::string_view part) {
        return *Find("Avatar").FindDescendant(part)->GetComponent<MeshRenderer>();
    }
};

TEST_F(AvatarTest, TilesDressThePreviewAndTheHandsForGood) {
    Spawn(
        R"({ "CustomizationUIHandler": { "m_customizations": [["Outfit", "Colour", ".", "@templates/avatar/palette_tile"],
        ["Skin", "Colour", ".", "@templates/avatar/colour_tile"], ["Eyebrow", "Alteration", ".", "@templates/avatar/mesh_tile"]] } })");
    StartProgression();
    // Indigo is selected from the start, so its colour serves as the reference for a selected
    // tile.
    const Color selected = Find<Image>("indigo").GetColor();
    for (const char* tile : {"maple", "stern"}) Find<Button>(tile).OnClick().Raise();
    EXPECT_NE(Find<Image>("indigo").GetColor(), selected);
    EXPECT_EQ(Find<Image>("maple").GetColor(), selected);
    // Sand belongs to the skin, an area in which no tile was clicked, so its selection has to
    // survive the outfit change.
    EXPECT_EQ(Find<Image>("sand").GetColor(), selected);
    Step();
    EXPECT_EQ(Worn("wrist", "_WrapColor"), Palette("outfit_maple").m_tertiaryColor);

    Restart();
    // No tiles are spawned in this run: the look can come only from what was saved.
    StartProgression();
    Step();
    EXPECT_EQ(Previewed("Body").SharedMaterial().GetColor("_Color2"), Palette("outfit_maple").m_secondaryColor);
    EXPECT_EQ(Worn("wrist", "_SkinColor"), Palette("skin_sand").m_primaryColor);
    EXPECT_EQ(Previewed("Eyebrows").GetMesh()->Name(), "avatar_brows_stern");
    // The preview body goes without the keyword while the loaded avatar material keeps it, so the
    // preview must not edit the material asset itself.
    EXPECT_FALSE(Previewed("Body").SharedMaterial().HasKeyword("_CANDITHER_ON"));
    EXPECT_TRUE(Load<Material>("materials/avatar").HasKeyword("_CANDITHER_ON"));
}

TEST_F(AvatarTest, UnknownChoicesChangeNothing) {
    StartProgression();
    CustomizationConfigColourPalette choice;
    // No palette has this id. Saving such a choice and stepping on must pass without an error, as
    // can happen with a save that names an item no longer offered.
    choice.m_id = "withdrawn";
    CustomizationManager::Instance()->SaveNewCustomizationConfig(choice);
    Step();

    // Has to exist before the call below, which reports that hair has no colour setup.
    const ExpectedErrors errors{"No colour customization set up for :Hair"};
    choice.m_area = CustomizationArea::Hair;
    Find<PlayerAvatar>("Avatar").ApplyCustomization(choice);
}

TEST_F(AvatarTest, PreviewCameraMovesToAnAreaAndSwitchesItselfOff) {
    StartProgression();
    DummyAvatarHandler& preview = *DummyAvatarHandler::Instance;
    const Camera& camera = Find<Camera>("PreviewCamera");
    // The switch-off is requested before the camera is turned on and moved, and must not cut the
    // move short: the camera is still on three steps later.
    preview.DisableCameraAfterDelay(0.1f);
    preview.SetCameraActive(true);
    preview.TransitionCameraToNewPosition(static_cast<int>(CustomizationArea::Skin));
    Step(3);
    EXPECT_TRUE(camera.IsEnabled());
    // The second move begins soon after the first, and the camera has to end at the last target,
    // not at the skin view.
    preview.TransitionCameraToNewPosition(static_cast<int>(CustomizationArea::Eye));
    StepSeconds(1);
    EXPECT_FALSE(camera.IsEnabled());
    EXPECT_LT(Distance(camera.Owner().Position(), Find("FaceView").Position()), 0.001f);
}

}  // namespace
}  // namespace orvex
