#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace orvex {

/// A spot to which an aim that ends nearby snaps, whether or not it could be reached otherwise.
class TeleportationNode : public Component {
    DECLARE_TYPE(TeleportationNode, Component);

public:
    /// The enabled ones.
    static const std::vector<Ref<TeleportationNode>>& TeleportationNodes() { return *s_teleportationNodes; }

    float DetectionRadiusSqr() const { return Square(m_detectionRadius); }

private:
    void OnEnable() override { ActivateNode(); }
    void OnDisable() override { DeactivateNode(); }
    void ActivateNode() { s_teleportationNodes->emplace_back(this); }
    void DeactivateNode() { std::erase(*s_teleportationNodes, Ref<TeleportationNode>(this)); }

    static inline PerRun<std::vector<Ref<TeleportationNode>>> s_teleportationNodes;

    float m_detectionRadius = 0.25F;
};

}  // namespace orvex
