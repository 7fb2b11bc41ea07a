/*
 * Counts fruit slices that follow each other closely and shows the combo effect when the run ends.
 * Each slice moves the deadline; OnFrame ends the run once it has passed, and OnDisable ends it at
 * once.
 */
#include "tutorial/hints/tutorial_combo.h"

#include "game/scoring/effects/combo_effect.h"
#include "gameplay/fruit/fruit.h"

namespace orvex {
namespace {

constexpr int kSmallestCombo = 3;

}  // namespace

DESCRIBE_TYPE(TutorialCombo) {
    FIELD(m_comboEffect).Required();
    FIELD(m_timeBetweenFruits);
}

void TutorialCombo::OnEnable() {
    Fruit::OnFruitSliced->Subscribe(this, [this](Fruit& fruit, const auto&... /*cut*/) { OnFruitSliced(fruit); });
}

void TutorialCombo::OnDisable() {
    Fruit::OnFruitSliced->UnsubscribeAll(this);
    EndCombo();
}

void TutorialCombo::OnFrame() {
    if (m_currentCombo > 0 && Time::Now() > m_nextResetTime) EndCombo();
}

void TutorialCombo::OnFruitSliced(const Fruit& fruit) {
    m_lastFruitPosition = fruit.Owner().Position();
    // With 0.3, slices at 1.0, 1.2 and 1.4 make one run of three, which ends after 1.7.
    m_nextResetTime = Time::Now() + m_timeBetweenFruits;
    ++m_currentCombo;
}

void TutorialCombo::EndCombo() {
    EvaluateCombo();
    m_currentCombo = 0;
}

void TutorialCombo::EvaluateCombo() const {
    if (m_currentCombo >= kSmallestCombo) {
        ComboEffect::Show(m_comboEffect, m_lastFruitPosition, m_currentCombo, m_currentCombo);
    }
}

}  // namespace orvex
