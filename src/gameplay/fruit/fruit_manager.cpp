/*
 * Spawns fruit, halves and slice effects from the object pool, and keeps lists of what is live.
 * Fruit joins its list in SpawnFruit and leaves through the destroyed event; halves join in
 * TakeHalf and remove themselves. Pausing walks both lists, while the calls that destroy, explode
 * or slice all fruit go through ForEachLiveFruit, which copes with a list that changes under it.
 * Cuts made without a weapon are built here and passed to Fruit::Slice, so they take the same path
 * as a blade's.
 */
#include "gameplay/fruit/fruit_manager.h"

#include <algorithm>

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "core/events/flow_events.h"
#include "core/logging/logging.h"
#include "engine/render/assets/material.h"
#include "engine/render/components/sprite_renderer.h"
#include "gameplay/fruit/fruit_half.h"
#include "gameplay/fruit/fruit_slice_directions_config.h"
#include "world/effects/juice_manager.h"

namespace orvex {
namespace {

// Only reserves room in the lists; more fruit than this still fits.
constexpr std::size_t kUsualMostFruit = 36;

Vec3 DirectionTo(const Fruit& fruit, Vec3 from) { return Normalized(fruit.Owner().Position() - from); }

// The plane passes through the fruit's centre wherever the impact point is, so the cut is always
// through the middle.
SliceInfo WeaponlessCut(const Fruit& fruit, std::string slicerId, Vec3 normal, Vec3 impact, Vec3 velocity) {
    SliceInfo cut;
    cut.m_sliceableObject = fruit.SliceableObject();
    cut.m_slicePlane = Plane::FromNormalAndPoint(normal, fruit.Owner().Position());
    cut.m_sliceImpactPoint = impact;
    cut.m_velocity = velocity;
    cut.m_slicerId = std::move(slicerId);
    return cut;
}

}  // namespace

DESCRIBE_TYPE(FruitManager) {
    FIELD(m_fruitTemplate);
    FIELD(m_fruitSplashTemplate);
    FIELD(m_fruitSplatTemplate);
    FIELD(m_sliceDiamondPlayerTemplate);
    FIELD(m_sliceDirectionsConfig);
    FIELD(m_zPositionForSplats);
    FIELD(m_defaultFruitMaterial);
    FIELD(m_purpose);
    OPERATION(DestroyAllFruit);
}

void FruitManager::OnCreate() {
    Instance = this;
    m_liveFruitList.reserve(kUsualMostFruit);
    m_liveFruitHalvesList.reserve(kUsualMostFruit);
    GameEvent::AddEventTypeCallback<GameEventGamePaused>(this, &FruitManager::OnGamePaused);
    Fruit::OnFruitDestroyed->Subscribe(this, &FruitManager::RemoveFruit);
}

void FruitManager::OnDestroy() {
    // Another manager may have taken over Instance by now, and must keep it.
    if (Instance == this) Instance = nullptr;
    GameEvent::RemoveEventTypeCallback<GameEventGamePaused>(this, &FruitManager::OnGamePaused);
}

// Works in whatever order several managers are told of the same purpose: the matching one claims
// Instance, and the others clear it only while it is still their own.
void FruitManager::ApplyPurpose(ObjectPool::Purpose currentPurpose) {
    if (currentPurpose == m_purpose) {
        Instance = this;
    } else if (Instance == this) {
        Instance = nullptr;
    }
}

void FruitManager::OnGamePaused(const GameEventGamePaused& event) {
    // The false says that the fruit is not being removed, so its tweens pause and resume with it.
    for (const Ref<Fruit>& fruit : m_liveFruitList) fruit->SetPaused(event.m_isPaused, false);
    for (const Ref<FruitHalf>& half : m_liveFruitHalvesList) half->SetPaused(event.m_isPaused);
}

// Returns null, after logging, when there is no config or the pool gives nothing. Without a
// position or a rotation the fruit keeps the one it has after Init.
Ref<Fruit> FruitManager::SpawnFruit(const Ref<FruitConfig>& config, Fruit::SliceDirection direction,
                                    std::optional<Vec3> position, std::optional<Quat> rotation) {
    if (!config) {
        Logging::LogError("Fruit config is null");
        return nullptr;
    }
    const Ref<Fruit> fruit =
        ObjectPool::GetObject(config->m_templateOverride ? config->m_templateOverride : m_fruitTemplate, &Owner());
    if (!fruit) {
        Logging::LogError("Could not create fruit");
        return nullptr;
    }
    fruit->Init(config, direction);
    // Ids only rise, and a recycled object gets a new one. That is how Fruit::Slice and
    // ForEachLiveFruit can tell a reused object from the fruit they started with.
    fruit->SpawnId = ++NumFruitSpawned;
    if (position) fruit->Owner().SetPosition(*position);
    if (rotation) fruit->Owner().SetRotation(*rotation);
    m_liveFruitList.push_back(fruit);
    return fruit;
}

// True means that both halves are there. On false the left one may still be set, and the caller
// has to recycle it, as Fruit::SpawnSliceEffect does.
bool FruitManager::SpawnHalves(const Ref<FruitConfig>& config, Ref<FruitHalf>& leftHalf, Ref<FruitHalf>& rightHalf) {
    leftHalf = rightHalf = nullptr;
    if (!config || !config->m_hasHalves) return false;
    leftHalf = TakeHalf(config->m_leftFruitHalfVariationTemplate);
    // The right half is not asked for when the left one failed, so a lone half is always the left.
    if (leftHalf) rightHalf = TakeHalf(config->m_rightFruitHalfVariationTemplate);
    return static_cast<bool>(rightHalf);
}

Ref<FruitHalf> FruitManager::TakeHalf(const Ref<AssetVariationTemplate>& variation) {
    const Ref<FruitHalf> half = ObjectPool::GetObject<FruitHalf>(variation);
    if (!half) {
        Logging::LogError("Could not create fruit half");
        return nullptr;
    }
    // Lets the half take itself off the list below when it is recycled or destroyed.
    half->Manager = this;
    m_liveFruitHalvesList.push_back(half);
    return half;
}

// Juice, custom particle, splash and sound are each decided separately, so a config that lacks one
// still shows the rest. The scale reaches the juice and the splash only.
void FruitManager::SpawnSliceEffects(const Ref<FruitConfig>& config, Vec3 position, Quat rotation,
                                     float scaleMultiplier, int amount) {
    if (!config) {
        Logging::LogError("Fruit config is null");
        return;
    }
    if (config->m_useJuiceParticle && JuiceManager::Instance) {
        JuiceManager::Instance->EmitJuiceParticle(config->m_juiceParticleType, position, amount, kOne * scaleMultiplier,
                                                  true);
    }
    if (config->m_useCustomSliceParticle && config->m_customParticle) {
        ObjectPool::GetObject(config->m_customParticle, position, rotation);
    }
    if (config->m_showSplash) DoSplashEffect(config, position, rotation, scaleMultiplier, config->m_splashColour);
    ObjectPool::GetObject(m_sliceDiamondPlayerTemplate, position, rotation);
    if (const Ref<ISound> sound = SlicedSound(*config)) sound->Play(AudioManager::Instance(), position);
}

void FruitManager::DoSplashEffect(const Ref<FruitConfig>& /*config*/, Vec3 position, Quat rotation, float scale,
                                  Color splashColour) {
    const Ref<Object> splash = ObjectPool::GetObject(m_fruitSplashTemplate, position, rotation);
    if (!splash) return;
    splash->SetLocalScale(kOne * scale);
    if (const auto sprite = splash->GetComponentInChildren<SpriteRenderer>()) sprite->SetColor(splashColour);
}

// Scatters the splat around the given point in x and y, but puts it at the manager's fixed depth:
// for (1, 2, 5) and a radius of 0.5 it lands around (1, 2), and the 5 is dropped. Returns null
// when the pool gives nothing.
Ref<Object> FruitManager::MakeSplat(FruitSplat::FruitSplatType type, bool useSeeds, Vec3 position, float radius,
                                    Color colour, float scale) {
    const Ref<Object> object = ObjectPool::GetObject(m_fruitSplatTemplate);
    if (!object) return nullptr;
    object->SetPosition({Vec2(position) + RandomInsideCircle() * radius, m_zPositionForSplats});
    object->SetLocalScale(kOne * scale);
    const Ref<FruitSplat> splat = object->GetComponentInChildren<FruitSplat>();
    splat->SetupFruitSplat(type, useSeeds, colour);
    splat->Owner().SetRotation(AngleAxis(RandomRange(0.0F, 360.0F), kForward));
    return object;
}

void FruitManager::RemoveFruit(Fruit& fruit) { std::erase(m_liveFruitList, Ref(fruit)); }

void FruitManager::RemoveFruitHalf(FruitHalf& half) { std::erase(m_liveFruitHalvesList, Ref(half)); }

/// Visits those that are live now and still are when their turn comes, whatever the action does to the list.
template <class Action>
void FruitManager::ForEachLiveFruit(Action action) {
    // An action can recycle a fruit and have the same object spawned again. If the newest id is 12
    // at the start, that object comes back as 13 or higher and is passed over, though it is live.
    const int newest = NumFruitSpawned;
    // Walks a copy, because destroying a fruit erases it from m_liveFruitList and would upset a
    // loop over the list itself.
    for (const Ref<Fruit>& fruit : std::vector(m_liveFruitList)) {
        if (fruit && fruit->IsLive && fruit->SpawnId <= newest) action(*fruit);
    }
}

void FruitManager::DestroyAllFruit(bool immediately) {
    ForEachLiveFruit([immediately](Fruit& fruit) { fruit.SelfDestruct(immediately); });
}

void FruitManager::ExplodeAllFruit(Vec3 centre, bool sliceFruit, bool suppressCriticalEffects, float velocity,
                                   float acceleration) {
    ForEachLiveFruit([&](Fruit& fruit) {
        // Has to be set before the fruit is cut or exploded, since listeners run inside those
        // calls.
        fruit.SuppressCriticalEffects = suppressCriticalEffects;
        sliceFruit ? SliceByExplosion(fruit, centre, velocity, acceleration)
                   : fruit.Explode(DirectionTo(fruit, centre));
    });
}

// Cuts each fruit straight down its middle with a made-up forward stroke at speed 10. A null
// exception spares none, and fruit that refuses a cut is left as it is.
void FruitManager::SliceAllFruit(bool slicedByBomb, const Fruit* except) {
    ForEachLiveFruit([&](Fruit& fruit) {
        if (&fruit == except) return;
        fruit.SuppressCriticalEffects = slicedByBomb;
        fruit.Slice(
            WeaponlessCut(fruit, slicedByBomb ? "BOMB" : "OTHER", kRight, fruit.Owner().Position(), kForward * 10.0F));
    });
}

// Bombs are in the same list, so they count too. Anything skewered, sliced or lying on the ground
// does not, even though it is still listed.
bool FruitManager::HasAnyActiveFruitOrBombs() const {
    return std::ranges::any_of(m_liveFruitList, [](const Ref<Fruit>& fruit) {
        return !fruit->IsSkewered() && !fruit->IsSliced() && !fruit->IsGrounded;
    });
}

void SliceByExplosion(Fruit& fruit, Vec3 centre, float velocity, float acceleration) {
    const Vec3 away = DirectionTo(fruit, centre);
    // Set before the cut, because Slice copies this velocity into the event that its listeners
    // get.
    fruit.FruitPhysics()->Velocity = away * velocity;
    fruit.FruitPhysics()->Acceleration = away * acceleration;
    // The plane holds both the outward direction and the vertical. For a centre at the origin, a
    // fruit at (2, 0, 0) and a velocity of 5, the normal is (0, 0, 1) and the stroke (5, 0, 0).
    fruit.Slice(WeaponlessCut(fruit, "EXPLOSION", Normalized(Cross(away, kUp)), centre, away * velocity));
}

}  // namespace orvex
