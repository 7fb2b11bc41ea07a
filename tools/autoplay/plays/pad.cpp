#include "autoplay/gestures/pad.h"

#include "autoplay/gestures/arena.h"
#include "autoplay/gestures/journey.h"
#include "autoplay/gestures/swordsman.h"
#include "autoplay/play.h"
#include "core/saves/objects/settings_data.h"
#include "core/saves/player_data_manager.h"
#include "core/unlockables/unlockable_template.h"
#include "engine/content/content.h"
#include "engine/localisation/localisation.h"
#include "gameplay/items/item_manager.h"
#include "progression/avatar/customization_config.h"
#include "progression/avatar/customization_manager.h"
#include "progression/missions/mission.h"

using namespace orvex;
using namespace orvex::autoplay;

namespace {

void LookAtEveryPanel(GameRun& run) {
    const auto picture = [&](std::string_view name) {
        MoveHand(run, HandSide::Right, RestPose(run, HandSide::Right));
        run.Screenshot(fmt::format("{}_{}", Localisation::CurrentLanguage(), name));
    };
    using enum PadPanelType;
    for (const PadPanelType panel : {Main, Map, Mission, Armory, Customization, Settings}) {
        ShowPanel(run, panel);
        picture(EnumName(panel));
    }
    for (const std::string_view tab : {"MovingTab", "ViewTab", "BowTab"}) {
        Poke(run, tab);
        picture(tab);
    }
    Poke(run, "GeneralTab");
}

void ChangeSettings(GameRun& run) {
    ShowPanel(run, PadPanelType::Settings);
    Drag(run, PadControl("Music/Control"), {-0.06f, 0});
    Poke(run, "MovingTab");
    Poke(run, "Dash");
    Poke(run, "GeneralTab");
    Poke(run, "Spanish");
    run.Wait(1);
}

}  // namespace

PLAY("pad", "Works every panel of the pad, in both languages") {
    StartAsReturningPlayer(run);
    LookAtEveryPanel(run);
    ChangeSettings(run);
    LookAtEveryPanel(run);
}
