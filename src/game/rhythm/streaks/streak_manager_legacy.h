#pragma once

#include <string>
#include <vector>

#include "core/types/text_label_colour_data.h"
#include "core/utility/ranged_values.h"
#include "engine/scene/component.h"

namespace engine {
class Material;
class ParticleSystem;
}  // namespace engine

namespace orvex {

class ISound;

/// The simpler streak: it counts scored cuts until a fruit reaches the ground, and sets off a sound and particles at
/// each level. Scoring does not read it. A second one destroys its own object.
class StreakManagerLegacy : public Component {
    DECLARE_TYPE(StreakManagerLegacy, Component);

public:
    struct Streak {
        DECLARE_RECORD(Streak);

        /// Its sound and its particles, unless they already run.
        void DoStreakEffects();
        void PlayParticleEffects();
        void StopStreakEffects();

        std::string m_streakName;
        RangedInt m_streakRequirement;
        int m_scoreMultiplier = 0;
        Ref<ISound> m_streakSound;  ///< Optional.
        Ref<ParticleSystem> m_particleEffects;
        Color m_overlayColour;
        Utils::TextLabelColourData m_textColourData;
        Ref<Material> m_streakTitleTextMaterial;
        bool IsDoingEffects = false;
    };

    static inline PerRun<Ref<StreakManagerLegacy>> Instance;
    static inline PerRun<Event<const Streak&>> OnStreakLevelChanged;
    static inline PerRun<Event<>> OnStreakReset;

    /// `BestStreak` and `CurrentScoreMultiplier` stay.
    void ResetStreak();

    int CurrentStreakIndex = 0;
    int BestStreak = 0;
    int CurrentStreak = 0;
    int CurrentScoreMultiplier = 0;
    bool IsInStreak = false;

private:
    void OnCreate() override;
    void OnScoreChange();

    Ref<ISound> m_streakBrokenSound;   ///< Optional.
    std::vector<Streak> m_streakInfo;  ///< The first whose range holds the count is entered.

    const Streak* m_currentStreakInfo = nullptr;
};

}  // namespace orvex
