#pragma once

#include <optional>
#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class TextGraphic;
}  // namespace engine

namespace orvex {

class GameEventLevelSelected;
class Level;

/// One level in level select's list, with its best grade and whether it is complete.
class UILevel : public Component {
    DECLARE_TYPE(UILevel, Component);

public:
    /// `index` is its place in its setlist, from 0.
    void Init(const Ref<orvex::Level>& level, int index);
    void UpdateSelectedLevel(const Ref<orvex::Level>& selectedLevel);
    /// Asks the current game to select it.
    void SelectLevel();
    /// A row that is scrolled out of view switches its images off.
    void SetVisible(bool isVisible);
    void RefreshLanguage();

    const Ref<orvex::Level>& Level() const { return m_level; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnLevelsDataChanged();
    void OnLevelSelected(const GameEventLevelSelected& event);

    Ref<TextGraphic> m_levelText;
    Ref<TextGraphic> m_gradeText;
    Ref<Image> m_backingImage;
    Ref<Object> m_levelCompleteObject;
    Color m_standardBackingColor;
    Color m_alternatingBackingColor;
    Color m_selectedBackingColor;
    std::vector<Ref<Image>> m_imagesToOptimize;

    Ref<orvex::Level> m_level;
    Color m_backingColor;
    std::optional<bool> m_previousVisibility;
};

}  // namespace orvex
