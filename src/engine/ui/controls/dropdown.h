#pragma once

#include <string>
#include <vector>

#include "engine/ui/controls/selectable.h"

namespace engine {

class Canvas;
class TextPanelLabel;
class Toggle;

/// A control that shows one of several texts, and opens a list to choose another.
class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
    DECLARE_TYPE(Dropdown, Selectable);

public:
    const std::vector<std::string>& Options() const { return m_options; }
    /// Closes the list, and silently keeps the value within the new options.
    void SetOptions(std::vector<std::string> options);
    /// An index into the options.
    int Value() const { return m_value; }
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    EventList<int>& OnValueChanged() { return m_onValueChanged; }

    bool IsExpanded() const { return static_cast<bool>(m_list); }
    void Show();
    void Hide();

    void OnPointerClick(PointerEventData& event) override;
    void OnSubmit(EventData&) override { Show(); }
    void OnCancel(EventData&) override { Hide(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// Makes the unseen button that covers the canvas behind the open list and closes it.
    virtual Object& CreateBlocker(Canvas& rootCanvas);

private:
    void FillList(Toggle& pattern);
    void FitList(Canvas& rootCanvas);
    void Choose(int index);

    std::vector<std::string> m_options;
    int m_value = 0;
    Ref<TextPanelLabel> m_caption;
    /// An inactive child that is copied as the list. It holds one toggle with a label, the pattern for the items.
    Ref<RectTransform> m_template;
    EventList<int> m_onValueChanged;

    Ref<Object> m_list;
    Ref<Object> m_blocker;
};

}  // namespace engine
