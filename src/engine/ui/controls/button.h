#pragma once

#include "engine/ui/controls/selectable.h"

namespace engine {

/// A control that raises `OnClick` when it is clicked or submitted.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    DECLARE_TYPE(Button, Selectable);

public:
    /// Raising it directly ignores whether the button is interactable.
    EventList<>& OnClick() { return m_onClick; }
    /// Clicks it if it is interactable and enabled.
    void Press();

    void OnPointerClick(PointerEventData& event) override;
    void OnSubmit(EventData&) override { Press(); }

private:
    EventList<> m_onClick;
};

}  // namespace engine
