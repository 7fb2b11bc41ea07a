/*
 * Shows a juice stain with a random sprite and lets it run down, and emits such stains along an
 * object's path. SetupFruitSplat dresses a pooled splat and starts DripRoutine, which moves and
 * stretches the parent until it ends or the pool takes the object back. The emitter asks the fruit
 * manager for each splat.
 */
#include "gameplay/fruit/fruit_splat.h"

#include "core/types/animator_string_ids.h"
#include "engine/animation/animator/animator.h"
#include "engine/render/assets/sprite.h"
#include "engine/render/components/sprite_renderer.h"
#include "gameplay/fruit/fruit_manager.h"

namespace orvex {

DESCRIBE_TYPE(FruitSplat) {
    FIELD(m_splatterSprites);
    FIELD(m_dropsSprites);
    FIELD(m_splashSprites);
    FIELD(m_seededSplatterSprites);
    FIELD(m_seededDropsSprites);
    FIELD(m_seededSplashSprites);
    FIELD(m_dripDelay);
    FIELD(m_dripDuration);
    FIELD(m_dripRange);
    FIELD(m_dripScale);
}

void FruitSplat::OnCreate() {
    m_spriteRenderer = GetComponent<SpriteRenderer>();
    m_animator = GetComponent<Animator>();
    // A drip still running after recycling would go on moving the pooled parent.
    if (const auto pooled = GetComponent<PooledObject>())
        pooled->OnRecycle.Subscribe(this, [this] { m_dripRoutine.Stop(); });

    const auto join = [](Sprites first, const Sprites& second) {
        first.insert(first.end(), second.begin(), second.end());
        return first;
    };
    // Joined once here, so SpritesOf can return references without building lists. The long
    // splashes are left out, since these serve RandomNotLong.
    m_allSplatsSprites = join(m_splatterSprites, m_dropsSprites);
    m_seededAllSplatsSprites = join(m_seededSplatterSprites, m_seededDropsSprites);
}

const FruitSplat::Sprites& FruitSplat::SpritesOf(FruitSplatType type, bool isSeeded) const {
    switch (type) {
        case FruitSplatType::Splat: return isSeeded ? m_seededSplatterSprites : m_splatterSprites;
        case FruitSplatType::Long: return isSeeded ? m_seededSplashSprites : m_splashSprites;
        case FruitSplatType::Drops: return isSeeded ? m_seededDropsSprites : m_dropsSprites;
        default: return isSeeded ? m_seededAllSplatsSprites : m_allSplatsSprites;
    }
}

void FruitSplat::SetupFruitSplat(FruitSplatType type, bool isSeeded, Color colour) {
    const bool drips = type != FruitSplatType::Long;
    if (m_animator) m_animator->SetBool(AnimatorStringIds::drip, drips);
    const Sprites& sprites = SpritesOf(type, isSeeded);
    // An empty list clears the sprite, so a reused splat does not keep its former picture.
    m_spriteRenderer->SetSprite(sprites.empty() ? nullptr : sprites[RandomIndex(sprites.size())]);
    m_spriteRenderer->SetColor(colour);
    // The handle is kept so that recycling can stop the routine.
    if (drips) m_dripRoutine = StartRoutine(DripRoutine());
}

Routine FruitSplat::DripRoutine() {
    co_await Seconds(m_dripDelay.GetRandomValue());
    const Ref<Object> root = Owner().Parent();
    const float speed = m_dripRange.GetRandomValue() / m_dripDuration;
    // Taken once, so each frame scales the starting size and the growth does not compound.
    const Vec3 scale = root->LocalScale();
    for (float timer = m_dripDuration; timer > 0;) {
        timer -= Time::Delta();
        root->Translate(kDown * speed * Time::Delta());
        // Halfway through, with a drip scale of 1.12, the height is 1.06 times the start. The last
        // frame may pass the end slightly, as the timer can drop below zero.
        root->SetLocalScale(scale * Vec3(1, LerpUnclamped(1.0F, m_dripScale, 1 - timer / m_dripDuration), 1));
        co_await NextFrame();
    }
}

DESCRIBE_TYPE(FruitSplatEmitter) {
    FIELD(m_splatFrequency);
    FIELD(m_splatRadius);
    FIELD(DtMultiplier);
    FIELD(m_splatScale);
    FIELD(m_fruitConfig).Required();
}

void FruitSplatEmitter::OnFrame() {
    m_splatCountdown -= Time::Delta() * DtMultiplier;
    // Without a manager the countdown stays expired, so a splat comes on the first frame that has
    // one.
    if (m_splatCountdown > 0 || !FruitManager::Instance) return;
    // Restarts in full without carrying over lost time: at 30 a second the wait is 0.033 seconds,
    // so 0.05 second frames give only 20 splats a second.
    m_splatCountdown = 1 / m_splatFrequency;
    FruitManager::Instance->MakeSplat(FruitSplat::FruitSplatType::Splat, false, Owner().Position(), m_splatRadius,
                                      m_fruitConfig->m_splashColour, m_splatScale.GetRandomValue());
}

}  // namespace orvex
