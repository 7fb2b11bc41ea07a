/*
 * Writes call arguments as a sequence of words and reads them back, checking the layout, the
 * rounding and what is refused. The fixture starts a host and spawns two behaviours of different
 * classes, because a reader needs a behaviour whose runner it can search for references. Arguments
 * carry no type marks, so they must be read in the order and with the types they were written.
 */
#include "engine/net/rpc_arguments.h"

#include "engine/net/network_object.h"
#include "session_fixture.h"

namespace engine::net {
namespace {

using testing::ElementsAre;

class Arguments : public SessionTest {
protected:
    Arguments() {
        host = &MakeRunner();
        // An ASSERT cannot be used in a constructor, so the tests check the spawned pointers
        // before relying on them.
        EXPECT_TRUE(Start(*host, Args(StartMode::Host)).ok);
        probe = host->Spawn(ProbeTemplate());
        mover = host->Spawn(MoverTemplate());
    }

    Runner* host = nullptr;
    NetProbe* probe = nullptr;
    NetMover* mover = nullptr;
};

TEST_F(Arguments, GoAsWordsInOrderAndComeBack) {
    ASSERT_NE(probe, nullptr);
    ArgumentWriter writer;
    writer.Write(std::string("Zoë"));
    writer.Write(std::int32_t{-7});
    // Components travel as whole thousandths: 1.2344 comes back as 1.234, and -0.0005 is rounded
    // to -1 thousandth, not to 0.
    writer.Write(Vec3(1.2344F, 0, -0.0005F));
    writer.Write(Ref<NetProbe>(probe));
    writer.Write(std::string());
    writer.Write(true);
    // A text is its byte count and its UTF-8 bytes, low byte first, padded to a word.
    EXPECT_THAT(writer.Words().first(2), ElementsAre(4, 'Z' | 'o' << 8 | 0xc3 << 16 | 0xabu << 24));
    // In order: count and one word of text, the integer, three for the vector, two for the
    // reference, a bare count for the empty text, and the flag.
    EXPECT_EQ(writer.Words().size(), 2 + 1 + 3 + 2 + 1 + 1);
    // Words 0 and 1 are the text, 2 the integer and 3 to 5 the vector, so this is its z.
    EXPECT_EQ(static_cast<std::int32_t>(writer.Words()[5]), -1);

    ArgumentReader reader(writer.Words(), *probe);
    // Starts non-empty so that reading an empty text has to clear it.
    std::string name, empty = "x";
    std::int32_t number = 0;
    Vec3 position;
    Ref<NetProbe> target;
    bool flag = false;
    ASSERT_TRUE(reader.Read(name) && reader.Read(number) && reader.Read(position) && reader.Read(target) &&
                reader.Read(empty) && reader.Read(flag));
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(name, "Zoë");
    EXPECT_EQ(number, -7);
    EXPECT_FLOAT_EQ(position.x, 1.234F);
    EXPECT_FLOAT_EQ(position.z, -0.001F);
    EXPECT_EQ(target.Get(), probe);
    EXPECT_EQ(empty, "");
    EXPECT_TRUE(flag);
}

TEST_F(Arguments, ResolveOnlyABehaviourOfThatClassOnTheRunner) {
    ASSERT_NE(mover, nullptr);
    ArgumentWriter writer;
    writer.Write(Ref<NetProbe>(probe));
    writer.Write(Ref<NetProbe>(probe));
    writer.Write(Ref<NetProbe>());
    std::vector<Word> words(writer.Words().begin(), writer.Words().end());
    words.insert(words.end(), {999, 0});  // an object that the runner does not have
    ArgumentReader reader(words, *mover);
    Ref<NetMover> otherClass;
    Ref<NetProbe> same, none, unknown;
    // A reference that cannot be resolved still reads successfully and comes out empty; only
    // missing words make a read fail.
    ASSERT_TRUE(reader.Read(otherClass) && reader.Read(same) && reader.Read(none) && reader.Read(unknown));
    EXPECT_FALSE(otherClass);
    EXPECT_EQ(same.Get(), probe);
    EXPECT_FALSE(none);
    EXPECT_FALSE(unknown);

    // A behaviour that is not spawned has no runner to look in.
    ArgumentReader unspawned(writer.Words(), ProbeTemplate());
    ASSERT_TRUE(unspawned.Read(same));
    // `same` held the probe from the earlier read, so this also shows that an unresolved reference
    // overwrites the old one.
    EXPECT_FALSE(same);
}

TEST_F(Arguments, CutATextToWhatReceiversTakeAndRefuseWhatDoesNotFit) {
    ArgumentWriter writer;
    // The last character takes two bytes, which makes the text one byte too long. Cutting at the
    // limit would split it, so it is dropped whole.
    writer.Write(std::string(kMaxRpcStringBytes - 1, 'a') + "é");
    ASSERT_EQ(writer.Words()[0], kMaxRpcStringBytes - 1) << "cut before the character that would not fit";
    std::string text;
    ArgumentReader reader(writer.Words(), *probe);
    ASSERT_TRUE(reader.Read(text));
    EXPECT_EQ(text, std::string(kMaxRpcStringBytes - 1, 'a'));

    // One word for the count and enough for limit + 1 bytes, rounded up, so the text is all there
    // and only the limit can refuse it.
    std::vector<Word> tooLong(1 + (kMaxRpcStringBytes + 4) / 4, 0);
    tooLong[0] = kMaxRpcStringBytes + 1;
    // Two counts promise more than follows: 9 bytes need three words where two are given, and 5
    // need two where one is given.
    const struct {
        const char* fault;
        std::vector<Word> words;
    } cases[] = {
        {"nothing", {}},
        {"a count above the limit", tooLong},
        {"a count past the end", {9, 0, 0}},
        {"a count past the end by a byte", {5, 0}},
    };
    for (const auto& c : cases) {
        ArgumentReader refused(c.words, *probe);
        EXPECT_FALSE(refused.Read(text)) << c.fault;
    }
    const std::vector<Word> one{1};
    Ref<NetProbe> target;
    Vec3 position;
    EXPECT_FALSE(ArgumentReader(one, *probe).Read(target)) << "a reference is two words";
    EXPECT_FALSE(ArgumentReader(one, *probe).Read(position)) << "a vector is three";
}

}  // namespace
}  // namespace engine::net
