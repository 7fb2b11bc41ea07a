/*
 * Grades a score by its share of the reference score, trying the bands from best to worst.
 * GetGrade asks IsPassingScore first, and GetGradeIndex finds GetGrade's result again by name, so
 * all three agree on what fails. That search needs distinct names, which Check verifies.
 */
#include "game/levels/grading_config.h"

#include <algorithm>
#include <set>

namespace orvex {

DESCRIBE_TYPE(GradingConfig::GradeBand) {
    FIELD(m_minimumScorePercentage);
    FIELD(m_grade);
    FIELD(m_gradeSound);
}

DESCRIBE_TYPE(GradingConfig) {
    FIELD(m_gradeBands).Required();
    FIELD(m_failGrade);
}

bool GradingConfig::IsPassingScore(int score, int referenceScore) const {
    // The last band holds the lowest bar: at 0.5 of a reference of 200, a score of 100 passes.
    // Without bands nothing does.
    return !m_gradeBands.empty() && static_cast<float>(score) >= m_gradeBands.back().m_minimumScorePercentage *
                                                                     static_cast<float>(referenceScore);
}

const GradingConfig::GradeBand& GradingConfig::GetGrade(int score, int referenceScore) const {
    if (!IsPassingScore(score, referenceScore)) return m_failGrade;
    // Avoids a division by zero; any score that passes here gets the best grade.
    if (referenceScore == 0) return m_gradeBands.front();
    const float ratio = static_cast<float>(score) / static_cast<float>(referenceScore);
    for (const GradeBand& band : m_gradeBands)
        if (ratio >= band.m_minimumScorePercentage) return band;
    // Reached if rounding makes the division fall just short where the multiplication in
    // IsPassingScore did not.
    return m_gradeBands.back();
}

int GradingConfig::GetGradeIndex(int score, int referenceScore) const {
    const std::string& grade = GetGrade(score, referenceScore).m_grade;
    if (grade == m_failGrade.m_grade) return kNoGradeIndex;
    return static_cast<int>(std::ranges::find(m_gradeBands, grade, &GradeBand::m_grade) - m_gradeBands.begin());
}

void GradingConfig::Check(Faults& faults) const {
    // Starts with the fail grade, since GetGradeIndex would take a band of that name for a fail.
    std::set<std::string> grades{m_failGrade.m_grade};
    for (const GradeBand& band : m_gradeBands)
        if (!grades.insert(band.m_grade).second)
            faults.push_back(fmt::format("two grades are called \"{}\"", band.m_grade));
}

}  // namespace orvex
