#pragma once

#include "core/prelude.h"
#include "engine/math/shapes.h"
#include "engine/scene/component.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace orvex {

/// A poke test: an object that goes in front of a detection plane, then back through it without passing a back
/// plane, is ready to count; `TryDoInput` counts it. The input's colour shows the state, in its renderer's own copy of
/// the material.
class TESTInputDetection : public Component {
    DECLARE_TYPE(TESTInputDetection, Component);

public:
    enum class DetectionState { Invalid = 0, Waiting = 1, Ready = 2, Completed = 3 };

    /// Turns Ready into Completed.
    void TryDoInput();
    DetectionState State() const { return m_currentState; }

private:
    void OnStart() override;
    void OnFrame() override;

    DetectionState m_currentState = DetectionState::Invalid;
    Ref<Object> m_detectionPosition;
    Ref<Object> m_backPosition;
    Ref<Object> m_inputObject;
    Ref<Renderer> m_inputRenderer;
    Ref<Material> m_inputMat;  ///< The renderer's own copy, made at the start.

    Plane m_detectionPlane;
    Plane m_backPlane;
    bool m_frontOfDetectPos = false;
    bool m_frontOfBackPos = false;
};

}  // namespace orvex
