/*
 * Keeps the enabled event systems in a list, and in each frame the last of them picks an input
 * module on its object and runs it. A change of module takes up the whole frame, so a new module
 * first processes input in the next one. The modules in turn call back for ray casts and for
 * changes of the selection.
 */
#include "engine/ui/events/event_system.h"

#include <algorithm>
#include <tuple>

#include "engine/ui/events/dispatch.h"
#include "engine/ui/events/input_module.h"
#include "engine/ui/events/raycaster.h"

namespace engine {
namespace {

PerRun<std::vector<Ref<EventSystem>>> enabledSystems;

}  // namespace

DESCRIBE_TYPE(EventSystem) {
    FIELD(m_firstSelected);
    FIELD(m_sendNavigationEvents);
    FIELD(m_pixelDragThreshold);
}

Ref<EventSystem> EventSystem::Current() { return enabledSystems->empty() ? nullptr : enabledSystems->back(); }

void EventSystem::OnEnable() { enabledSystems->emplace_back(this); }

// Deactivates the module too, so that none stays active under a disabled system.
void EventSystem::OnDisable() {
    ChangeModule(nullptr);
    std::erase(*enabledSystems, Ref<EventSystem>(this));
}

void EventSystem::OnFrame() {
    if (Current() != this) return;
    const Ref<InputModule> module = ChooseModule();
    if (module.Get() != m_currentModule.Get()) {
        ChangeModule(module);
    } else if (module) {
        module->Process();
    }
}

// The first supported module that asks to be active wins, in component order. If none asks, the
// current one stays while it is enabled, or else the first supported one serves.
Ref<InputModule> EventSystem::ChooseModule() {
    Ref<InputModule> asking;
    Ref<InputModule> fallback = m_currentModule && m_currentModule->IsEnabled() ? m_currentModule : nullptr;
    for (Component* component : Owner().Components()) {
        auto* module = Cast<InputModule>(component);
        if (!module || !module->IsEnabled()) continue;
        module->UpdateModule();
        if (!module->IsModuleSupported()) continue;
        if (!asking && module->ShouldActivateModule()) asking = module;
        if (!fallback) fallback = module;
    }
    return asking ? asking : fallback;
}

void EventSystem::ChangeModule(Ref<InputModule> module) {
    // The member is replaced before either call, so both modules already see the new one as
    // current.
    if (const auto previous = std::exchange(m_currentModule, module)) previous->DeactivateModule();
    if (module) module->ActivateModule();
}

void EventSystem::SetSelected(Ref<Object> object) {
    if (object.Get() == m_selected.Get()) return;
    EventData event;
    // The selection changes before the deselect event goes out, so a handler that asks for it gets
    // the new object. Either object may be empty.
    Send(std::exchange(m_selected, object), &IDeselectHandler::OnDeselect, event);
    Send(m_selected, &ISelectHandler::OnSelect, event);
}

void EventSystem::RaycastAll(const PointerEventData& event, std::vector<RaycastResult>& results) {
    results.clear();
    for (const Ref<Raycaster>& raycaster : Raycaster::Enabled()) raycaster->Raycast(event, results);

    m_ranking.clear();
    for (const RaycastResult& result : results) {
        m_ranking.push_back(
            {result, result.raycaster->SortOrderPriority(), result.raycaster->Surface(), result.distance});
    }
    // Gives all hits on a surface the distance of its nearest one. With hits at 5 and 7 on one
    // canvas and at 6 on another, the first canvas ranks as 5 throughout, so its hit at 7 still
    // precedes the 6.
    for (RankedHit& hit : m_ranking) {
        for (const RankedHit& other : m_ranking) {
            if (hit.surface == 0 || hit.surface != other.surface) continue;
            hit.surfaceDistance = std::min(hit.surfaceDistance, other.result.distance);
        }
    }
    std::ranges::sort(m_ranking, {}, [](const RankedHit& hit) {
        // Widening the priority keeps the negation of the lowest int from overflowing. The surface
        // id keeps two canvases at equal distance from interleaving, and the index settles what is
        // left, as this sort is not stable.
        return std::tuple(-int64_t{hit.priority}, hit.surfaceDistance, hit.surface, -hit.result.depth,
                          hit.result.index);
    });
    std::ranges::transform(m_ranking, results.begin(), &RankedHit::result);
}

}  // namespace engine
