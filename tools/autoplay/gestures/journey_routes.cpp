// The ways through the garden.
#include "autoplay/gestures/journey.h"
#include "player/locomotion/teleport_location.h"
#include "world/areas/area_manager.h"
#include "world/portals/ring_fruit_teleporter.h"
#include "world/portals/teleport_portal.h"

namespace orvex::autoplay {
namespace {

using enum AreaType;

AreaType Here() { return AreaManager::Instance->CurrentArea(); }

/// The area of the garden in which the portal to a place stands. For an area of the garden, that area itself.
AreaType DoorstepOf(AreaType area) {
    // Areas that are not listed count as garden areas and come back unchanged. GoTo relies on
    // this: an area that is its own doorstep is reached on foot, and any other through a portal.
    switch (area) {
        case BambooGarden:
        case Arcade:
        case Zen:
        case BladesArea: return BladesAreaEntrance;
        case ArcheryArea:
        case ArcheryInfinite:
        case ArcheryInfinitePerfectForm:
        case ArcheryInfiniteChaos: return ArcheryPath;
        case SocialHubInterior: return SocialHubExterior;
        case QuickPlay: return Dojo;
        default: return area;
    }
}

/// The name of the door between the courtyard and an area of the garden; empty where there is none.
std::string_view DoorOf(AreaType area) {
    // Areas that share a name lie behind the same door, so no door is passed between them.
    switch (area) {
        case DojoInterior: return "DojoDoor";
        case DojoBladesEntrance:
        case BladesAreaEntrance:
        case BambooPathway: return "BladeGate";
        case DojoArcheryEntrance:
        case ArcheryPath: return "ArcheryGate";
        default: return {};
    }
}

/// Every door has the courtyard behind it. `direction` is 1 to leave that, and -1 to come back.
void PassDoor(GameRun& run, std::string_view name, float direction) {
    if (name.empty()) return;
    const Object& door = *FindObjectNamed(name);
    // The two points lie either side of the door, along its own forward axis. Leaving the
    // courtyard visits -1.6 m and then 1.6 m; a direction of -1 flips the signs, so coming back
    // visits them in the opposite order.
    for (const float metres : {-1.6f, 1.6f}) {
        WalkTo(run, door.TransformPoint(kForward * metres * direction));
        run.Wait(0.4f);
    }
}

void WalkThroughGarden(GameRun& run, AreaType area) {
    // From ArcheryPath to BladesAreaEntrance, the player comes back through ArcheryGate and then
    // leaves through BladeGate. The order matters, as the courtyard lies between the two. From
    // BambooPathway to DojoBladesEntrance both names are BladeGate, and neither call is made.
    if (DoorOf(Here()) != DoorOf(area)) {
        PassDoor(run, DoorOf(Here()), -1);
        PassDoor(run, DoorOf(area), 1);
    }
    WalkTo(run, TeleportLocation::FindTeleportLocation(area)->m_locationTransform->Position());
}

void StepInto(GameRun& run, const TeleportPortal& portal) {
    // Read before the walk, so that nothing is asked of the portal once the trip has begun.
    const AreaType destination = portal.Destination();
    WalkInto(run, portal);
    ArriveIn(run, destination);
}

// Looks only among the portals found at this moment, so the player has to be at the area's
// doorstep first.
const TeleportPortal& PortalTo(AreaType area) {
    for (const Ref<TeleportPortal>& portal : FindComponents<TeleportPortal>()) {
        if (portal->Destination() == area) return *portal;
    }
    throw PlayFailure(fmt::format("no portal to {} is in view", EnumName(area)));
}

}  // namespace

void WalkInto(GameRun& run, const TeleportPortal& portal) {
    // Worked out before the first walk, after which the portal is not touched again. The stop 2 m
    // in front lines the player up, so the last stretch goes in from that side.
    const Vec3 middle = portal.Owner().TransformPoint(kForward * -0.1f);
    WalkTo(run, portal.Owner().TransformPoint(kForward * -2.0f));
    WalkTo(run, middle);
}

void ArriveIn(GameRun& run, AreaType area) {
    // The area alone is not enough: the teleport has to be over as well, or the next gesture would
    // start in the middle of it.
    run.WaitUntil(fmt::format("the player is in {}", EnumName(area)),
                  [&] { return Here() == area && !Rig().IsTeleporting(); });
    run.Wait(1);
}

void PullRingFruit(GameRun& run, AreaType area) {
    const auto ring = FindComponents<RingFruitTeleporter>();
    const auto choice = std::ranges::find(ring, area, [](const auto& fruit) { return fruit->m_areaType; });
    Require(choice != ring.end(), fmt::format("the ring offers {}", EnumName(area)));
    PointAt(run, HandSide::Right, (*choice)->Owner().Position());
    run.Wait(0.3f);
    Tap(run, HandSide::Right, ControllerButton::Grip, 0.3f);
    run.Screenshot("ring-fruit-pulled");
    ArriveIn(run, area);
}

// Each step reads the current area anew, because the one before may have changed it. From
// ArcheryArea to Zen, the doorstep differs from the area, so the WayBack portal comes first; then
// the garden is crossed to BladesAreaEntrance, and the portal there leads to Zen. From QuickPlay
// the ring leads to Dojo, which is its own doorstep, so no WayBack is needed.
void GoTo(GameRun& run, AreaType area) {
    if (Here() == area) return ArriveIn(run, area);
    if (Here() == QuickPlay) PullRingFruit(run, Dojo);
    if (DoorstepOf(Here()) != Here()) StepInto(run, Nearest<TeleportPortal>("WayBack"));
    WalkThroughGarden(run, DoorstepOf(area));
    DoorstepOf(area) == area ? ArriveIn(run, area) : StepInto(run, PortalTo(area));
}

}  // namespace orvex::autoplay
