#pragma once

#include "autoplay/gestures/body.h"
#include "ui/pad/panels/pad_panel_type.h"

namespace orvex::autoplay {

/// With the menu button, unless it is open already, and holds it up to be read.
void OpenPad(GameRun& run);
/// And waits until it is back on the wrist.
void ClosePad(GameRun& run);
/// Opens the pad if need be, and pokes the panel's button unless that is on show.
void ShowPanel(GameRun& run, PadPanelType panel);

/// The active object on the pad's screen at the end of that path, which may begin at any depth: "Music/Control".
Object& PadControl(std::string_view path);
/// In and out again, with the free fingertip.
void Poke(GameRun& run, const Object& control);
inline void Poke(GameRun& run, std::string_view path) { Poke(run, PadControl(path)); }
/// From its middle, by metres to the right and up.
void Drag(GameRun& run, const Object& control, Vec2 by);
/// Below the screen, without brushing it.
void LowerFinger(GameRun& run);

void TravelByMap(GameRun& run, AreaType area);

}  // namespace orvex::autoplay
