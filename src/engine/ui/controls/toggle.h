#pragma once

#include <vector>

#include "engine/ui/controls/selectable.h"

namespace engine {

class ToggleGroup;

/// A control that is on or off.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    DECLARE_TYPE(Toggle, Selectable);

public:
    bool IsOn() const { return m_isOn; }
    void SetIsOn(bool isOn) { Set(isOn, true); }
    /// The others of its group are switched off silently too.
    void SetIsOnWithoutNotify(bool isOn) { Set(isOn, false); }
    EventList<bool>& OnValueChanged() { return m_onValueChanged; }

    Ref<ToggleGroup> Group() const { return m_group; }
    void SetGroup(Ref<ToggleGroup> group);

    void OnPointerClick(PointerEventData& event) override;
    void OnSubmit(EventData& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFieldsChanged() override { ShowValue(); }

private:
    friend class ToggleGroup;

    void Set(bool isOn, bool notify);
    void Store(bool isOn, bool notify);
    void JoinGroup();
    void LeaveGroup();
    void ShowValue();

    bool m_isOn = false;
    Ref<Object> m_onVisual;   ///< Active while it is on; optional.
    Ref<Object> m_offVisual;  ///< Active while it is off; optional.
    Ref<ToggleGroup> m_group;
    EventList<bool> m_onValueChanged;
};

/// Keeps at most one of its enabled toggles on.
class ToggleGroup : public Component {
    DECLARE_TYPE(ToggleGroup, Component);

public:
    /// Empty when all are off.
    Ref<Toggle> ActiveToggle() const;
    bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
    void SetAllTogglesOff(bool notify = true) { SwitchOffAllBut(nullptr, notify); }
    /// Whether the toggle that is on can be switched off by itself.
    bool AllowsSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { m_allowSwitchOff = allow; }

private:
    friend class Toggle;

    void SwitchOffAllBut(const Toggle* kept, bool notify);

    bool m_allowSwitchOff = true;
    std::vector<Ref<Toggle>> m_toggles;
};

}  // namespace engine
