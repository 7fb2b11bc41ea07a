#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"
#include "core/types/area_type.h"
#include "engine/content/asset.h"
#include "engine/localisation/localised_string.h"
#include "engine/scene/event.h"

namespace orvex {

class AchievementBase;
class CurrencyConfig;
class MissionsPlayerDataObject;
class Unlockable;

/// A goal with a reward to claim. This kind is completed from outside; subclasses watch for themselves.
///
/// Its state is in the missions save object, so nothing here may be called before the `MissionManager` has started.
/// A mission progresses and completes whether it is active or not.
class Mission : public Asset {
    DECLARE_TYPE(Mission, Asset);

public:
    enum class CompletionType { Binary, Incremental };

    struct MissionReward {
        DECLARE_RECORD(MissionReward);

        /// Gives the parts that are both asked for and switched on.
        void GiveReward(bool currency, bool unlockables, bool missions, bool achievements) const;

        bool m_giveCurrency = false;
        Ref<CurrencyConfig> m_currency;
        int m_amount = 0;
        bool m_giveUnlock = false;
        Ref<Unlockable> m_unlockable;
        bool m_activateMission = false;
        std::vector<Ref<Mission>> m_missions;
        bool m_unlockAchievement = false;
        Ref<AchievementBase> m_achievement;
    };

    static inline PerRun<Event<bool, Mission&>> OnMissionActivated;
    static inline PerRun<Event<Mission&>> OnMissionCompleted;
    static inline PerRun<Event<Mission&>> OnMissionCollected;

    virtual const MissionReward& Reward() const { return m_reward; }
    /// Whether displays show a bar and a count.
    virtual bool ShowProgression() const { return false; }
    virtual void Initialize();
    virtual void Complete();
    virtual float GetCompletionCurrentValue();
    virtual void SetCompletionCurrentValue(float value);
    virtual float GetCompletionMaxValue() const { return 0; }
    virtual bool IsComplete();
    virtual bool IsCollected();
    virtual bool IsCompleteNotCollected() { return IsComplete() && !IsCollected(); }
    /// Tests nothing: offer it only while `IsCompleteNotCollected`.
    virtual void CollectReward();

    bool Initialized() const { return m_isInitialized; }
    bool IsActive() const;
    /// An active mission stays so: the flag is only passed on to the listeners.
    void SetActive(bool toActive);
    /// Gives a collected reward again, without its currency.
    void ReevaluateReward();
    /// From 0 to 1; always 0 for a binary mission.
    float GetCompletionPercent();
    bool IsLockedByAreaRestriction() const;

    void EmitCompleteEvents();
    void EmitCollectEvents();
    void EmitUpdateEvent() { OnUpdate.Raise(); }

    void Check(Faults& faults) const override;

    std::string m_id;         ///< Unique among missions. Saves and analytics rely on it.
    bool m_isActive = false;  ///< From the first start.
    LocalisedString m_name;
    LocalisedString m_description;  ///< May hold "{0}" and "{1}".
    CompletionType m_completionType = CompletionType::Binary;
    bool m_isHidden = false;                  ///< The pad does not announce it.
    std::vector<AreaType> m_areaRestriction;  ///< Where a `MissionEvent` can progress; empty for anywhere.
    MissionReward m_reward;

    Event<> OnUpdate;
    Event<> OnComplete;
    Event<> OnCollect;
    Event<bool> OnActivated;

protected:
    static MissionsPlayerDataObject& Saved();

private:
    bool m_isInitialized = false;
};

}  // namespace orvex
