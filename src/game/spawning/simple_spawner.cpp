/*
 * Puts out one fruit at the object's own pose, and the next once that one is cut, gone or no
 * longer below this object. Spawn gets a config from the spawnable, has the fruit manager make the
 * fruit and subscribes to its cut and its end. Those two handlers empty m_currentFruit, which
 * HoldsFruit and SpawnEffects go by.
 */
#include "game/spawning/simple_spawner.h"

#include "audio/triggers/sound_cue_trigger.h"
#include "gameplay/fruit/fruit_attachment.h"
#include "gameplay/fruit/fruit_manager.h"

namespace orvex {

DESCRIBE_TYPE(SimpleSpawner) {
    FIELD(m_spawnableFruit).Required();
    FIELD(m_spawnOnStart);
    FIELD(m_spawnOnEnable);
    FIELD(m_destroyOnDisable);
    FIELD(m_physicsMode);
    FIELD(m_parentFruit);
    FIELD(m_hasEffects);
    FIELD(m_fruitAttachmentTemplate);
    FIELD(m_spawnEffectTemplate);
    FIELD(m_effectTransform);
    FIELD(m_sound);
    FIELD(m_onFruitSliced);
    OPERATION(Spawn);
    OPERATION(DestroySpawned);
    OPERATION(SpawnEffects);
}

void SimpleSpawner::OnStart() {
    if (m_spawnOnStart) Spawn();
}

void SimpleSpawner::OnEnable() {
    if (m_spawnOnEnable) Spawn();
}

void SimpleSpawner::OnDisable() {
    if (m_destroyOnDisable && m_currentFruit) m_currentFruit->SelfDestruct();
}

bool SimpleSpawner::HoldsFruit() const {
    // One that was destroyed while hidden lingers here until it is shown again.
    return m_currentFruit && !m_currentFruit->IsGone() && m_currentFruit->Owner().IsWithin(Owner());
}

void SimpleSpawner::Spawn() {
    if (HoldsFruit() || !FruitManager::Instance) return;
    // Asked without a spawner, a SpawnableSingleRandom keeps to its first pick. An empty config
    // ends the call with nothing spawned.
    const Ref<FruitConfig> config = m_spawnableFruit->GetFruitConfig(nullptr, nullptr);
    const Ref<Fruit> fruit = config ? FruitManager::Instance->SpawnFruit(config) : nullptr;
    if (!fruit) return;

    fruit->OnThisFruitSliced.Subscribe(this, &SimpleSpawner::OnFruitSliced);
    fruit->OnThisFruitDestroyed.Subscribe(this, &SimpleSpawner::OnFruitDestroyed);
    fruit->SetPhysicsMode(m_physicsMode, true, 0);
    m_currentFruit = fruit;

    // Parenting has to precede SpawnEffects, whose HoldsFruit test looks at the parent.
    if (m_parentFruit) fruit->Owner().SetParent(&Owner());
    fruit->Owner().SetPose(Owner().Position(), Owner().Rotation());
    if (m_fruitAttachmentTemplate) fruit->SetupAttachment(m_fruitAttachmentTemplate);
    if (m_hasEffects) SpawnEffects();
}

void SimpleSpawner::DestroySpawned() {
    if (!m_currentFruit) return;
    // Effects come first, while the fruit is still there for SpawnEffects to judge.
    SpawnEffects();
    m_currentFruit->SelfDestruct();
}

void SimpleSpawner::SpawnEffects() {
    if (!Owner().IsActive()) return;
    // With no current fruit the effects may play. With one, it must be held, and a missing
    // template silences the sound too.
    if (m_currentFruit && (!HoldsFruit() || !m_spawnEffectTemplate)) return;

    const Object& place = m_effectTransform ? *m_effectTransform : Owner();
    if (m_spawnEffectTemplate) ObjectPool::GetObject(m_spawnEffectTemplate, place.Position(), place.Rotation());
    if (m_sound) m_sound->Play();
}

void SimpleSpawner::OnFruitSliced(Fruit& fruit) {
    fruit.OnThisFruitSliced.UnsubscribeAll(this);
    m_currentFruit = nullptr;  // First, so that a listener can have the next one put out.
    m_onFruitSliced.Raise();
}

void SimpleSpawner::OnFruitDestroyed(Fruit& fruit) {
    fruit.OnThisFruitSliced.UnsubscribeAll(this);
    fruit.OnThisFruitDestroyed.UnsubscribeAll(this);
    // After a cut, m_currentFruit may already be the next fruit, which the end of the old one must
    // not clear.
    if (m_currentFruit == &fruit) m_currentFruit = nullptr;
}

}  // namespace orvex
