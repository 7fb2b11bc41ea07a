#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/events/pointer_event_data.h"

namespace engine {

class InputModule;

/// Runs one of the input modules on its object in each frame, and keeps the selection. Of several enabled event
/// systems only the latest works.
class EventSystem : public Component {
    DECLARE_TYPE(EventSystem, Component);

public:
    /// Empty when there is none.
    static Ref<EventSystem> Current();

    Ref<InputModule> CurrentInputModule() const { return m_currentModule; }
    /// Replaces `results` by the hits of all ray casters: the nearest surface first, and on it the topmost graphic.
    void RaycastAll(const PointerEventData& event, std::vector<RaycastResult>& results);

    Ref<Object> Selected() const { return m_selected; }
    /// Sends deselect and select events if this is a change.
    void SetSelected(Ref<Object> object);
    Ref<Object> FirstSelected() const { return m_firstSelected; }
    bool SendsNavigationEvents() const { return m_sendNavigationEvents; }
    float PixelDragThreshold() const { return m_pixelDragThreshold; }

private:
    struct RankedHit {
        RaycastResult result;
        int priority;
        EntityId surface;
        float surfaceDistance;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    Ref<InputModule> ChooseModule();
    void ChangeModule(Ref<InputModule> module);

    Ref<Object> m_firstSelected;
    bool m_sendNavigationEvents = true;
    float m_pixelDragThreshold = 10;

    Ref<InputModule> m_currentModule;
    Ref<Object> m_selected;
    std::vector<RankedHit> m_ranking;
};

}  // namespace engine
