/*
 * Tracks whether a control is hovered, pressed and selected, and tints its graphic to match. The
 * event handlers set a flag and call ShowState, which takes the colour from StateColor and either
 * fades to it or applies it at once. Selection belongs to the event system: Select only asks for
 * it, and m_isSelected turns true when OnSelect arrives. Direction keys go through OnMove to the
 * neighbour with the best score on the same canvas.
 */
#include "engine/ui/controls/selectable.h"

#include "engine/ui/canvas.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/graphics/graphic.h"

namespace engine {

DESCRIBE_TYPE(ControlColors) {
    FIELD(m_normal);
    FIELD(m_highlighted);
    FIELD(m_pressed);
    FIELD(m_selected);
    FIELD(m_disabled);
    FIELD(m_fadeDuration);
}

DESCRIBE_TYPE(Selectable) {
    FIELD(m_interactable);
    FIELD(m_targetGraphic);
    FIELD(m_colors);
    OPERATION(SetInteractable);
    OPERATION(Select);
}

void Selectable::OnCreate() {
    RectComponent::OnCreate();
    if (!m_targetGraphic) m_targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { ShowState(true); }

void Selectable::OnDisable() {
    // Cleared so that the control does not still look hovered or pressed when it is enabled again.
    m_isHovered = m_isPressed = m_isSelected = false;
    ShowState(true);
}

void Selectable::SetInteractable(bool interactable) {
    // The exchange stores the new value and returns the old one, so setting the same value again
    // ends here.
    if (std::exchange(m_interactable, interactable) == interactable) return;
    if (const auto system = EventSystem::Current(); system && !interactable && system->Selected() == &Owner()) {
        system->SetSelected(nullptr);
    }
    ShowState();
}

void Selectable::SetColors(const ControlColors& colors) {
    m_colors = colors;
    ShowState();
}

void Selectable::Select() {
    if (const auto system = EventSystem::Current()) system->SetSelected(Owner());
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_isHovered = true;
    ShowState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_isHovered = false;
    ShowState();
}

void Selectable::OnPointerDown(PointerEventData& event) {
    if (!Accepts(event)) return;
    Select();
    m_isPressed = true;
    ShowState();
}

void Selectable::OnPointerUp(PointerEventData& event) {
    // Does not ask AcceptsInput, so a control that stops being interactable while held still loses
    // its pressed state.
    if (event.button != PointerButton::Left) return;
    m_isPressed = false;
    ShowState();
}

void Selectable::OnSelect(EventData&) {
    m_isSelected = true;
    ShowState();
}

void Selectable::OnDeselect(EventData&) {
    m_isSelected = false;
    ShowState();
}

void Selectable::OnMove(MoveEventData& event) {
    if (const auto neighbour = FindNeighbour(event.direction)) neighbour->Select();
}

Ref<Selectable> Selectable::FindNeighbour(Vec2 direction) const {
    const auto canvas = GetComponentInParent<Canvas>();
    if (!canvas) return nullptr;
    const auto middleOf = [](const Selectable& control) {
        return control.Owner().TransformPoint(Vec3(control.Rectangle().LocalRect().Center(), 0));
    };
    Ref<Selectable> best;
    float bestScore = 0;
    for (const Ref<Selectable>& other : canvas->GetComponentsInChildren<Selectable>()) {
        // A control whose graphic has a depth of -1 is passed over; one without a target graphic
        // still counts.
        const bool isHidden = other->m_targetGraphic && other->m_targetGraphic->Depth() == -1;
        if (other == this || !other->AcceptsInput() || isHidden) continue;
        // Favours what is near and what lies straight ahead.
        const Vec3 offset = middleOf(*other) - middleOf(*this);
        // For a direction of length 1 this is the cosine of the angle over the distance: 100 units
        // straight ahead scores 0.01, the same distance at 45 degrees about 0.007. What lies
        // behind scores below 0 and cannot beat the initial bestScore.
        const float score = Dot(Owner().TransformDirection(Vec3(direction, 0)), offset) / LengthSquared(offset);
        if (score > bestScore) {
            bestScore = score;
            best = other;
        }
    }
    return best;
}

Color Selectable::StateColor() const {
    // The first match wins, so a control that is both pressed and hovered shows the pressed
    // colour.
    if (!m_interactable) return m_colors.m_disabled;
    if (m_isPressed) return m_colors.m_pressed;
    if (m_isHovered) return m_colors.m_highlighted;
    return m_isSelected ? m_colors.m_selected : m_colors.m_normal;
}

void Selectable::ShowState(bool atOnce) {
    // Stopped first, so that two fades never write to the same graphic.
    m_fade.Stop();
    if (!m_targetGraphic) return;
    if (atOnce || !IsActiveAndEnabled()) {
        m_targetGraphic->SetRendererColor(StateColor());
    } else {
        m_fade = StartRoutine(FadeTo(StateColor()));
    }
}

Routine Selectable::FadeTo(Color target) {
    // Starting from the colour now shown lets a new fade take over from an interrupted one without
    // a jump.
    const Color start = m_targetGraphic->RendererColor();
    for (float time = 0; time < m_colors.m_fadeDuration && start != target; time += Time::UnscaledDelta()) {
        m_targetGraphic->SetRendererColor(Lerp(start, target, time / m_colors.m_fadeDuration));
        co_await NextFrame();
        // The graphic may go away while the routine waits, so it is checked after each resume.
        if (!m_targetGraphic) co_return;
    }
    // The loop ends short of the target, or is skipped for a duration of 0, so the exact colour is
    // set here.
    m_targetGraphic->SetRendererColor(target);
}

}  // namespace engine
