/*
 * Shows the chosen text and, while open, keeps two temporary objects: a list copied from the
 * template and a blocker behind it that closes it. Show builds both, Hide dismisses both, and a
 * live m_list is what counts as expanded. Choosing an item closes the list before the value
 * changes, so listeners already find it closed.
 */
#include "engine/ui/controls/dropdown.h"

#include <algorithm>

#include "engine/text/text_panel_label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/events/graphic_raycaster.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/layout_rebuilder.h"

namespace engine {
namespace {

// The blocker takes 29999, one below, so that the list stays in front of it and its items get the
// clicks.
constexpr int kListSortingOrder = 30000;

/// Lets the cancel key close the list while one of its items is selected.
class DropdownItem : public Component, public ICancelHandler {
    DECLARE_TYPE(DropdownItem, Component);

public:
    void OnCancel(EventData&) override { GetComponentInParent<Dropdown>()->Hide(); }
};

DESCRIBE_TYPE(DropdownItem) {}

// Empties the reference before deactivating, so code that runs during the deactivation already
// finds it gone.
void Dismiss(Ref<Object>& object) {
    if (!object) return;
    const Ref<Object> dismissed = std::exchange(object, nullptr);
    dismissed->SetActive(false);
    Destroy(*dismissed);
}

}  // namespace

DESCRIBE_TYPE(Dropdown) {
    FIELD(m_options);
    FIELD(m_value);
    FIELD(m_caption).Required();
    FIELD(m_template).Required();
    FIELD(m_onValueChanged);
    OPERATION(SetValue);
    OPERATION(Show);
    OPERATION(Hide);
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    SetValueWithoutNotify(m_value);
}

void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    // Closed first, because the open items hold indices into the old options.
    Hide();
    m_options = std::move(options);
    SetValueWithoutNotify(m_value);
}

void Dropdown::SetValue(int value) {
    const int before = m_value;
    SetValueWithoutNotify(value);
    if (m_value != before) m_onValueChanged.Raise(m_value);
}

void Dropdown::SetValueWithoutNotify(int value) {
    // With three options, 7 becomes 2 and -1 becomes 0; without options the value is 0.
    m_value = m_options.empty() ? 0 : Clamp(value, 0, static_cast<int>(m_options.size()) - 1);
    m_caption->SetText(m_options.empty() ? std::string_view() : m_options[m_value]);
}

void Dropdown::OnPointerClick(PointerEventData& event) {
    if (Accepts(event)) Show();
}

void Dropdown::Show() {
    const auto canvas = GetComponentInParent<Canvas>();
    if (!AcceptsInput() || IsExpanded() || m_options.empty() || !canvas) return;

    // The copy becomes a child of the dropdown, which is how DropdownItem finds it from inside the
    // list.
    m_list = Instantiate(m_template->Owner(), &Owner());
    m_list->SetName("List");
    m_list->SetLayer(Owner().Layer());
    m_list->AddComponent<Canvas>().SetSortingOrder(kListSortingOrder);
    m_list->SetActive(true);
    // Filling has to come before fitting, which measures the items.
    FillList(*m_list->GetComponentInChildren<Toggle>());
    FitList(canvas->RootCanvas());
    m_blocker = CreateBlocker(canvas->RootCanvas());
}

void Dropdown::FillList(Toggle& pattern) {
    for (int index = 0; index < std::ssize(m_options); ++index) {
        Toggle& item = Instantiate(pattern, pattern.Owner().Parent());
        item.Owner().SetName(m_options[index]);
        item.Owner().AddComponent<DropdownItem>();
        item.GetComponentInChildren<TextPanelLabel>()->SetText(m_options[index]);
        // Set silently and before subscribing, so marking the current item does not count as a
        // choice.
        item.SetIsOnWithoutNotify(index == m_value);
        // The new state is ignored: a click that switches the current item off also chooses its
        // index and closes the list.
        item.OnValueChanged().Subscribe(this, [this, index] { Choose(index); });
        if (index == m_value) item.Select();
    }
    // Removed at once, so that the layout rebuilt in FitList does not count the pattern as an
    // item.
    DestroyImmediate(pattern.Owner());
}

void Dropdown::FitList(Canvas& rootCanvas) {
    RectTransform& list = RectTransform::Of(*m_list);
    LayoutRebuilder::Rebuild(*m_list);
    if (const auto scroll = m_list->GetComponent<ScrollRect>()) {
        const float spare = scroll->Viewport().Size().y - scroll->Content().Size().y;
        // A viewport 200 high over 120 of content has 80 to spare, and the list shrinks by that;
        // longer content keeps the height and scrolls.
        if (spare > 0) list.SetLength(kVertical, list.Size().y - spare);
        const auto last = static_cast<float>(m_options.size() - 1);
        // Position 1 is the top: of five options, index 1 gives 1 - 1/4 = 0.75 and the last gives
        // 0.
        scroll->SetVerticalNormalizedPosition(1 - InverseLerp(0, last, static_cast<float>(m_value)));
    }

    // A list that would hang off the canvas opens upwards instead.
    const float bottom = rootCanvas.Owner().InverseTransformPoint(list.WorldCorners()[0]).y;
    if (bottom >= rootCanvas.Rectangle().LocalRect().y) return;
    // Mirrors the placement vertically: anchors at 0 with a pivot of 1, which hang the list below,
    // become anchors at 1 with a pivot of 0, which stand it on top.
    const Anchors anchors = list.GetAnchors();
    list.SetAnchors({{anchors.min.x, 1 - anchors.max.y}, {anchors.max.x, 1 - anchors.min.y}});
    list.SetPivot({list.Pivot().x, 1 - list.Pivot().y});
    list.SetAnchoredPosition(list.AnchoredPosition() * Vec2(1, -1));
}

Object& Dropdown::CreateBlocker(Canvas& rootCanvas) {
    Object& blocker = Object::Create("Blocker", &rootCanvas.Owner());
    blocker.SetLayer(Owner().Layer());
    blocker.AddComponent<LayoutElement>().SetIgnoresLayout(true);
    blocker.AddComponent<Canvas>().SetSortingOrder(kListSortingOrder - 1);
    blocker.AddComponent<GraphicRaycaster>();
    // Added before the button, whose OnCreate looks for a graphic on the same object.
    blocker.AddComponent<Graphic>();
    blocker.AddComponent<Button>().OnClick().Subscribe(this, &Dropdown::Hide);
    return blocker;
}

void Dropdown::Choose(int index) {
    Hide();
    SetValue(index);
}

void Dropdown::Hide() {
    // Returning here when closed also keeps SetOptions and OnDisable from taking the selection.
    if (!IsExpanded()) return;
    Dismiss(m_list);
    Dismiss(m_blocker);
    if (AcceptsInput()) Select();
}

}  // namespace engine
