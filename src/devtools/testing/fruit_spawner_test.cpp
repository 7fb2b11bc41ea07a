#include "devtools/testing/fruit_spawner_test.h"

#include "engine/physics/rigidbody.h"
#include "gameplay/fruit/fruit_config.h"
#include "gameplay/fruit/fruit_manager.h"

namespace orvex {
namespace {

constexpr float kSpin = 5;  ///< Radians per second.

}  // namespace

DESCRIBE_TYPE(FruitSpawnerTest) {
    FIELD(m_possibleFruit);
    FIELD(m_velocityRange);
    OPERATION(SpawnFruit);
}

void FruitSpawnerTest::SpawnFruit() {
    const Ref<FruitManager>& manager = FruitManager::Instance;
    if (m_possibleFruit.empty() || !manager) return;
    const Ref<FruitConfig> config = m_possibleFruit[RandomIndex(m_possibleFruit.size())];
    const Ref<Fruit> fruit = manager->SpawnFruit(config, Fruit::SliceDirection::None);
    if (!fruit) return;
    fruit->Owner().SetPosition(Owner().Position());
    // A fruit comes without a body until something flies it: this one falls as a dynamic body.
    if (!fruit->Rigidbody()) fruit->SetPhysicsMode(Fruit::PhysicsMode::RigidbodyPhysics, false, 0);
    fruit->Rigidbody()->SetVelocity(m_velocityRange.GetRandomValue());
    fruit->Rigidbody()->SetAngularVelocity(RandomOnSphere() * kSpin);
}

}  // namespace orvex
