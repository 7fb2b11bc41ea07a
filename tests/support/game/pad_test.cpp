#include "support/game/pad_test.h"

#include "engine/text/text_graphic.h"
#include "ui/pad/device/pad_reach.h"

namespace orvex {
namespace {

Object* FindAtAnyDepth(const Object& root, std::string_view path, Inactive inactive) {
    if (Object* found = root.Find(path); found && (found->IsActive() || inactive == Inactive::Include)) return found;
    for (const Object* child : root.Children()) {
        if (Object* found = FindAtAnyDepth(*child, path, inactive)) return found;
    }
    return nullptr;
}

Vec3 OnScreen(const Object& control) {
    const Object& screen = PadTest::Screen().Owner();
    const Vec3 middle = control.TransformPoint({control.GetComponent<RectTransform>()->LocalRect().Center(), 0});
    return screen.InverseTransformDirection(middle - screen.Position()) * Vec3(1, 1, 0);
}

}  // namespace

void PadTest::StartPad() {
    for (const char* system : {"areas", "fruit", "weapons", "progression"}) {
        Spawn(fmt::format(R"({{ "from": "@templates/systems/{}" }})", system));
    }
    SpawnRigWithPad();
    StepSeconds(2);
}

void PadTest::SpawnRigWithPad() {
    Rig().DestroyImmediate();
    Spawn(R"({ "from": "@templates/player/rig_with_pad", "name": "Rig" })");
}

Object& PadTest::Control(std::string_view path) {
    for (const Inactive inactive : {Inactive::Skip, Inactive::Include}) {
        if (Object* found = FindAtAnyDepth(Screen().Owner(), path, inactive)) return *found;
    }
    throw std::runtime_error(fmt::format("the pad has no {}", path));
}

std::string PadTest::TextOf(std::string_view path) {
    return std::string(Control(path).GetComponent<TextGraphic>()->Text());
}

void PadTest::Show(PanelType panel) {
    if (!IsPadHeld()) PressMenuButton();
    ASSERT_TRUE(IsPadHeld());
    Screen().SwitchPanel(panel);
    StepSeconds(1);
}

void PadTest::MoveFingertipTo(Vec3 onScreen, float seconds) {
    const IHand& hand = *Pad().InteractionHand();
    const TrackedPose pose =
        HandPosePokingPad(hand, {Screen().Owner().Position(), Screen().Owner().Rotation()}, onScreen);
    if (seconds == 0) return PlaceHand(hand.Side(), pose.position, pose.rotation);
    MoveHand(hand.Side(), pose.position, seconds);
    Step(4);
}

void PadTest::MoveFingertip(const Object& control, Vec3 offset, float seconds) {
    MoveFingertipTo(OnScreen(control) + offset, seconds);
}

void PadTest::Drag(const Object& control, Vec2 by) {
    const Vec2 start = OnScreen(control);
    MoveFingertipTo({start, kPadHoverDepth}, 0);
    MoveFingertipTo({start, kPadPokeDepth}, 0.1F);
    if (by != Vec2(0)) MoveFingertipTo({start + by, kPadPokeDepth}, 0.3F);
    MoveFingertipTo({start + by, kPadHoverDepth}, 0.1F);
}

}  // namespace orvex
