#include "app/desktop/desktop_headset.h"
#include "engine/content/scene_loading.h"
#include "engine/input/headset.h"
#include "engine/render/components/camera.h"
#include "engine/ui/controls/slider.h"
#include "player/rig/player.h"
#include "support/scene_test.h"

namespace orvex {
namespace {

/// The garden, played with the mouse and the keyboard alone.
class DesktopPlayTest : public SceneTest {
protected:
    DesktopPlayTest() {
        Headset::Get().Use<DesktopHeadset>();
        EXPECT_TRUE(LoadScene("garden"));
        StepSeconds(0.5F);
    }

    void PointAt(Vec3 point, int frames = 10) {
        const Vec2 position(Camera::Main()->WorldToScreenPoint(point));
        input.Post({WindowEvent::Kind::MouseMoved, 0, position, position - input.MousePosition()});
        Step(frames);
    }

    void Hold(MouseButton button, bool held) {
        input.PostButton(button, held);
        Step(2);
    }

    DesktopInput& input = DesktopInput::Get();
};

TEST_F(DesktopPlayTest, TheMousePullsPassesAndThrows) {
    const Grabbable& apple = Find<Grabbable>("Apple");
    PointAt(apple.Owner().Position());
    Hold(MouseButton::Right, true);
    ASSERT_TRUE(StepUntil([&] { return apple.CurrentHand() == Player::Instance->RightHand(); }, 1));

    // Swap to the left hand, reach to where the right one now rests, and take over.
    input.PostKey(Key::Tab, true);
    Step();
    Hold(MouseButton::Right, false);
    StepSeconds(0.3F);
    PointAt(apple.Owner().Position() + kRight * 0.1F);
    Hold(MouseButton::Right, true);
    ASSERT_EQ(apple.CurrentHand(), Player::Instance->LeftHand());

    PointAt({0, 1.8F, 2}, 3);
    Hold(MouseButton::Right, false);
    EXPECT_GT(apple.InstantVelocity().y, 1);
}

TEST_F(DesktopPlayTest, TheMouseDragsASliderAlsoWithSomethingInItsHand) {
    const Slider& slider = Find<Slider>();
    const auto dragBy = [&](float metres) {
        PointAt(slider.Owner().Position());
        Hold(MouseButton::Left, true);
        PointAt(slider.Owner().Position() + slider.Owner().Right() * metres);
        Hold(MouseButton::Left, false);
        return slider.Value();
    };
    const float before = slider.Value();
    const float raised = dragBy(0.3F);
    EXPECT_GT(raised, before + 15);
    EXPECT_LT(dragBy(-0.3F), raised - 15);

    Grabbable& apple = Find<Grabbable>("Apple");
    Player::Instance->RightHand()->ForceGrab(apple);
    apple.CanBeReleased = false;
    EXPECT_NEAR(dragBy(0.3F), raised, 2);
    EXPECT_EQ(Player::Instance->PointerHand(), Player::Instance->LeftHand());
}

}  // namespace
}  // namespace orvex
