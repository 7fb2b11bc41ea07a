/*
 * Holds an on or off state, shows it through two optional objects and lets a group limit how many
 * are on. Set applies the group's rules, then Store writes the state, updates the visuals and
 * raises the event. A toggle joins its group's list when enabled and leaves it when disabled.
 */
#include "engine/ui/controls/toggle.h"

#include <algorithm>

namespace engine {

DESCRIBE_TYPE(Toggle) {
    FIELD(m_isOn);
    FIELD(m_onVisual);
    FIELD(m_offVisual);
    FIELD(m_group);
    FIELD(m_onValueChanged);
    OPERATION(SetIsOn);
    OPERATION(SetIsOnWithoutNotify);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowValue();
    JoinGroup();
}

void Toggle::OnDisable() {
    LeaveGroup();
    Selectable::OnDisable();
}

void Toggle::SetGroup(Ref<ToggleGroup> group) {
    LeaveGroup();
    m_group = group;
    if (IsActiveAndEnabled()) JoinGroup();
}

void Toggle::JoinGroup() {
    if (!m_group) return;
    // Leaving first keeps it from being listed twice.
    LeaveGroup();
    m_group->m_toggles.emplace_back(this);
    if (m_isOn && m_group->IsActiveAndEnabled()) m_group->SwitchOffAllBut(this, true);
}

void Toggle::LeaveGroup() {
    if (m_group) std::erase(m_group->m_toggles, Ref<Toggle>(this));
}

void Toggle::Set(bool isOn, bool notify) {
    if (isOn == m_isOn) return;
    if (m_group && m_group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        if (!isOn && !m_group->AllowsSwitchOff()) return;
        // Written before the others go off, because SwitchOffAllBut stops as soon as the kept
        // toggle is not on.
        m_isOn = isOn;
        if (isOn) m_group->SwitchOffAllBut(this, notify);
        if (m_isOn != isOn) return;  // A listener has switched it back.
    }
    Store(isOn, notify);
}

void Toggle::Store(bool isOn, bool notify) {
    m_isOn = isOn;
    ShowValue();
    if (notify) m_onValueChanged.Raise(isOn);
}

void Toggle::ShowValue() {
    if (m_onVisual) m_onVisual->SetActive(m_isOn);
    if (m_offVisual) m_offVisual->SetActive(!m_isOn);
}

void Toggle::OnPointerClick(PointerEventData& event) {
    if (Accepts(event)) SetIsOn(!m_isOn);
}

void Toggle::OnSubmit(EventData&) {
    if (AcceptsInput()) SetIsOn(!m_isOn);
}

DESCRIBE_TYPE(ToggleGroup) {
    FIELD(m_allowSwitchOff);
    OPERATION_AS("SetAllTogglesOff", [](Self& self) { self.SetAllTogglesOff(); });
}

Ref<Toggle> ToggleGroup::ActiveToggle() const {
    const auto active = std::ranges::find_if(m_toggles, [](const Ref<Toggle>& toggle) { return toggle->IsOn(); });
    return active == m_toggles.end() ? nullptr : *active;
}

void ToggleGroup::SwitchOffAllBut(const Toggle* kept, bool notify) {
    // A copy, since listeners may change the group.
    for (const Ref<Toggle>& toggle : std::vector(m_toggles)) {
        // A listener may have switched the kept toggle off meanwhile; the remaining ones are then
        // left as they are.
        if (kept && !kept->IsOn()) return;
        // Uses Store, since Set would refuse to switch a toggle off in a group that does not allow
        // it.
        if (toggle && toggle != kept && toggle->IsOn()) toggle->Store(false, notify);
    }
}

}  // namespace engine
