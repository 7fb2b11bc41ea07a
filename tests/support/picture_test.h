#pragma once

#include "engine/render/components/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/window/display.h"
#include "support/scene_test.h"

namespace engine {

/// A test that draws off screen. Its camera stands at the origin and looks along +Z with a right angle of view, so the
/// point (x, y, 1) shows at (x, y) of a picture that runs from -1 to 1.
class PictureTest : public SceneTest {
public:
    static constexpr int kSide = 64;

    void SetUp() override;

    /// Spawns an unlit square that faces the camera. `fields` go into its object, `material` into its material.
    Object& Square(Vec3 position, float side, std::string_view color, std::string_view material = "",
                   std::string_view fields = "");

    void Draw() { picture = display->Capture(); }
    glm::u8vec4 PixelAt(float x, float y) const;
    /// "black", "red", "green", "blue", "yellow", "cyan", "magenta" or "white" where it is plainly so; else "mixed".
    std::string ColorAt(float x, float y) const;
    RenderStats Stats() const { return display->GetGraphics().Stats(); }

    std::unique_ptr<Display> display;
    Ref<Camera> camera;
    Picture picture;
};

}  // namespace engine
