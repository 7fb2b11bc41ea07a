#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

class Grabbable;
class Mission;
class ShopInventory;

/// Completes a mission when something that the shop sells lies in its object's box.
class GrabbableOffering : public Component {
    DECLARE_TYPE(GrabbableOffering, Component);

public:
    /// Looks into the box.
    void OnGrabbableEntered();
    bool IsValidGrabbable(const Grabbable& grabbable) const;
    void CompleteOffering();

private:
    std::vector<Ref<ShopInventory>> m_shopInventories;
    Ref<Mission> m_mission;  ///< Optional.
};

/// Completes a mission when a spoon with water in it is in its object's box.
class WaterChallenge : public Component {
    DECLARE_TYPE(WaterChallenge, Component);

public:
    /// Looks into the box.
    void OnGrabbableEntered();

private:
    Ref<Mission> m_mission;  ///< Optional.
};

/// Completes a mission when either of its two parts has been knocked round.
class WoodenDummy : public Component {
    DECLARE_TYPE(WoodenDummy, Component);

    void OnCreate() override;
    void OnFrame() override;

    Ref<Object> m_top;
    Ref<Object> m_bottom;
    Ref<Mission> m_mission;

    Quat m_topAtRest;
    Quat m_bottomAtRest;
};

}  // namespace orvex
