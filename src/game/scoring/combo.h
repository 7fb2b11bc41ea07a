#pragma once

#include <span>
#include <utility>
#include <vector>

#include "core/types/slice_info.h"
#include "core/utility/operator.h"
#include "engine/content/asset.h"

namespace orvex {

class ComboEffect;

/// Points for the cuts of one swing or one shot taken together.
class Combo : public Asset {
    DECLARE_TYPE(Combo, Asset);

public:
    /// 0 when it is not achieved.
    int GetComboScore(std::span<const SliceInfo> cuts);

    Ref<ComboEffect> m_effectTemplate;  ///< Optional.

protected:
    virtual void BeginFruitSlicedProcessingInternal(std::span<const SliceInfo> /*cuts*/) {}
    virtual bool ProcessFruitSliceInternal(const SliceInfo& /*cut*/) { return true; }
    virtual bool EndFruitSlicedProcessingInternal(std::span<const SliceInfo> /*cuts*/) { return true; }

private:
    Utils::Operator m_fruitCountComparison = Utils::Operator::GreaterThanOrEqualTo;
    int m_fruitCount = 3;
    float m_scoreMultiplier = 0;  ///< Points for each cut.
    int m_scoreBonus = 0;
};

/// Achieved when the cuts hold every fruit of one wave.
class PerfectCombo : public Combo {
    DECLARE_TYPE(PerfectCombo, Combo);

private:
    void BeginFruitSlicedProcessingInternal(std::span<const SliceInfo>) override { m_fruitSlicedPerWave.clear(); }
    bool ProcessFruitSliceInternal(const SliceInfo& cut) override;
    bool EndFruitSlicedProcessingInternal(std::span<const SliceInfo>) override;

    std::vector<std::pair<int, int>> m_fruitSlicedPerWave;  ///< Wave ids and their cuts.
};

/// Switched off: it never scores.
class ReflexCombo : public Combo {
    DECLARE_TYPE(ReflexCombo, Combo);

private:
    bool ProcessFruitSliceInternal(const SliceInfo& cut) override;

    float m_maxLifetime = 1;
};

}  // namespace orvex
