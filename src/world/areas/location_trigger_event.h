#pragma once

#include <string>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

/// A trigger volume whose two events alternate: the first valid collider in opens it, and the first one out closes it.
class LocationTriggerEvent : public Component {
    DECLARE_TYPE(LocationTriggerEvent, Component);

public:
    bool IsOpened() const { return m_isOpened; }
    bool IsValidObject(const Collider& other) const;

    /// The collider is null when code opens or closes it.
    virtual void OnEnter(Collider* other);
    virtual void OnExit(Collider* other);

protected:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnDisable() override;

    LayerMask m_validLayerMask;
    std::string m_validTag;     ///< Optional.
    bool m_oneTimeUse = false;  ///< Its object is destroyed at the first exit.
    EventList<> m_onEnterLocation;
    EventList<> m_onExitLocation;

    bool m_isOpened = false;
    Ref<Collider> m_collider;
};

}  // namespace orvex
