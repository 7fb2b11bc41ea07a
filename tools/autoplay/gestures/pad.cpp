/*
 * Works the wrist pad as a player does, by moving the tracked hands and tapping the menu button.
 * Opening it puts the holding hand where the pad can be read, and the other hand's fingertip then
 * does the poking. Pokes, drags and panel changes all end in the same fingertip move, which needs
 * an open pad because it dereferences the interaction hand. Travel by map strings these together
 * and closes the pad after arrival.
 */
#include "autoplay/gestures/pad.h"

#include "autoplay/gestures/journey.h"
#include "engine/ui/controls/button.h"
#include "ui/pad/device/pad_controller.h"
#include "ui/pad/device/pad_reach.h"
#include "ui/pad/panels/pad_ui_controller.h"
#include "ui/pad/panels/pad_ui_panel.h"

namespace orvex::autoplay {
namespace {

constexpr float kStrokeTime = 0.1f;

PadController& Pad() { return *Rig().m_pad.As<PadController>(); }

Object* FindActive(const Object& root, std::string_view path) {
    // An inactive match does not end the search: the children are still tried, depth first, and
    // the first active match is taken.
    if (Object* found = root.Find(path); found && found->IsActive()) return found;
    for (const Object* child : root.Children()) {
        if (Object* found = FindActive(*child, path)) return found;
    }
    return nullptr;
}

void MoveFingertip(GameRun& run, Vec2 point, float depth, float seconds) {
    const Object& screen = *Pad().m_padCanvasTransform;
    // Having an interaction hand is what counts as open here, so this must not run while the pad
    // is closed.
    const IHand& hand = *Pad().InteractionHand();
    MoveHand(run, hand.Side(), HandPosePokingPad(hand, {screen.Position(), screen.Rotation()}, {point, depth}),
             seconds);
    run.Step(4);
}

}  // namespace

void OpenPad(GameRun& run) {
    // The same button opens and closes the pad, so it is tapped only when no hand is interacting;
    // a tap on an open pad would close it.
    if (!Pad().InteractionHand()) Tap(run, HandSide::Left, ControllerButton::Menu);
    run.WaitUntil("the pad opens", [] { return static_cast<bool>(Pad().InteractionHand()); }, 1);
    const IHand& holding = *Pad().InteractionHand()->OtherHand();
    MoveHand(run, holding.Side(), HandPoseHoldingPad(holding, PadReadingPose(holding, HeadPose(run))));
    run.Wait(0.2f);
}

void ClosePad(GameRun& run) {
    if (Pad().InteractionHand()) Tap(run, HandSide::Left, ControllerButton::Menu);
    for (const HandSide side : kHands) MoveHand(run, side, RestPose(run, side));
    run.WaitUntil("the pad is stored", [] { return !Pad().Owner().IsActive(); }, 3);
}

void ShowPanel(GameRun& run, PadPanelType panel) {
    OpenPad(run);
    const PadUIController& screen = *Pad().m_padUIController;
    for (const Ref<PadUIPanel>& each : screen.m_panels) {
        // The main panel has no button: that of the one on show leads back to it.
        const bool leadsThere = panel == PadPanelType::Main ? each == screen.m_activePanel : each->m_panelType == panel;
        // The second test reads the active panel afresh in each round. From the map to the main
        // panel, the map's button is poked once; when the main panel is then active, later rounds
        // poke nothing.
        if (leadsThere && screen.m_activePanel->m_panelType != panel) Poke(run, each->m_openButton->Owner());
    }
    Require(screen.m_activePanel->m_panelType == panel, fmt::format("the pad shows its {} panel", EnumName(panel)));
    run.Wait(0.5f);
}

Object& PadControl(std::string_view path) {
    Object* control = FindActive(*Pad().m_padCanvasTransform, path);
    Require(control, fmt::format("the pad shows {}", path));
    return *control;
}

void Poke(GameRun& run, const Object& control) { Drag(run, control, {}); }

void Drag(GameRun& run, const Object& control, Vec2 by) {
    const Object& screen = *Pad().m_padCanvasTransform;
    const Vec3 middle = control.TransformPoint({control.GetComponent<RectTransform>()->LocalRect().Center(), 0});
    // Worked out once, before the finger moves, so that a control that follows the finger does not
    // shift the end of the drag.
    const Vec2 start = screen.InverseTransformDirection(middle - screen.Position());
    MoveFingertip(run, start, kPadHoverDepth, 0.3f);
    MoveFingertip(run, start, kPadPokeDepth, kStrokeTime);
    // Without an offset the finger goes straight back out, which makes the drag a poke.
    if (by != Vec2(0)) MoveFingertip(run, start + by, kPadPokeDepth, 0.4f);
    MoveFingertip(run, start + by, kPadHoverDepth, kStrokeTime);
}

void LowerFinger(GameRun& run) { MoveFingertip(run, {0.2f, kPadFingerRest}, kPadHoverDepth, 0.3f); }

void TravelByMap(GameRun& run, AreaType area) {
    ShowPanel(run, PadPanelType::Map);
    Poke(run, fmt::format("{}Place", EnumName(area)));
    run.Screenshot("map_popup");
    Poke(run, "Travel");
    // The pad is put away only after the arrival in the new area.
    ArriveIn(run, area);
    ClosePad(run);
}

}  // namespace orvex::autoplay
