/*
 * Plays a sequence of two clips on a bound object and reads back, from the words noted on a
 * Puppet, which clip ran in which frame. WordClip holds the authored word, and the Behaviour that
 * it creates holds the state of one run.
 */
#include "engine/animation/sequencer/sequence_director.h"
#include "puppet.h"
#include "support/scene_test.h"

namespace engine {
namespace {

using testing::ElementsAre;

/// Notes its word with the number of frames that its behaviour has seen.
class WordClip : public SequenceClip {
    DECLARE_TYPE(WordClip, SequenceClip);

    struct Behaviour : ClipBehaviour {
        // The count belongs to this behaviour, so a number that starts again at 1 reveals a new
        // behaviour.
        void OnFrame(const ClipFrame& frame) override { frame.Bound<Puppet>()->Note(word + std::to_string(++frames)); }

        std::string word;
        int frames = 0;
    };

    std::unique_ptr<ClipBehaviour> CreateBehaviour() override {
        auto behaviour = std::make_unique<Behaviour>();
        behaviour->word = m_word;
        return behaviour;
    }

    std::string m_word;
};

DESCRIBE_TYPE(WordClip) { FIELD(m_word); }

using SequencerTest = SceneTest;

TEST_F(SequencerTest, RunsEveryClipOnItsBoundObjectAndStartsAfreshAfterStopping) {
    // Clip "b" lasts 0.01 s, far less than a step of 0.25 s, and must still get one frame.
    auto& director = Spawn<SequenceDirector>(R"({ "children": [{ "name": "Actor", "Puppet": {} }], "SequenceDirector": {
        "m_bindings": { "Lead": "Actor" }, "m_sequence": { "type": "Sequence", "tracks": [
            { "type": "SequenceTrack", "target": "Lead", "clips": [
                { "type": "WordClip", "m_word": "a", "duration": 0.5 },
                { "type": "WordClip", "m_word": "b", "start": 0.8, "duration": 0.01 } ] } ] } } })");
    Puppet& puppet = Find<Puppet>();
    director.OnStopped().Subscribe(&listener, [&] { puppet.Note("stopped"); });

    // Resume does not start a director that was never played.
    director.Resume();
    EXPECT_FALSE(director.IsPlaying());
    director.Play();
    Step(1, 0.25f);
    director.Pause();
    Step(9, 0.25f);
    director.Resume();
    // The clips end at 0.81 s, well within these nine steps, so the director stops by itself. The
    // Stop below then adds no second "stopped".
    Step(9, 0.25f);
    director.Stop();
    director.Play();
    Step(1, 0.25f);
    director.Stop();
    EXPECT_THAT(puppet.notes, ElementsAre("a1", "a2", "b1", "stopped", "a1", "stopped"));
}

}  // namespace
}  // namespace engine
