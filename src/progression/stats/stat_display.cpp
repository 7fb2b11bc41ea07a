/*
 * Binds two texts to one statistic and keeps them current. Initialize runs from whichever comes
 * first with the manager ready: OnEnable, OnStart or the manager's own event. From then on, value
 * changes and language changes each refresh their own text.
 */
#include "progression/stats/stat_display.h"

#include "core/logging/logging.h"
#include "engine/localisation/localisation.h"
#include "engine/text/text_graphic.h"
#include "progression/stats/stats_manager.h"

namespace orvex {
namespace {

bool AreStatsReady() {
    const Ref<StatsManager> manager = StatsManager::Instance();
    return manager && manager->IsInitialised();
}

}  // namespace

DESCRIBE_TYPE(StatDisplay) {
    FIELD(m_statConfig).Required();
    FIELD(m_statNameText).Required();
    FIELD(m_valueText).Required();
}

void StatDisplay::OnEnable() {
    if (AreStatsReady()) Initialize();
}

void StatDisplay::OnStart() {
    if (AreStatsReady()) return Initialize();
    StatsManager::OnInitialized->Subscribe(this, &StatDisplay::Initialize);
}

void StatDisplay::Initialize() {
    // Both OnEnable and OnStart may get here; a second pass would subscribe twice. A failed lookup
    // leaves this empty, so a later call tries again.
    if (m_stat) return;
    m_stat = StatsManager::Instance()->GetStat(m_statConfig);
    if (!m_stat) return Logging::LogError("Did not find this stat:" + m_statConfig->Name(), this);

    // Both texts are filled at once, since the events report only later changes.
    ShowName();
    OnStatChanged();
    m_stat->OnValueChanged.Subscribe(this, &StatDisplay::OnStatChanged);
    Localisation::OnLocalize->Subscribe(this, &StatDisplay::ShowName);
}

void StatDisplay::ShowName() { m_statNameText->SetText(m_statConfig->m_displayName.Text()); }

void StatDisplay::OnStatChanged() { m_valueText->SetText(m_stat->GetFormattedValue(Stat::ValueType::Current)); }

}  // namespace orvex
