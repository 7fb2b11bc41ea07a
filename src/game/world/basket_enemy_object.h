#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

/// Marks an enemy that the off-screen indicators point at while it is enabled.
class BasketEnemyObject : public Component {
    DECLARE_TYPE(BasketEnemyObject, Component);

public:
    static inline PerRun<Event<BasketEnemyObject&>> OnBasketEnemyActivated;
    static inline PerRun<Event<BasketEnemyObject&>> OnBasketEnemyDeactivated;

private:
    void OnEnable() override { OnBasketEnemyActivated->Raise(*this); }
    void OnDisable() override { OnBasketEnemyDeactivated->Raise(*this); }
};

/// A marker without behaviour.
class BasketEnemyShotsDisplayer : public Component {
    DECLARE_TYPE(BasketEnemyShotsDisplayer, Component);
};

}  // namespace orvex
