#pragma once

#include <vector>

#include "core/utility/ranged_values.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace orvex {

class FruitConfig;

/// A stain of juice that runs down a little. It sits on a child of the pooled object, and moves that parent.
class FruitSplat : public Component {
    DECLARE_TYPE(FruitSplat, Component);

public:
    enum class FruitSplatType { Splat, Long, Drops, RandomNotLong };

    void SetupFruitSplat(FruitSplatType type, bool isSeeded, Color colour);

private:
    using Sprites = std::vector<Ref<Sprite>>;

    void OnCreate() override;
    const Sprites& SpritesOf(FruitSplatType type, bool isSeeded) const;
    Routine DripRoutine();

    Sprites m_splatterSprites;
    Sprites m_dropsSprites;
    Sprites m_splashSprites;  ///< The long ones.
    Sprites m_seededSplatterSprites;
    Sprites m_seededDropsSprites;
    Sprites m_seededSplashSprites;
    RangedFloat m_dripDelay{1.8F, 2.5F};    ///< Seconds.
    float m_dripDuration = 1;               ///< Seconds.
    RangedFloat m_dripRange{0.12F, 0.18F};  ///< Metres.
    float m_dripScale = 1.12F;              ///< How much taller it ends.

    Sprites m_allSplatsSprites;
    Sprites m_seededAllSplatsSprites;
    Ref<SpriteRenderer> m_spriteRenderer;
    Ref<Animator> m_animator;  ///< Optional.
    RoutineHandle m_dripRoutine;
};

/// Leaves a trail of splats behind its object, at most one a frame.
class FruitSplatEmitter : public Component {
    DECLARE_TYPE(FruitSplatEmitter, Component);

public:
    float DtMultiplier = 1;

private:
    void OnFrame() override;

    float m_splatFrequency = 30;  ///< Splats a second.
    float m_splatRadius = 0.15F;
    RangedFloat m_splatScale{0.4F, 0.7F};
    Ref<FruitConfig> m_fruitConfig;
    float m_splatCountdown = 0;
};

}  // namespace orvex
