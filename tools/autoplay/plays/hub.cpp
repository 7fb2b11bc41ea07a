#include "autoplay/gestures/journey.h"
#include "autoplay/play.h"
#include "engine/render/graphics.h"

using namespace orvex;
using namespace orvex::autoplay;

namespace {

using enum AreaType;

void LookAround(GameRun& run, AreaType area) {
    for (const Vec3& direction : {kForward, kRight, -kForward, -kRight}) {
        LookAt(run, HeadPose(run).position + direction);
        run.Step(2);
        run.Screenshot(EnumName(area));
        if (Graphics::Current())
            fmt::print("{} {} {}\n", EnumName(area), Graphics::Current()->Stats().drawCalls,
                       Graphics::Current()->Stats().triangles);
    }
}

}  // namespace

PLAY("hub", "Visits every area by portal, door, map and quick play, and completes a challenge") {
    StartAsReturningPlayer(run);
    for (const AreaType area : {Dojo, DojoEntrance, DojoInterior, BladesAreaEntrance, BambooGarden, BambooPathway,
                                ArcheryPath, ZenGarden, SocialHubInterior, SocialHubExterior, QuickPlay, Dojo}) {
        GoTo(run, area);
        LookAround(run, area);
    }
}
