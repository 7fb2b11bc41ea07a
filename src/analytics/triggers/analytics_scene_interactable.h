#pragma once

#include <string>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex::Analytics {

/// Reports that the player has shot or knocked its object, at most once in a while.
class AnalyticsSceneInteractable : public Component {
    DECLARE_TYPE(AnalyticsSceneInteractable, Component);

public:
    void OnArrowInteraction() { OnInteraction("Arrow"); }
    void OnInteraction(const std::string& objectThatInteracted);

private:
    void OnStart() override;
    void OnFrame() override;
    void OnCollisionEnter(const Collision& collision) override;

    bool m_useCollisionEvents = false;
    LayerMask m_collisionMask;
    bool m_overrideObjectName = false;
    std::string m_newObjectName;
    float m_maxInteractInterval = 5;  ///< The least unscaled seconds between two reports.
    float m_interactionTimer = 0;
};

}  // namespace orvex::Analytics
