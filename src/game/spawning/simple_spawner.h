#pragma once

#include "engine/scene/component.h"
#include "gameplay/fruit/fruit_types.h"

namespace orvex {

class Fruit;
class FruitAttachment;
class SoundCueTrigger;
class SpawnableFruit;

/// Puts one fruit at its own pose, without launching it: the fruit that starts a game, or one to practise on.
class SimpleSpawner : public Component {
    DECLARE_TYPE(SimpleSpawner, Component);

public:
    /// Does nothing while its last fruit is still parented to it.
    void Spawn();
    void DestroySpawned();
    /// Nothing plays for a fruit that is not parented to it.
    void SpawnEffects();

    /// Until that is cut or destroyed.
    const Ref<Fruit>& CurrentFruit() const { return m_currentFruit; }

    EventList<> m_onFruitSliced;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    bool HoldsFruit() const;
    void OnFruitSliced(Fruit& fruit);
    void OnFruitDestroyed(Fruit& fruit);

    Ref<SpawnableFruit> m_spawnableFruit;
    bool m_spawnOnStart = false;
    bool m_spawnOnEnable = false;
    bool m_destroyOnDisable = false;
    FruitPhysicsMode m_physicsMode = FruitPhysicsMode::CustomPhysicsPassive;
    bool m_parentFruit = false;
    bool m_hasEffects = false;
    Ref<FruitAttachment> m_fruitAttachmentTemplate;
    Ref<Object> m_spawnEffectTemplate;
    Ref<Object> m_effectTransform;  ///< Its own object when empty.
    Ref<SoundCueTrigger> m_sound;

    Ref<Fruit> m_currentFruit;
};

}  // namespace orvex
