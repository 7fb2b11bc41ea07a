#pragma once

#include "multiplayer/modes/podium.h"

namespace orvex {

class AppleHeadGameMode;

/// The podium of an apple-head arena slot: during the start sequence it lifts its player from the start height to
/// the end height as the mode's podium timer runs out, and follows the player's feet; while no game runs it rests at
/// its start.
class AppleHeadPodium : public Podium {
    DECLARE_TYPE(AppleHeadPodium, Podium);

public:
    Vec3 PlayerStartPosition() const { return m_playerStartPosition; }
    Vec3 PlayerEndPosition() const { return m_playerEndPosition; }

private:
    void OnStart() override;
    void OnNetworkTick() override;
    void OnNetworkRender() override;
    bool IsLifting() const;

    Ref<AppleHeadGameMode> m_gameMode;
    Vec3 m_startPositionOffset{0};
    Vec3 m_endPositionOffset{0};
    Vec3 m_playerOffset{0};

    Vec3 m_podiumStartPosition{0};
    Vec3 m_playerStartPosition{0};
    Vec3 m_playerEndPosition{0};
};

}  // namespace orvex
