#pragma once

#include "core/prelude.h"
#include "core/types/item_types.h"
#include "engine/scene/component.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace orvex {

class ArmoryItem;
class ScrollRectScroller;
class UnlockableList;
class UnlockableTemplate;

/// The armory's sideways list of one kind of weapon, with those that the player owns first.
class ArmoryPanel : public Component {
    DECLARE_TYPE(ArmoryPanel, Component);

public:
    /// Entries further than this out of view are not drawn. In the viewport's units.
    static constexpr float DistanceMarginForLoad = 0.5F;

    void Initialize();
    void Uninitialize();
    void ResetContentHeight();
    void ScrollToItem(const UnlockableTemplate& item);
    void UpdateContentVisibility();
    void UpdateColours();

    ItemType m_type = ItemType::Unassigned;

private:
    Ref<UnlockableList> m_unlockableList;
    Ref<ArmoryItem> m_itemTemplate;
    Ref<RectTransform> m_scrollTransform;  ///< The viewport.
    Ref<ScrollRectScroller> m_scroller;
    Ref<ScrollRect> m_scrollRect;
    Ref<RectTransform> m_scrollContent;

    std::vector<Ref<ArmoryItem>> m_items;
};

/// The pad's page on which weapons are browsed and equipped.
class Armory : public Component {
    DECLARE_TYPE(Armory, Component);

public:
    /// Builds the entries, once.
    void Initialize();
    void ScrollToItem(const UnlockableTemplate& item, ItemType itemType);
    void ForceUpdateContentVisibility();
    void UpdateArmoryColours();

private:
    void OnStart() override { Initialize(); }
    void OnDestroy() override;

    std::vector<Ref<ArmoryPanel>> m_panels;
    bool m_initialized = false;
};

}  // namespace orvex
