/*
 * Lists the ray casters in the order they were enabled, which is also the order in which the event
 * system asks them.
 */
#include "engine/ui/events/raycaster.h"

namespace engine {
namespace {

PerRun<std::vector<Ref<Raycaster>>> enabledRaycasters;

}  // namespace

DESCRIBE_TYPE(Raycaster) {}

const std::vector<Ref<Raycaster>>& Raycaster::Enabled() { return *enabledRaycasters; }

void Raycaster::OnEnable() { enabledRaycasters->emplace_back(this); }

void Raycaster::OnDisable() { std::erase(*enabledRaycasters, Ref<Raycaster>(this)); }

}  // namespace engine
