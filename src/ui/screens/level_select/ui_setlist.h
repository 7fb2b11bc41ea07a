#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/prelude.h"
#include "engine/localisation/localised_string.h"
#include "engine/scene/component.h"

namespace engine {
class ContentSizeFitter;
class RectTransform;
class TextGraphic;
}  // namespace engine

namespace orvex {

class CustomRectMask2D;
class Level;
class LevelSetlist;
class UILevel;

/// One setlist in level select's list: its title, a row for each level, and while it is locked what would open it.
class UISetlist : public Component {
    DECLARE_TYPE(UISetlist, Component);

public:
    /// `index` is its place in its mode, from 0.
    void Init(const Ref<LevelSetlist>& setlist, int index);
    void UpdateLockedUI();
    void UpdateLockedString();
    void RefreshLanguage();
    /// Tells whether that is a change.
    bool SetSetlistVisible(bool isVisible);
    Ref<UILevel> GetUiLevel(const Ref<Level>& level) const;

    Ref<CustomRectMask2D> m_lockedRectMask;
    Ref<RectTransform> m_setlistRectTransform;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override { StartRoutine(FreezeLayout()); }
    void OnDestroy() override;
    void OnSetlistUnlock();
    Routine FreezeLayout();

    std::vector<Ref<Object>> m_lockedItems;
    Ref<TextGraphic> m_setlistTitleText;
    Ref<UILevel> m_levelTemplate;
    Ref<RectTransform> m_levelsContainer;
    LocalisedString m_setListLockedStringGameMode;  ///< {0} is the levels still to complete.
    LocalisedString m_setListLockedStringSetList;   ///< Likewise, and {1} the setlist that they are in.
    Ref<TextGraphic> m_lockedSetlistText;
    Ref<ContentSizeFitter> m_contentSizeFitter;

    Ref<LevelSetlist> m_setlist;
    std::vector<Ref<UILevel>> m_uiLevels;
    std::optional<bool> m_previousVisibility;
};

}  // namespace orvex
