/*
 * Points arrows at tracked objects that are outside the player's view. Game events add fruit,
 * bombs and basket enemies to one list and take them out again. Each late frame drops destroyed
 * objects, weighs the game's mode against the player's preference, then hides all arrows and sets
 * up those needed. Arrows come from a fixed pool and are matched to objects by index, for that
 * frame only, so removing an object may hand its arrow to another.
 */
#include "ui/screens/game/off_screen_indicators.h"

#include <fmt/format.h>

#include "core/events/flow_events.h"
#include "core/logging/logging.h"
#include "core/saves/objects/settings_data.h"
#include "core/saves/player_data_manager.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/world/basket_enemy_object.h"
#include "gameplay/fruit/bomb.h"
#include "gameplay/fruit/fruit.h"
#include "gameplay/fruit/fruit_config.h"
#include "player/rig/player.h"

namespace orvex {

using Kind = OffScreenIndicators::TypeOfObjectBeingTracked;

DESCRIBE_TYPE(OffScreenIndicators) {
    FIELD(m_indicatorMode);
    FIELD(m_indicator).Required();
    FIELD(m_amountOfIndicatorToCreate);
    FIELD(m_parentOfIndicator).Required();
    FIELD(m_indicatorScaling);
    FIELD(m_indicatorPositionOnScreen);
    FIELD(m_usingObjectDistanceFromPlayer);
    FIELD(m_percentageOfScreenViewsAsInsideX);
    FIELD(m_percentageOfScreenViewsAsInsideY);
    FIELD(m_cutOffPointOfIndicatorsFromPlayer);
    FIELD(m_cutOffPointOfIndicatorsForX);
    FIELD(m_cutOffPointOfIndicatorsForY);
    FIELD(m_colorForBombs);
    FIELD(m_colorForFruit);
    FIELD(m_colorForPowerFruit);
    FIELD(m_colorForBasketEnemy);
    FIELD(m_localCameraPosition);
    OPERATION(ChangeIndicatorMode);
    OPERATION(ClearAllObjects);
}

void OffScreenIndicators::OnCreate() {
    // The newest instance takes over, and the object of the earlier one is destroyed.
    if (Instance) Destroy(Instance->Owner());
    Instance = this;
    // This may fail when there is no player yet; `OnLateFrame` tries again until it works.
    AttachToHead();
    for (int i = 0; i < m_amountOfIndicatorToCreate; ++i) {
        Object& arrow = Instantiate(*m_indicator, &m_parentOfIndicator->Owner());
        // The renderer is looked for on inactive children too, so the prefab may be saved switched
        // off.
        m_indicators.push_back({arrow, arrow.GetComponentInChildren<SpriteRenderer>(Inactive::Include)});
    }
    HideIndicators();
    m_activeObjectsToTrack.reserve(m_indicators.size());

    // This also calls back at once, so the preference is set without waiting for a change.
    PlayerDataManager::Instance().AddAndCallObjectChangeListener<SettingsPlayerDataObject>(
        this, &OffScreenIndicators::OnSettingsDataChanged);
    GameEvent::AddEventTypeCallback<GameEventGameStart>(this, &OffScreenIndicators::ApplyGameRulesIndicatorMode);
    GameEvent::AddEventTypeCallback<GameEventGameOver>(this, &OffScreenIndicators::ClearAllObjects);
    Fruit::OnFruitLaunched->Subscribe(this, &OffScreenIndicators::AddFruitToTrackingList);
    Fruit::OnFruitGrounded->Subscribe(this, &OffScreenIndicators::RemoveFruitFromTrackingList);
    Fruit::OnFruitSkewered->Subscribe(this, &OffScreenIndicators::RemoveFruitFromTrackingList);
    Fruit::OnFruitSelfDestructed->Subscribe(this, &OffScreenIndicators::RemoveFruitFromTrackingList);
    // This event carries more than the fruit, so a lambda drops the rest.
    Fruit::OnFruitSliced->Subscribe(this, [this](Fruit& fruit, FruitHalf*, FruitHalf*, const FruitSlicedEvent&) {
        RemoveFruitFromTrackingList(fruit);
    });
    // Catches objects that go back to their pool without any of the events above. A fruit already
    // removed is simply not found.
    SliceableObjectBase::OnAnyRecycled->Subscribe(this, &OffScreenIndicators::RemoveSlicedObjectFromTrackingList);
    BasketEnemyObject::OnBasketEnemyActivated->Subscribe(this, &OffScreenIndicators::AddBasketEnemyToList);
    BasketEnemyObject::OnBasketEnemyDeactivated->Subscribe(this, &OffScreenIndicators::RemoveBasketEnemyToList);
}

void OffScreenIndicators::OnDestroy() {
    GameEvent::RemoveEventTypeCallback<GameEventGameStart>(this, &OffScreenIndicators::ApplyGameRulesIndicatorMode);
    GameEvent::RemoveEventTypeCallback<GameEventGameOver>(this, &OffScreenIndicators::ClearAllObjects);
}

// Returns whether there is a camera to work with. The parenting is done once, after which the
// first test answers.
bool OffScreenIndicators::AttachToHead() {
    if (m_camera) return true;
    if (!Player::Instance) return false;
    m_camera = Player::Instance->Camera();
    Owner().SetParent(&m_camera->Owner());
    Owner().SetLocalPose(m_localCameraPosition, Quat());
    return true;
}

bool OffScreenIndicators::IsPowerFruit(const Fruit& fruit) {
    // A fruit without a config counts as an ordinary one.
    return fruit.Config() && fruit.Config()->m_isPowerUpFruit;
}

void OffScreenIndicators::AddFruitToTrackingList(Fruit& fruit) {
    // Bomb is tested first, so a config marked as both bomb and power-up is tracked as a bomb.
    const bool isBomb = fruit.Config() && fruit.Config()->m_isBomb;
    AddTransformToTrackingList(fruit.Owner(), isBomb                ? Kind::Bomb
                                              : IsPowerFruit(fruit) ? Kind::PowerFruit
                                                                    : Kind::Fruit);
}

void OffScreenIndicators::AddBasketEnemyToList(BasketEnemyObject& enemy) {
    AddTransformToTrackingList(enemy.Owner(), Kind::BasketEnemy);
}

void OffScreenIndicators::AddTransformToTrackingList(Object& object, Kind kind) {
    // Nothing filters duplicates: an object added twice has two entries and uses two arrows.
    m_activeObjectsToTrack.push_back({object, kind});
}

void OffScreenIndicators::RemoveFruitFromTrackingList(Fruit& fruit) { RemoveTransformFromTrackingList(fruit.Owner()); }

void OffScreenIndicators::RemoveBombFromTrackingList(Bomb& bomb) { RemoveTransformFromTrackingList(bomb.Owner()); }

void OffScreenIndicators::RemoveSlicedObjectFromTrackingList(SliceableObjectBase& sliceable) {
    RemoveTransformFromTrackingList(sliceable.Owner());
}

void OffScreenIndicators::RemoveBasketEnemyToList(BasketEnemyObject& enemy) {
    RemoveTransformFromTrackingList(enemy.Owner());
}

void OffScreenIndicators::RemoveTransformFromTrackingList(const Object& object) {
    // Compares addresses and erases the first match only. An object that is not in the list is
    // ignored, so several events may report the same one.
    const auto found = std::ranges::find(m_activeObjectsToTrack, &object,
                                         [](const ObjectInfo& info) { return info.m_transform.Get(); });
    if (found != m_activeObjectsToTrack.end()) m_activeObjectsToTrack.erase(found);
}

void OffScreenIndicators::ApplyGameRulesIndicatorMode(const GameEventGameStart& event) {
    // Without game rules the current mode stays.
    if (event.GameRules) ChangeIndicatorMode(event.GameRules->m_indicatorMode);
}

void OffScreenIndicators::ChangeIndicatorMode(IndicatorMode mode) {
    // Going to `ShowOnlyEnemyBasket` keeps the list, so that enemies activated before the switch
    // still get their arrows. Every other mode starts with an empty list and fills up from later
    // events.
    if (mode != IndicatorMode::ShowOnlyEnemyBasket) m_activeObjectsToTrack.clear();
    m_indicatorMode = mode;
    HideIndicators();
}

void OffScreenIndicators::ClearAllObjects() {
    m_activeObjectsToTrack.clear();
    HideIndicators();
}

void OffScreenIndicators::OnSettingsDataChanged(SettingsPlayerDataObject& settings) {
    SetPlayerIndicatorPreference(settings.OffScreenIndicatorPreference());
}

void OffScreenIndicators::HideIndicators() {
    for (const Indicator& indicator : m_indicators) indicator.m_transform->SetActive(false);
}

void OffScreenIndicators::OnLateFrame() {
    // Must come first, since `CreateIndicators` dereferences every tracked object.
    std::erase_if(m_activeObjectsToTrack, [](const ObjectInfo& info) { return !info.m_transform; });
    // With the mode at Off, arrows appear only for a player who chose `ShowAll`. In any other mode
    // they appear unless the player chose Off.
    const bool areWanted = m_indicatorMode == IndicatorMode::Off
                               ? m_playerIndicatorPreference == PlayerIndicatorPreference::ShowAll
                               : m_playerIndicatorPreference != PlayerIndicatorPreference::Off;
    if (AttachToHead() && areWanted) {
        CreateIndicators();
    } else {
        HideIndicators();
    }
}

void OffScreenIndicators::CreateIndicators() {
    // The whole list has to fit, even if some objects need no arrow: 11 objects with 10 arrows log
    // an error and no arrow is updated.
    if (m_activeObjectsToTrack.size() > m_indicators.size())
        return Logging::LogError("too many objects to track and not enough indicators returning");
    // Hiding all of them first clears the arrows of objects that have come into view or left the
    // list.
    HideIndicators();
    for (std::size_t i = 0; i < m_activeObjectsToTrack.size(); ++i) {
        // `ShowAll` overrides the mode, so the filter by kind applies to the other preferences
        // only.
        if (m_playerIndicatorPreference != PlayerIndicatorPreference::ShowAll &&
            !NeedToShowIndicatorForThisSliceObject(i))
            continue;
        const ObjectInfo& tracked = m_activeObjectsToTrack[i];
        const Vec3 position = tracked.m_transform->Position();
        const Vec3 screenPos = m_camera->WorldToScreenPoint(position);
        if (!IsOnScreen(screenPos)) SetUpOffScreenIndicator(screenPos, position, i, tracked.m_objectType);
    }
}

bool OffScreenIndicators::NeedToShowIndicatorForThisSliceObject(std::size_t index) const {
    const Kind kind = m_activeObjectsToTrack[index].m_objectType;
    switch (m_indicatorMode) {
        case IndicatorMode::ShowOnlyBombs: return kind == Kind::Bomb;
        case IndicatorMode::ShowBombsAndFruits: return true;
        case IndicatorMode::ShowBombsAndPowerFruit: return kind == Kind::Bomb || kind == Kind::PowerFruit;
        case IndicatorMode::ShowOnlyEnemyBasket: return kind == Kind::BasketEnemy;
        // Mode Off does not come here from `OnLateFrame`, which lets it through only with
        // `ShowAll`, and that skips this check.
        default: Logging::LogError("IndicatorMode selected does not exist"); return false;
    }
}

Vec2 OffScreenIndicators::ScreenSize() const { return Vec2(m_camera->PixelSize()); }

bool OffScreenIndicators::IsOnScreen(Vec3 screenPos) const {
    const auto [left, right, bottom, top] = DebugGrabScreenLimits();
    // A point behind the camera can still have x and y within the limits, so the depth is tested
    // too. A point exactly on a limit counts as off screen.
    return screenPos.z > 0 && screenPos.x > left && screenPos.x < right && screenPos.y > bottom && screenPos.y < top;
}

void OffScreenIndicators::SetUpOffScreenIndicator(Vec3 screenPos, Vec3 worldPosition, std::size_t index, Kind kind) {
    Object& arrow = *m_indicators[index].m_transform;
    // Switched on before scaling, because `ScaleIndicator` may switch it off again.
    arrow.SetActive(true);
    m_indicators[index].m_renderer->SetColor(ChooseIndicatorColor(kind));

    const Vec2 screen = ScreenSize();
    const Vec2 fromCentre = Vec2(screenPos.z < 0 ? -screenPos : screenPos) - screen / 2.0f;
    if (m_usingObjectDistanceFromPlayer) {
        ScaleIndicatorBasedOnPlayerDistance(index, worldPosition, kind);
    } else {
        ScaleIndicatorBasedOnScreenDistance(fromCentre, index, kind);
    }

    // The arrow sits where the line towards the object leaves a centred rectangle.
    const float angle = std::atan2(fromCentre.y, fromCentre.x);
    // Dividing by the screen size turns the rectangle into a square, where the larger component
    // tells which side is hit. On a 2000 by 1000 screen at 45 degrees, y is twice x, so the arrow
    // goes to the top side. With `m_indicatorPositionOnScreen` at 0.8 it sits at (0.2, 0.4).
    const Vec2 direction = Vec2(std::cos(angle), std::sin(angle)) / screen;
    const Vec2 onBorder =
        direction * (m_indicatorPositionOnScreen / 2 / std::max(std::abs(direction.x), std::abs(direction.y)));
    // The position is a fraction of the parent's size from its centre: (0.2, 0.4) in a parent of
    // 200 by 100 is (40, 40).
    arrow.SetLocalPosition(Vec3(onBorder * m_parentOfIndicator->Size(), 0));
    // Straight up is 90 degrees and gives a rotation of 0, so the arrow's picture has to point up
    // when unrotated.
    arrow.SetLocalEuler({0, 0, glm::degrees(angle) - 90});
}

Color OffScreenIndicators::ChooseIndicatorColor(Kind kind) const {
    switch (kind) {
        case Kind::Bomb: return m_colorForBombs;
        case Kind::Fruit: return m_colorForFruit;
        case Kind::PowerFruit: return m_colorForPowerFruit;
        case Kind::BasketEnemy: return m_colorForBasketEnemy;
    }
    // Reached only by a value outside the enum, which gets a black arrow.
    Logging::LogError(fmt::format("unknown type of object:{0}", static_cast<int>(kind)));
    return kBlack;
}

void OffScreenIndicators::ScaleIndicatorBasedOnPlayerDistance(std::size_t index, Vec3 worldPosition, Kind kind) {
    ScaleIndicator(
        index, glm::distance(m_camera->Owner().Position(), worldPosition) / m_cutOffPointOfIndicatorsFromPlayer, kind);
}

void OffScreenIndicators::ScaleIndicatorBasedOnScreenDistance(Vec2 fromCentre, std::size_t index, Kind kind) {
    const Vec2 edge =
        Vec2(m_percentageOfScreenViewsAsInsideX, m_percentageOfScreenViewsAsInsideY) * ScreenSize() / 2.0f;
    // How far the object lies past the edge on each axis, in units of that axis's cut-off. With an
    // edge at 450, a cut-off of 300 and an object 600 from the centre, that is 0.5.
    const Vec2 beyond =
        (glm::abs(fromCentre) - edge) / Vec2(m_cutOffPointOfIndicatorsForX, m_cutOffPointOfIndicatorsForY);
    // The axis further out decides, and an object inside both edges counts as 0.
    ScaleIndicator(index, std::max({0.0f, beyond.x, beyond.y}), kind);
}

void OffScreenIndicators::ScaleIndicator(std::size_t index, float distance, Kind kind) {
    Object& arrow = *m_indicators[index].m_transform;
    // Basket enemies keep a full-size arrow at any distance and are never cut off.
    if (kind == Kind::BasketEnemy) return arrow.SetLocalScale(kOne);
    if (distance > 1) return arrow.SetActive(false);
    // The curve's value is limited to 0 to 1, so the scale stays between 1 and 0.5: a value of 0.4
    // gives 0.8.
    arrow.SetLocalScale(Vec3(1 - Clamp01(m_indicatorScaling.Evaluate(distance)) / 2));
}

std::string OffScreenIndicators::TrackedObjectsToString() const {
    std::string lines;
    // The number on each line is also the index of the arrow that the object would use.
    for (int index = 0; const ObjectInfo& info : m_activeObjectsToTrack)
        lines += fmt::format("\n {0} | {1}, {2}", index++, info.m_transform->Name(), EnumName(info.m_objectType));
    return lines;
}

void OffScreenIndicators::DebugUpdateCanvasZPos(float z) {
    // Stored as well as applied, so that a later `AttachToHead` keeps the new depth.
    m_localCameraPosition.z = z;
    Owner().SetLocalPosition(m_localCameraPosition);
}

// Needs a camera, so `AttachToHead` must have succeeded before.
std::string OffScreenIndicators::DebugCycleThroughCameras() const { return m_camera->Owner().Name(); }

Vec3 OffScreenIndicators::DebugGrabFirstTrackedObjectScreenPos() const {
    // Viewport fractions times the screen size give pixels, and the factor of 1 leaves the depth
    // as it is.
    return DebugGrabFirstTrackedObjectViewportPos() * Vec3(ScreenSize(), 1);
}

Vec3 OffScreenIndicators::DebugGrabFirstTrackedObjectViewportPos() const {
    // An empty list gives the zero vector, which is also a valid position.
    if (m_activeObjectsToTrack.empty()) return Vec3(0);
    return m_camera->WorldToViewportPoint(m_activeObjectsToTrack.front().m_transform->Position());
}

// `IsOnScreen` relies on this in normal play and unpacks it in the same order: left, right,
// bottom, top. On a 1000 by 500 screen with both percentages at 0.9, the limits are 100, 900, 50
// and 450. At 0.5 or less the low limit meets or passes the high one, and nothing counts as on
// screen.
std::array<float, 4> OffScreenIndicators::DebugGrabScreenLimits() const {
    const Vec2 inside(m_percentageOfScreenViewsAsInsideX, m_percentageOfScreenViewsAsInsideY);
    const Vec2 low = (1.0f - inside) * ScreenSize();
    const Vec2 high = inside * ScreenSize();
    return {low.x, high.x, low.y, high.y};
}

}  // namespace orvex
