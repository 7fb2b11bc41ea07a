#pragma once

#include "core/prelude.h"
#include "engine/net/networked.h"

namespace engine {
class ParticleSystem;
class TextLabel;
}  // namespace engine

namespace orvex {

class BasketballChecker;
class ISound;

/// A hoop of a session that counts the balls thrown through it. A ball counts when it has passed the trigger at the top
/// and then enters the hoop's own trigger within `topResetChecker` seconds, not held; the count falls back to 0 when
/// `resetTimer` seconds pass without a basket. The host counts; every device shows the count and celebrates a basket.
class NetworkBasketball : public engine::net::NetworkBehaviour {
    DECLARE_TYPE(NetworkBasketball, NetworkBehaviour);

public:
    engine::net::Networked<std::int32_t> Score{this, 0, &NetworkBasketball::OnScoreChanged};  // word 0

private:
    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;
    /// On the host, while the top has been passed: a released ball on the shootable layers makes a basket.
    void OnContact(Collider& other);
    void OnNetworkTick() override;
    void OnScoreChanged(std::int32_t old);

    Ref<engine::TextLabel> m_scoreboard;
    Ref<engine::ParticleSystem> m_celebrationPFX;  ///< Optional.
    Ref<ISound> m_celebrationAudio;                ///< Optional.
    Ref<BasketballChecker> m_basketballChecker;
    LayerMask m_shootableLayer;
    float topResetChecker = 1.2F;  ///< Seconds that a pass through the top stays counted.
    float topResetTime = 1.2F;     ///< Seconds left of it.
    float resetTimer = 5;          ///< Seconds after a basket at which the count falls back to 0.
    float counter = 0;             ///< Seconds left of it.
    bool m_successfulHit = false;
};

}  // namespace orvex
