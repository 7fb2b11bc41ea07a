#pragma once

#include <memory>

#include "core/prelude.h"
#include "engine/net/types.h"
#include "engine/scene/component.h"

namespace engine {
class AudioSource;
class SampleStream;
namespace net {
class VoiceChannel;
}
}  // namespace engine

namespace orvex {

/// Plays one other player's voice, as it comes, through an audio source at that player's head. The session's voice
/// client adds it beside that source; disabled, it is silent and throws away what comes.
class VoiceSpeaker : public Component {
    DECLARE_TYPE(VoiceSpeaker, Component);

public:
    using PlayerRef = engine::net::PlayerRef;

    void Initialise(PlayerRef player, engine::net::VoiceChannel& channel, engine::AudioSource& source);
    PlayerRef Player() const { return m_player; }
    const Ref<engine::AudioSource>& Source() const { return m_source; }
    /// What waits to be heard, none before it has played.
    const std::shared_ptr<engine::SampleStream>& Stream() const { return m_stream; }

    /// Hands the source what has come, keeping it about a frame and 20 ms ahead of the output. Once a frame.
    void Feed();

private:
    void OnEnable() override { Begin(); }
    void OnDisable() override;
    /// Plays a new stream, so that nothing from before is heard.
    void Begin();

    PlayerRef m_player;
    Ref<engine::net::VoiceChannel> m_channel;
    Ref<engine::AudioSource> m_source;
    std::shared_ptr<engine::SampleStream> m_stream;
};

}  // namespace orvex
