#pragma once

#include "core/prelude.h"
#include "player/hands/ui_toucher.h"

namespace orvex {

class IPadController;

/// Follows the poking fingertip's depth through two planes, so that one poke presses one thing.
class PadInput : public Component {
    DECLARE_TYPE(PadInput, Component);

public:
    enum class InputStateType {
        Invalid,   ///< Through the back plane, or not yet seen in front.
        Waiting,   ///< In front of the hit plane.
        Ready,     ///< Between the planes, having come from the front.
        Complete,  ///< A widget has used this poke.
    };

    bool InputEnabled() const { return m_inputEnabled; }
    InputStateType InputState() const { return m_inputState; }
    const Object& HitPlane() const { return *m_hitPlanePosition; }

    void Enable(IHand& inputHand);
    void Disable() { m_inputEnabled = false; }
    /// Off for a pad that calls `UpdateInput` at its own time.
    void SetUpdateInputOnUpdate(bool update) { m_updateInputOnUpdate = update; }
    void UpdateInput();
    bool CanHandInteract(const IHand& hand) const;
    void CompletedInteraction() { m_inputState = InputStateType::Complete; }

private:
    void OnFrame() override;

    Ref<Object> m_hitPlanePosition;  ///< Its forward axis points out of the screen.
    Ref<Object> m_backPlanePosition;
    bool m_updateInputOnUpdate = true;

    bool m_inputEnabled = false;
    InputStateType m_inputState = InputStateType::Invalid;
    Ref<IHand> m_inputHand;
};

/// A trigger over the pad's screen, which knows whether the poking fingertip is in it.
class PadInputDetectionTrigger : public Component, public IPokeDetector {
    DECLARE_TYPE(PadInputDetectionTrigger, Component, IPokeDetector);

public:
    void SetDetected(IHand& hand, bool isDetected) override;

    bool IsDetected = false;

protected:
    void OnStart() override;
    void OnDisable() override { IsDetected = false; }

    Ref<IPadController> m_padController;  ///< Found unless set.
};

}  // namespace orvex
