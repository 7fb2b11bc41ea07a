/*
 * Turns contacts with the hoop into a replicated score. On the state authority, a contact only
 * sets m_successfulHit; the next network tick adds the point, runs the countdowns and clears the
 * flag. Score's change callback then updates the scoreboard and celebrates.
 */
#include "multiplayer/props/network_basketball.h"

#include <string>

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "engine/net/runner.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/text/text_label.h"
#include "game/world/basketball_checker.h"
#include "multiplayer/players/network_grabbable.h"

namespace orvex {

DESCRIBE_TYPE(NetworkBasketball) {
    FIELD(m_scoreboard).Required();
    FIELD(m_celebrationPFX);
    FIELD(m_celebrationAudio);
    FIELD(m_basketballChecker).Required();
    FIELD(m_shootableLayer);
    FIELD(topResetChecker);
    FIELD(resetTimer);
}

// topResetTime is not a described field, so it takes its start value from topResetChecker here.
void NetworkBasketball::OnCreate() { topResetTime = topResetChecker; }

void NetworkBasketball::OnTriggerEnter(Collider& other) { OnContact(other); }

void NetworkBasketball::OnCollisionEnter(const Collision& collision) {
    if (collision.collider) OnContact(*collision.collider);
}

void NetworkBasketball::OnContact(Collider& other) {
    if (!IsSpawned() || !HasStateAuthority() || !m_basketballChecker->m_tophit) return;
    const Ref<NetworkGrabbable> ball = other.Owner().GetComponentInParent<NetworkGrabbable>();
    if (m_shootableLayer.Contains(other.Owner().Layer()) && ball && !ball->CurrentHand()) m_successfulHit = true;
    // Any contact uses up the pass through the top, whether it scored or not. A held ball or an
    // object on another layer therefore ends it too, and further contacts return early until the
    // top is hit again.
    m_basketballChecker->m_tophit = false;
}

void NetworkBasketball::OnNetworkTick() {
    if (!HasStateAuthority()) return;
    const float delta = Runner().DeltaTime();
    if (m_successfulHit) {
        Score = Score + 1;
        // Refilled before the countdown below: a basket made with 0.01 s left starts a new full
        // count instead of losing the score in the same tick.
        counter = resetTimer;
    }
    if (m_basketballChecker->m_tophit) {
        topResetTime -= delta;
        if (topResetTime <= 0) {
            m_basketballChecker->m_tophit = false;
            topResetTime = topResetChecker;
        }
    }
    if (counter > 0) {
        counter -= delta;
        if (counter <= 0) Score = 0;
    }
    m_successfulHit = false;
}

void NetworkBasketball::OnScoreChanged(std::int32_t old) {
    const std::int32_t score = Score;
    m_scoreboard->SetText(std::to_string(score));
    // Only a rise celebrates: 2 to 3 does, while the fall from 3 to 0 just changes the text.
    if (score <= old) return;
    if (m_celebrationPFX) m_celebrationPFX->Play();
    if (m_celebrationAudio) m_celebrationAudio->Play(AudioManager::Instance(), Owner().Position());
}

}  // namespace orvex
