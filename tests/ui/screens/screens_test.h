#pragma once

#include "core/events/flow_events.h"
#include "core/saves/player_data_manager.h"
#include "engine/text/text_graphic.h"
#include "game/manager/game_manager.h"
#include "support/game/rig_test.h"

namespace orvex {

/// A rig, and a timed mode of two setlists, the second of which opens after two levels of the first.
class ScreensTest : public RigTest {
public:
    ScreensTest() { DefineMode(); }

    static void DefineMode();
    /// Loads a game manager with its board and the given further screens, which `managerFields` may name.
    GameManager& LoadArena(std::string_view screens = "", std::string_view managerFields = "",
                           std::string_view board = "game_board");

    static Ref<Level> LevelNamed(std::string_view id) { return Content::Load<Level>(fmt::format("test/mode#{}", id)); }
    /// Announces a won game, as its manager would.
    void FinishGame(std::string_view levelId, int score, int previousScore = -1);
    /// Points at it and pulls the trigger.
    void ClickOn(const Object& control);

    /// "Parent/Child" finds the nearest descendant of each name in turn.
    static Object& At(std::string_view path);
    static std::string TextOf(const Object& object) { return object.GetComponent<TextGraphic>()->Text(); }
    static std::string TextAt(std::string_view path) { return TextOf(At(path)); }
    static bool IsShown(std::string_view path) { return At(path).IsActive(); }
};

}  // namespace orvex
