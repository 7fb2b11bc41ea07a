#pragma once

#include "world/areas/area_manager.h"

namespace orvex {

class Unlockable;

/// A trigger volume of an area. It reports whatever the layers let it meet.
class AreaTriggerCollider : public Component {
    DECLARE_TYPE(AreaTriggerCollider, Component);

public:
    enum class WaitCondition { None, WaitForUnlockableToBeUnlocked, WaitForUnlockableToBeSeen };

    bool ShouldDetectCollision() const;
    bool IsLocked() const;
    bool HasBeenSeen() const;

    AreaType m_areaType = AreaType::Unknown;

private:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    WaitCondition m_waitCondition = WaitCondition::None;
    Ref<Unlockable> m_unlockableToWaitFor;  ///< Optional.
};

/// Runs its lists when the player enters or leaves one area.
class AreaEnterExitCallback : public Component {
    DECLARE_TYPE(AreaEnterExitCallback, Component);

protected:
    void OnStart() override;
    virtual void AreaEntered(AreaType area);
    virtual void AreaExited(AreaType area);

    AreaType m_areaType = AreaType::Unknown;
    EventList<> m_onAreaEntered;
    EventList<> m_onAreaExit;
};

/// Keeps its object active only in some areas. It must begin active.
class EnableInArea : public Component {
    DECLARE_TYPE(EnableInArea, Component);

public:
    void AreaEntered(AreaType area);

private:
    void OnCreate() override { AreaManager::OnAreaEntered->Subscribe(this, &Self::AreaEntered); }

    std::vector<AreaType> m_areaList;
};

}  // namespace orvex
