#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
}

namespace orvex {

/// One of the two drawers that slide out of the pad's side.
class PadPullout : public Component {
    DECLARE_TYPE(PadPullout, Component);

public:
    bool IsOpen() const { return m_isOpen; }
    void Open() { SetOpen(true); }
    void Close() { SetOpen(false); }
    /// For the end of the closing animation.
    void FinishClosing() { OnPadFinishedClosing.Raise(); }

    Event<> OnPadFinishedClosing;
    float m_uiOffset = 0;  ///< How far towards the viewer a panel lies in it.

private:
    void SetOpen(bool open);

    Ref<Animator> m_animator;
    bool m_isOpen = false;
};

}  // namespace orvex
