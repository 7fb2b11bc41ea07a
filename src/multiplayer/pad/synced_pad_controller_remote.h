#pragma once

#include "multiplayer/pad/synced_pad_controller_base.h"

namespace orvex {

/// Another player's pad as this device shows it: the model alone, with a puff where it lands back on the arm. It hides
/// with the rest of that player while that player is ignored.
class SyncedPadControllerRemote : public SyncedPadControllerBase {
    DECLARE_TYPE(SyncedPadControllerRemote, SyncedPadControllerBase);

public:
    void Close() override;
    void CloseImmediately(bool init) override;

private:
    void OnStart() override;

    Ref<Object> m_puffEffect;  ///< Optional.
};

}  // namespace orvex
