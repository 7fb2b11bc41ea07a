/*
 * Draws one row of the level list and keeps it in step with the save data, the language and the
 * selection. Init must supply the level first; refreshes of text or record that come earlier find
 * m_level null and do nothing. Each row judges the selection event for itself, so the one that
 * loses the selection returns to its own backing colour.
 */
#include "ui/screens/level_select/ui_level.h"

#include "core/events/flow_events.h"
#include "core/saves/player_data_manager.h"
#include "engine/localisation/localisation.h"
#include "engine/text/text_graphic.h"
#include "engine/ui/graphics/image.h"
#include "game/manager/game_manager.h"

namespace orvex {

DESCRIBE_TYPE(UILevel) {
    FIELD(m_levelText).Required();
    FIELD(m_gradeText).Required();
    FIELD(m_backingImage).Required();
    FIELD(m_levelCompleteObject).Required();
    FIELD(m_standardBackingColor);
    FIELD(m_alternatingBackingColor);
    FIELD(m_selectedBackingColor);
    FIELD(m_imagesToOptimize);
    OPERATION(SelectLevel);
}

void UILevel::OnCreate() {
    PlayerDataManager::Instance().AddAndCallObjectChangeListener<GameLevelsPlayerDataObject>(
        this, &UILevel::OnLevelsDataChanged);
    Localisation::OnLocalize->Subscribe(this, &UILevel::RefreshLanguage);
    GameEvent::AddEventTypeCallback<GameEventLevelSelected>(this, &UILevel::OnLevelSelected);
}

void UILevel::OnDestroy() {
    GameEvent::RemoveEventTypeCallback<GameEventLevelSelected>(this, &UILevel::OnLevelSelected);
}

void UILevel::Init(const Ref<orvex::Level>& level, int index) {
    m_level = level;
    // Places 0 and 2 take the standard colour, place 1 the alternating one. This must be set
    // before UpdateSelectedLevel, which falls back on it.
    m_backingColor = index % 2 == 0 ? m_standardBackingColor : m_alternatingBackingColor;
    RefreshLanguage();
    OnLevelsDataChanged();
    Owner().SetName("Level_" + level->m_id);
    UpdateSelectedLevel(GameManager::CurrentGame ? GameManager::CurrentGame->CurrentlySelectedLevel() : nullptr);
}

void UILevel::UpdateSelectedLevel(const Ref<orvex::Level>& selectedLevel) {
    m_backingImage->SetColor(selectedLevel == m_level ? m_selectedBackingColor : m_backingColor);
}

void UILevel::SelectLevel() { GameManager::CurrentGame->SetSelectedLevel(m_level); }

void UILevel::SetVisible(bool isVisible) {
    // The optional starts empty and equals neither true nor false, so the first call always
    // reaches the images; later repeats are dropped.
    if (std::exchange(m_previousVisibility, isVisible) == isVisible) return;
    for (const Ref<Image>& image : m_imagesToOptimize) image->SetEnabled(isVisible);
}

void UILevel::RefreshLanguage() {
    if (m_level) m_levelText->SetText(m_level->m_displayName.Text());
}

void UILevel::OnLevelsDataChanged() {
    if (!m_level) return;
    // A level without a record counts as not complete and shows no grade.
    const GameLevelsPlayerDataObject::LevelData* record = m_level->Record();
    m_levelCompleteObject->SetActive(record && record->m_isComplete);
    m_gradeText->SetText(record ? record->m_grade.value_or("") : "");
}

void UILevel::OnLevelSelected(const GameEventLevelSelected& event) {
    if (!event.GameMode || !event.GameMode->m_isSingleLevel) UpdateSelectedLevel(event.SelectedLevel);
}

}  // namespace orvex
