#pragma once

#include "engine/math/color.h"
#include "engine/ui/events/event_handlers.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Graphic;

/// What a control multiplies its graphic by in each state.
struct ControlColors {
    DECLARE_RECORD(ControlColors);

    Color m_normal{0.88F, 0.88F, 0.88F};
    Color m_highlighted;
    Color m_pressed{0.68F, 0.68F, 0.68F};
    Color m_selected{0.92F, 0.92F, 0.92F};
    Color m_disabled{0.6F, 0.6F, 0.6F, 0.55F};
    float m_fadeDuration = 0.08F;  ///< Real seconds.
};

/// The base of the controls: it can be hovered, pressed, selected and reached with the direction keys.
class Selectable : public RectComponent,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
    DECLARE_TYPE(Selectable, RectComponent);

public:
    bool IsInteractable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    Ref<Graphic> TargetGraphic() const { return m_targetGraphic; }
    const ControlColors& Colors() const { return m_colors; }
    void SetColors(const ControlColors& colors);
    /// Makes it the event system's selection.
    void Select();

    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;
    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnSelect(EventData& event) override;
    void OnDeselect(EventData& event) override;
    void OnMove(MoveEventData& event) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    bool AcceptsInput() const { return m_interactable && IsActiveAndEnabled(); }
    bool Accepts(const PointerEventData& event) const { return event.button == PointerButton::Left && AcceptsInput(); }

private:
    Ref<Selectable> FindNeighbour(Vec2 direction) const;
    Color StateColor() const;
    void ShowState(bool atOnce = false);
    Routine FadeTo(Color target);

    bool m_interactable = true;
    Ref<Graphic> m_targetGraphic;  ///< The one on its own object unless set.
    ControlColors m_colors;

    bool m_isHovered = false;
    bool m_isPressed = false;
    bool m_isSelected = false;
    RoutineHandle m_fade;
};

}  // namespace engine
