/*
 * Small components that tie an object's active state or lifetime to a timer, its children or
 * another object.
 */
#include "core/components/life_cycle_components.h"

namespace orvex {

DESCRIBE_TYPE(GenericEventTriggers) {
    FIELD(m_onObjectEnable);
    FIELD(m_onObjectDisable);
    FIELD(m_onObjectStart);
    FIELD(m_onObjectDestroy);
}

DESCRIBE_TYPE(DisableAfterTime) {
    FIELD_AS("sec", m_seconds);
    FIELD(m_onlyOnce);
}

Routine DisableAfterTime::DisableLater() {
    co_await Seconds(m_seconds);
    Owner().SetActive(false);
    // Removes just this component, so the object stays active when it is enabled again.
    if (m_onlyOnce) Destroy(*this);
}

DESCRIBE_TYPE(ObjectDestroyWhenNoChildren) {}

void ObjectDestroyWhenNoChildren::OnFrame() {
    // There is no wait for a first child: an object that has none goes on its first frame.
    if (Owner().ChildCount() > 0) return;
    Owner().Broadcast("AboutToDestroy");
    Destroy(Owner());
}

DESCRIBE_TYPE(OppositeObjectEnabler) { FIELD(m_oppositeObject).Required(); }

void OppositeObjectEnabler::OnEnable() {
    if (m_oppositeObject) m_oppositeObject->SetActive(false);
}

void OppositeObjectEnabler::OnDisable() {
    if (m_oppositeObject) m_oppositeObject->SetActive(true);
}

DESCRIBE_TYPE(ScreenShotIcon) {}

}  // namespace orvex
