#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/types/setting_types.h"
#include "engine/math/curve.h"
#include "engine/scene/component.h"
#include "game/levels/game_rules.h"

namespace engine {
class Camera;
class RectTransform;
class SpriteRenderer;
}  // namespace engine

namespace orvex {

class BasketEnemyObject;
class Bomb;
class Fruit;
class GameEventGameStart;
class SettingsPlayerDataObject;
class SliceableObjectBase;

/// Arrows at the edge of the view that point at the bombs, fruit and enemies outside it. The level's rules say which
/// kinds get one, unless the player has asked for all or none. It moves itself under the head's camera.
///
/// Screen positions are pixels from the bottom left corner, with z the depth in front of the viewer.
class OffScreenIndicators : public Component {
    DECLARE_TYPE(OffScreenIndicators, Component);

public:
    using IndicatorMode = orvex::IndicatorMode;
    using PlayerIndicatorPreference = orvex::PlayerIndicatorPreference;
    enum class TypeOfObjectBeingTracked { Bomb, Fruit, PowerFruit, BasketEnemy };

    /// The newest one, which destroys the one before.
    static inline PerRun<Ref<OffScreenIndicators>> Instance;

    static bool IsPowerFruit(const Fruit& fruit);

    void AddFruitToTrackingList(Fruit& fruit);
    void AddBasketEnemyToList(BasketEnemyObject& enemy);
    void AddTransformToTrackingList(Object& object, TypeOfObjectBeingTracked kind);
    void RemoveFruitFromTrackingList(Fruit& fruit);
    void RemoveBombFromTrackingList(Bomb& bomb);
    void RemoveSlicedObjectFromTrackingList(SliceableObjectBase& sliceable);
    void RemoveBasketEnemyToList(BasketEnemyObject& enemy);
    void RemoveTransformFromTrackingList(const Object& object);

    /// Forgets what it tracks, unless the mode is that of the enemies, which appear before the game does.
    void ChangeIndicatorMode(IndicatorMode mode);
    void ClearAllObjects();
    void SetPlayerIndicatorPreference(PlayerIndicatorPreference preference) {
        m_playerIndicatorPreference = preference;
    }

    float ScreenWidth() const { return ScreenSize().x; }
    float ScreenHeight() const { return ScreenSize().y; }
    /// Within the central part of the view.
    bool IsOnScreen(Vec3 screenPos) const;

    // For tuning while the game runs.
    std::string TrackedObjectsToString() const;
    void DebugUpdateCutOffPointX(float pixels) { m_cutOffPointOfIndicatorsForX = pixels; }
    void DebugUpdateCutOffPointY(float pixels) { m_cutOffPointOfIndicatorsForY = pixels; }
    void DebugUpdateCutOffPointPlayerDist(float metres) { m_cutOffPointOfIndicatorsFromPlayer = metres; }
    /// Returns the share of the width at which the inside begins.
    float DebugUpdateScreenPercentageAsInside(float share) { return 1 - (m_percentageOfScreenViewsAsInsideX = share); }
    void DebugUpdateCanvasZPos(float z);
    std::string DebugCycleThroughCameras() const;
    Vec3 DebugGrabFirstTrackedObjectScreenPos() const;
    Vec3 DebugGrabFirstTrackedObjectViewportPos() const;
    bool DebugIsFirstTrackedObjectOnScreen() const { return IsOnScreen(DebugGrabFirstTrackedObjectScreenPos()); }
    /// Left, right, bottom and top of the inside.
    std::array<float, 4> DebugGrabScreenLimits() const;

private:
    struct Indicator {
        Ref<Object> m_transform;
        Ref<SpriteRenderer> m_renderer;
    };
    struct ObjectInfo {
        Ref<Object> m_transform;
        TypeOfObjectBeingTracked m_objectType;
    };

    void OnCreate() override;
    void OnLateFrame() override;
    void OnDestroy() override;

    /// False while there is no rig.
    bool AttachToHead();
    void ApplyGameRulesIndicatorMode(const GameEventGameStart& event);
    void OnSettingsDataChanged(SettingsPlayerDataObject& settings);

    Vec2 ScreenSize() const;
    void HideIndicators();
    void CreateIndicators();
    bool NeedToShowIndicatorForThisSliceObject(std::size_t index) const;
    void SetUpOffScreenIndicator(Vec3 screenPos, Vec3 worldPosition, std::size_t index, TypeOfObjectBeingTracked kind);
    Color ChooseIndicatorColor(TypeOfObjectBeingTracked kind) const;
    void ScaleIndicatorBasedOnPlayerDistance(std::size_t index, Vec3 worldPosition, TypeOfObjectBeingTracked kind);
    void ScaleIndicatorBasedOnScreenDistance(Vec2 fromCentre, std::size_t index, TypeOfObjectBeingTracked kind);
    /// `distance` is 1 at the cut-off.
    void ScaleIndicator(std::size_t index, float distance, TypeOfObjectBeingTracked kind);

    IndicatorMode m_indicatorMode = IndicatorMode::ShowOnlyBombs;
    Ref<Object> m_indicator;  ///< The arrow's template, pointing up.
    int m_amountOfIndicatorToCreate = 25;
    Ref<RectTransform> m_parentOfIndicator;  ///< Stands for the whole screen.
    Curve m_indicatorScaling;                ///< Over the distance: 0 is full size and 1 half size.
    float m_indicatorPositionOnScreen = 0.9f;
    bool m_usingObjectDistanceFromPlayer = false;
    float m_percentageOfScreenViewsAsInsideX = 0.8f;
    float m_percentageOfScreenViewsAsInsideY = 0.9f;
    float m_cutOffPointOfIndicatorsFromPlayer = 5;  ///< Metres.
    float m_cutOffPointOfIndicatorsForX = 3000;     ///< Pixels, like the next.
    float m_cutOffPointOfIndicatorsForY = 400;
    Color m_colorForBombs;
    Color m_colorForFruit;
    Color m_colorForPowerFruit;
    Color m_colorForBasketEnemy;
    Vec3 m_localCameraPosition;

    Ref<Camera> m_camera;
    PlayerIndicatorPreference m_playerIndicatorPreference = PlayerIndicatorPreference::Default;
    std::vector<Indicator> m_indicators;  ///< Each serves the tracked object of its index.
    std::vector<ObjectInfo> m_activeObjectsToTrack;
};

}  // namespace orvex
