#pragma once

#include "core/prelude.h"
#include "engine/scene/per_run.h"
#include "engine/ui/controls/button.h"

namespace engine {
class TextGraphic;
}

namespace orvex {

class PlayerBoard;

/// Opens the platform's panel for inviting friends into the session, while the session has room. After a click every
/// invite button rests for a few seconds, and none works in the first seconds of a run.
class UIInviteButton : public engine::Button {
    DECLARE_TYPE(UIInviteButton, Button);

public:
    /// Real seconds since start-up of the last click of any invite button.
    static inline PerRun<float> s_timeClicked{0.0f};

    void OnClick();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    /// The platform holds the account back, or the session or its board is full.
    bool IsBlocked() const;

    Ref<engine::TextGraphic> m_text;
    float m_inviteButtonCoolDown = 5;  ///< Seconds.
    Ref<PlayerBoard> m_playerBoard;
};

}  // namespace orvex
