/*
 * Fills each panel with entries for the visible templates of its unlockable list, locked ones
 * last, and switches off the visuals of entries that are out of view. Armory passes its calls on
 * to the panels, and a panel works through m_items, which its Initialize fills. Scrolling a panel
 * triggers the visibility pass. ScrollToItem picks a panel by item type and then an entry by the
 * item's address.
 */
#include "ui/pad/armory/armory.h"

#include "core/unlockables/unlockable_list.h"
#include "core/unlockables/unlockable_template.h"
#include "engine/ui/controls/scroll_rect.h"
#include "ui/kit/scroll_rect_scroller.h"
#include "ui/pad/armory/armory_item.h"
#include "ui/touch/ui_scroll_rect_collider_enabler.h"

namespace orvex {

DESCRIBE_TYPE(ArmoryPanel) {
    FIELD(m_type);
    FIELD(m_unlockableList).Required();
    FIELD(m_itemTemplate).Required();
    FIELD(m_scrollTransform).Required();
    FIELD(m_scroller).Required();
    FIELD(m_scrollRect).Required();
    FIELD(m_scrollContent).Required();
}

void ArmoryPanel::Initialize() {
    m_items.clear();
    for (const Ref<Unlockable>& member : m_unlockableList->m_unlockables) {
        const Ref<UnlockableTemplate> item = member.As<UnlockableTemplate>();
        if (!item || !item->IsVisible()) continue;
        ArmoryItem& entry = Instantiate(*m_itemTemplate, &m_scrollContent->Owner());
        entry.Owner().SetActive(true);
        entry.Initialize(*item);
        m_items.emplace_back(entry);
    }
    // Sends each locked entry to the end in turn, so both groups keep their list order: A, b, C, d
    // with b and d locked is shown as A, C, b, d. m_items keeps the old order, which is why
    // ScrollToItem goes by the sibling index and not by the position in m_items.
    for (const Ref<ArmoryItem>& entry : m_items) {
        if (!entry->Item()->IsUnlocked()) entry->Owner().SetSiblingIndex(m_scrollContent->Owner().ChildCount());
    }
    m_scroller->ScrollToChild(0);
    m_scrollRect->OnValueChanged().Subscribe(this, &ArmoryPanel::UpdateContentVisibility);
}

void ArmoryPanel::Uninitialize() {
    for (const Ref<ArmoryItem>& entry : m_items) {
        if (entry) entry->Uninitialize();
    }
}

void ArmoryPanel::ResetContentHeight() {
    m_scrollContent->SetAnchoredPosition({m_scrollContent->AnchoredPosition().x, 0});
}

void ArmoryPanel::ScrollToItem(const UnlockableTemplate& item) {
    const auto entry = std::ranges::find_if(m_items, [&](const auto& each) { return each->Item() == &item; });
    // An item without an entry here scrolls the panel back to its first child.
    m_scroller->ScrollToChild(entry == m_items.end() ? 0 : (*entry)->Owner().SiblingIndex());
}

void ArmoryPanel::UpdateContentVisibility() {
    for (const Ref<ArmoryItem>& entry : m_items) {
        entry->SetVisualsActive(
            IsInView(*entry->m_rectTransform, *m_scrollTransform, kHorizontal, DistanceMarginForLoad));
    }
}

void ArmoryPanel::UpdateColours() {
    for (const Ref<ArmoryItem>& entry : m_items) entry->UpdateTintColor();
}

DESCRIBE_TYPE(Armory) {
    FIELD(m_panels);
    OPERATION(ForceUpdateContentVisibility);
    OPERATION(UpdateArmoryColours);
}

void Armory::Initialize() {
    // The flag is set before the panels are built, so a repeated call, such as OnStart after an
    // explicit one, adds no second set of entries or subscriptions.
    if (std::exchange(m_initialized, true)) return;
    for (const Ref<ArmoryPanel>& panel : m_panels) panel->Initialize();
    for (const Ref<ArmoryPanel>& panel : m_panels) panel->ResetContentHeight();
}

void Armory::OnDestroy() {
    for (const Ref<ArmoryPanel>& panel : m_panels) {
        if (panel) panel->Uninitialize();
    }
}

void Armory::ScrollToItem(const UnlockableTemplate& item, ItemType itemType) {
    // The search runs from the back, so of several panels with the same type the last one listed
    // is used. Without a match nothing scrolls.
    const auto panel = std::find_if(m_panels.rbegin(), m_panels.rend(),
                                    [&](const Ref<ArmoryPanel>& each) { return each->m_type == itemType; });
    if (panel != m_panels.rend()) (*panel)->ScrollToItem(item);
}

void Armory::ForceUpdateContentVisibility() {
    for (const Ref<ArmoryPanel>& panel : m_panels) panel->UpdateContentVisibility();
}

void Armory::UpdateArmoryColours() {
    for (const Ref<ArmoryPanel>& panel : m_panels) panel->UpdateColours();
}

}  // namespace orvex
