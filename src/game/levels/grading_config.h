#pragma once

#include <limits>
#include <string>
#include <vector>

#include "core/prelude.h"
#include "engine/content/asset.h"

namespace orvex {

class ISound;

/// The index of the fail grade, and of no grade at all. Lower indexes are better.
inline constexpr int kNoGradeIndex = std::numeric_limits<int>::max();

/// Turns a score into a grade, by its share of a level's reference score.
class GradingConfig : public Asset {
    DECLARE_TYPE(GradingConfig, Asset);

public:
    struct GradeBand {
        DECLARE_RECORD(GradeBand);
        float m_minimumScorePercentage = 0;  ///< A fraction: 1 is the reference score.
        std::string m_grade;
        Ref<ISound> m_gradeSound;
    };

    bool IsPassingScore(int score, int referenceScore) const;
    const GradeBand& GetGrade(int score, int referenceScore) const;
    int GetGradeIndex(int score, int referenceScore) const;

    void Check(Faults& faults) const override;

    std::vector<GradeBand> m_gradeBands;  ///< The pass grades, best first.
    GradeBand m_failGrade;
};

}  // namespace orvex
