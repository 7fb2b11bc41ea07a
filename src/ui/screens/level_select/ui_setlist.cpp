/*
 * Builds one block of the level list: a title, a row for each level and, while the setlist is
 * locked, a text saying how much is still to be completed. Init must come first, since the locked
 * state and its text depend on the setlist it stores. After that, game-over events, enabling and
 * language changes refresh the text, and the setlist's own unlock signal updates the locked items.
 */
#include "ui/screens/level_select/ui_setlist.h"

#include "core/events/flow_events.h"
#include "engine/localisation/localisation.h"
#include "engine/text/text_graphic.h"
#include "engine/ui/layout/content_size_fitter.h"
#include "game/levels/game_mode.h"
#include "ui/kit/custom_rect_mask_2d.h"
#include "ui/screens/level_select/ui_level.h"

namespace orvex {

DESCRIBE_TYPE(UISetlist) {
    FIELD(m_lockedItems);
    FIELD(m_setlistTitleText).Required();
    FIELD(m_levelTemplate).Required();
    FIELD(m_levelsContainer).Required();
    FIELD(m_setListLockedStringGameMode);
    FIELD(m_setListLockedStringSetList);
    FIELD(m_lockedSetlistText).Required();
    FIELD(m_contentSizeFitter).Required();
    FIELD(m_lockedRectMask).Required();
    FIELD(m_setlistRectTransform).Required();
}

void UISetlist::OnCreate() {
    Localisation::OnLocalize->Subscribe(this, &UISetlist::RefreshLanguage);
    GameEvent::AddEventTypeCallback<GameEventGameOver>(this, &UISetlist::UpdateLockedString);
}

// The save object may have heard of the last game after this block did.
void UISetlist::OnEnable() { UpdateLockedString(); }

void UISetlist::OnDestroy() {
    GameEvent::RemoveEventTypeCallback<GameEventGameOver>(this, &UISetlist::UpdateLockedString);
}

void UISetlist::Init(const Ref<LevelSetlist>& setlist, int index) {
    m_setlist = setlist;
    UpdateLockedUI();
    UpdateLockedString();
    m_setlistTitleText->SetText(Format("{0}. {1}", index + 1, setlist->m_displayName.Text()));

    // A row's index is the list's size before the row is added, so the list must be empty for
    // places to start at 0.
    m_uiLevels.clear();
    for (const Ref<Level>& level : setlist->m_levels) {
        UILevel& row = Instantiate(*m_levelTemplate, &m_levelsContainer->Owner());
        row.Init(level, static_cast<int>(m_uiLevels.size()));
        m_uiLevels.emplace_back(row);
    }
    // The rebuild has to come before the height is read, or the size would not yet take in the new
    // rows.
    LayoutRebuilder::Rebuild(m_levelsContainer->Owner());
    m_setlistRectTransform->SetLength(kVertical, m_levelsContainer->Size().y);
    setlist->OnUnlock.Subscribe(this, &UISetlist::OnSetlistUnlock);
}

Routine UISetlist::FreezeLayout() {
    // Leaves the fitter a frame to settle the size before it is switched off.
    co_await NextFrame();
    m_contentSizeFitter->SetEnabled(false);
}

void UISetlist::UpdateLockedUI() {
    for (const Ref<Object>& item : m_lockedItems) item->SetActive(!m_setlist->IsUnlocked());
}

void UISetlist::UpdateLockedString() {
    if (!m_setlist || m_setlist->IsUnlocked()) return;
    const auto& [mode, setlist, needed] = m_setlist->m_unlockCondition;
    // A mode goes before a setlist when both are set. With 10 levels needed and 7 completed, the
    // text is given 3.
    if (mode) {
        m_lockedSetlistText->SetText(m_setListLockedStringGameMode.Format(needed - mode->GetNumCompletedLevels()));
    } else if (setlist) {
        m_lockedSetlistText->SetText(m_setListLockedStringSetList.Format(needed - setlist->GetNumCompletedLevels(),
                                                                         setlist->m_displayName.Text()));
    }
}

void UISetlist::RefreshLanguage() {
    if (!m_setlist) return;
    m_setlistTitleText->SetText(m_setlist->m_displayName.Text());
    UpdateLockedString();
}

bool UISetlist::SetSetlistVisible(bool isVisible) {
    // An empty previous value counts as hidden for the result but not for the rows: a first call
    // with false still reaches every row, yet returns false.
    const bool isChange = m_previousVisibility.value_or(false) != isVisible;
    if (std::exchange(m_previousVisibility, isVisible) != isVisible) {
        for (const Ref<UILevel>& row : m_uiLevels) row->SetVisible(isVisible);
    }
    return isChange;
}

Ref<UILevel> UISetlist::GetUiLevel(const Ref<Level>& level) const {
    const auto found = std::ranges::find_if(m_uiLevels, [&](const Ref<UILevel>& row) { return row->Level() == level; });
    return found != m_uiLevels.end() ? *found : nullptr;
}

// It stays on the bus: the unlock comes within the game-over event, whose next listener would miss it otherwise.
void UISetlist::OnSetlistUnlock() {
    // One unlock is all this waits for; from then on UpdateLockedString returns early.
    m_setlist->OnUnlock.Unsubscribe(this, &UISetlist::OnSetlistUnlock);
    UpdateLockedUI();
}

}  // namespace orvex
