#pragma once

namespace orvex {

/// An area of the hub. Saves hold these numbers.
enum class AreaType {
    Unknown,
    Dojo,
    ArcheryPath,
    ArcheryArea,
    BladesArea,
    BladesAreaEntrance,
    DojoEntrance,
    DojoBladesEntrance,
    ZenGarden,
    BambooPathway,
    DojoInterior,
    SocialHubInterior,
    SocialHubExterior,
    BambooGarden,
    DojoArcheryEntrance,
    SocialHubArena,
    Arcade,
    Zen,
    SocialHubInteriorArenaExit,
    SocialHubExteriorExit,
    ArcheryInfinite,
    ArcheryInfiniteChaos,
    ArcheryInfinitePerfectForm,
    QuickPlay,
};

}  // namespace orvex
