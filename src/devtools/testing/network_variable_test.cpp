/*
 * The peer with state authority writes the current tick into the networked variable, the change
 * callback copies it to a plain member, and the late frame step shows that member. The label lives
 * in the world but is placed and scaled anew each frame to look like fixed screen text.
 */
#include "devtools/testing/network_variable_test.h"

#include "engine/content/content.h"
#include "engine/net/runner.h"
#include "engine/render/assets/material.h"
#include "engine/render/components/camera.h"
#include "engine/text/text_label.h"

namespace orvex {
namespace {

/// The field's rectangle for the first player, in pixels from the upper left corner; each player's is 20 lower.
constexpr Rect kField{10, 10, 200, 20};

}  // namespace

DESCRIBE_TYPE(NetworkVariableTest) {}

void NetworkVariableTest::OnCreate() {
    m_text = Object::Create("Network variable", &Owner()).AddComponent<TextLabel>();
    // The pivot is the upper left corner, so the position set each frame is where that corner
    // lands.
    m_text->Rectangle().SetPivot({0, 1});
    m_text->Rectangle().SetSize(kField.Size());
    m_text->SetAlignment(Alignment::Left);
    m_text->SetFontSize(kField.height * 0.8F);
    m_text->SetFontMaterial(Content::Load<Material>("materials/text#overlay"));
}

void NetworkVariableTest::OnNetworkTick() {
    if (HasStateAuthority()) TestVariable = Runner().CurrentTick();
}

void NetworkVariableTest::OnTestVariableChanged() { m_currentValue = TestVariable; }

std::string NetworkVariableTest::Text() const {
    return IsSpawned() && HasStateAuthority() ? fmt::format("{} (StateAuthority)", m_currentValue)
                                              : fmt::format("{}", m_currentValue);
}

void NetworkVariableTest::OnLateFrame() {
    const Ref<Camera> camera = Camera::OnScreen();
    m_text->Owner().SetActive(camera && IsSpawned());
    if (!camera || !IsSpawned()) return;
    m_text->SetText(Text());
    const Vec2 screen = camera->PixelSize();
    const auto pixelAt = [&](Vec2 pixel) {
        // Pixels count down from the top while the viewport counts up, hence the 1 - y: pixel row
        // 10 of 1000 becomes 0.99. The depth is 1 in front of the camera.
        return camera->ViewportToWorldPoint({pixel.x / screen.x, 1 - pixel.y / screen.y, 1});
    };
    // Index 2 moves the line down 40 pixels, to 50; a negative index shares the first row.
    const float row = 20 * static_cast<float>(std::max(InputAuthority().AsIndex(), 0));
    Object& label = m_text->Owner();
    label.SetPose(pixelAt({kField.x, kField.y + row}), camera->Owner().Rotation());
    // The world width of one pixel at that depth becomes the label's unit, and dividing by the
    // owner's scale cancels what the label inherits as its child.
    label.SetLocalScale(Vec3(Distance(pixelAt({0, 0}), pixelAt({1, 0}))) / Owner().WorldScale());
}

}  // namespace orvex
