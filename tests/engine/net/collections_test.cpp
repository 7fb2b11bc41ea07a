/*
 * Tests a list and a dictionary that live entirely in a flat array of words, with slot numbers in
 * place of pointers. The static functions take those words on each call and keep no state of their
 * own, so a test can read or damage the storage directly. Slots are numbered from 1, which leaves
 * 0 for "none" and makes zeroed words an empty collection. Both types must cope with arbitrary
 * words: reads stay bounded, and writes go on from what is still readable.
 */
#include <gmock/gmock.h>

#include "engine/math/random.h"
#include "engine/net/networked.h"

namespace engine::net {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

using List = detail::ListWords<std::int32_t, 4>;
using Key = NetworkString<32>;
using Table = detail::TableWords<Key, bool, 53>;

// The total fits 53 buckets, 3 bookkeeping words and 53 slots of 35 words each for link, key and
// value: 56 + 1855 = 1911. The list below has 3 words up front and 3 for each of its 4 slots.
static_assert(NetworkDictionary<Key, bool, 53>::kWords == 1911, "the unlocks' layout");
static_assert(NetworkLinkedList<std::int32_t, 4>::kWords == List::kWords && List::kWords == 3 + 4 * 3);

Key Item(int i) { return Key(fmt::format("item-{}", i)); }

TEST(NetworkLinkedList, KeepsItsOrderAcrossRemovalsAndRefills) {
    std::vector<Word> words(List::kWords);
    for (int value : {10, 20, 30, 40}) EXPECT_TRUE(List::Add(words, value));
    // The fifth value finds no free slot; the call says so and leaves the list as it was.
    EXPECT_FALSE(List::Add(words, 50));
    EXPECT_THAT(List::Values(words), ElementsAre(10, 20, 30, 40));

    // The layout: the count, the first and the last slot, then per slot the links and the value.
    EXPECT_THAT(std::span(words).first(9), ElementsAre(4, 1, 4, 0, 2, 10, 1, 3, 20));

    // Positions follow the links, not the slots. Without 20 the list reads 10, 30, 40, so 40 moves
    // up to position 2.
    EXPECT_TRUE(List::RemoveAt(words, 1));
    EXPECT_EQ(List::IndexOf(words, 40), 2);
    // This takes out 40 and leaves two values, so the same call two lines on finds nothing at
    // position 2.
    EXPECT_TRUE(List::RemoveAt(words, 2));
    EXPECT_EQ(List::IndexOf(words, 99), -1);
    EXPECT_FALSE(List::RemoveAt(words, 2));
    EXPECT_TRUE(List::Set(words, 1, 33));
    EXPECT_FALSE(List::Set(words, 2, 0));
    EXPECT_THAT(List::Values(words), ElementsAre(10, 33));

    // New values reuse the freed slots and still go last.
    EXPECT_TRUE(List::Add(words, 60));
    // Slots 2 and 4 were free. The value 60 went into slot 2, so 70 gets slot 4, which the check
    // of the last slot below confirms.
    EXPECT_TRUE(List::Add(words, 70));
    EXPECT_THAT(List::Values(words), ElementsAre(10, 33, 60, 70));
    EXPECT_EQ(words[1], 1);
    EXPECT_EQ(words[2], 4);

    // Removal fails once the list is empty, and that ends the loop.
    while (List::RemoveAt(words, 0)) {
    }
    EXPECT_THAT(List::Values(words), IsEmpty());
    // Removal must wipe links and values too, so that a list emptied by hand equals one that was
    // never used.
    EXPECT_EQ(std::count(words.begin(), words.end(), 0), List::kWords) << "an empty list is all zeros";
    EXPECT_TRUE(List::Add(words, 5));
    EXPECT_THAT(List::Values(words), ElementsAre(5));
}

TEST(NetworkLinkedList, ReadsDamagedLinksAsShorterAndMendsThemOnWrite) {
    // Three values in slots 1, 2, 3; then one word is damaged.
    const std::vector<Word> good{3, 1, 3, 0, 2, 10, 1, 3, 20, 2, 0, 30, 0, 0, 0};
    // Each case changes one word and lists the values still readable. With word 9 set to 1, slot 3
    // claims to follow slot 1 although it is reached from slot 2, so reading stops after 20.
    const struct {
        const char* damage;
        std::size_t at;
        Word value;
        std::vector<std::int32_t> reads;
    } cases[] = {
        {"a count past the capacity", 0, 0xffffffff, {10, 20, 30}},
        {"a count below the chain", 0, 1, {10}},
        {"a first slot out of range", 1, 9, {}},
        {"a next slot out of range", 7, 5, {10, 20}},
        {"a loop back to the first", 7, 1, {10, 20}},
        {"a slot pointing at itself", 4, 1, {10}},
        {"a previous link that does not match", 9, 1, {10, 20}},
    };
    for (const auto& c : cases) {
        std::vector<Word> words = good;
        words[c.at] = c.value;
        EXPECT_EQ(List::Values(words), c.reads) << c.damage;
        List::Slots slots{};
        // The walk along the links must agree with the values read, since it decides which slots
        // count as in use.
        EXPECT_EQ(List::Chain(words, slots), static_cast<int>(c.reads.size())) << c.damage;

        std::vector<std::int32_t> after = c.reads;
        after.push_back(99);
        // Adding keeps the readable part and goes on from there; values cut off by the damage are
        // given up and their slots can be used again.
        EXPECT_TRUE(List::Add(words, 99)) << c.damage;
        EXPECT_EQ(List::Values(words), after) << c.damage;
    }

    // Any words at all: bounded reads, and writes that leave a readable list.
    RandomSource random(17);
    for (int round = 0; round < 2000; ++round) {
        std::vector<Word> words(List::kWords);
        // Small numbers make many links point at real slots, so loops and crossed links come up
        // often, along with some links out of range.
        for (Word& word : words) word = static_cast<Word>(random.Index(7));
        const auto values = List::Values(words);
        ASSERT_LE(values.size(), 4);
        List::Add(words, 1);
        List::RemoveAt(words, random.Index(4));
        const auto after = List::Values(words);
        ASSERT_LE(after.size(), 4);
        List::Slots slots{};
        // After a write the stored count must equal the length of the chain that can be walked,
        // whatever it said before.
        ASSERT_EQ(words[0], static_cast<Word>(List::Chain(words, slots))) << "a write mends the count";
    }
}

TEST(NetworkDictionary, FillsEmptiesAndRefills) {
    std::vector<Word> words(Table::kWords);
    for (int i = 0; i < 53; ++i) EXPECT_TRUE(Table::Set(words, Item(i), i % 2 == 0));
    EXPECT_FALSE(Table::Set(words, Item(53), true)) << "full";
    // The table is full, but replacing a value needs no new slot. Item 7 was false and is true
    // from here on.
    EXPECT_TRUE(Table::Set(words, Item(7), true)) << "a key it has is replaced";
    EXPECT_EQ(Table::Count(words), 53);
    EXPECT_EQ(words[Table::kCount], 53);
    for (int i = 0; i < 53; ++i) EXPECT_EQ(Table::TryGet(words, Item(i)), i % 2 == 0 || i == 7) << i;
    EXPECT_EQ(Table::TryGet(words, Item(53)), std::nullopt);

    // The 27 even items go and the 26 odd ones stay, whose chains must still be whole after their
    // neighbours are unlinked.
    for (int i = 0; i < 53; i += 2) EXPECT_TRUE(Table::Remove(words, Item(i)));
    EXPECT_FALSE(Table::Remove(words, Item(0)));
    EXPECT_EQ(Table::Count(words), 26);
    for (int i = 0; i < 53; ++i) EXPECT_EQ(Table::TryGet(words, Item(i)).has_value(), i % 2 == 1) << i;

    // Refilled, the freed slots are used again and the table holds 53 once more.
    for (int i = 100; i < 127; ++i) EXPECT_TRUE(Table::Set(words, Item(i), true));
    EXPECT_FALSE(Table::Set(words, Item(127), true));
    // The used count stays at 53 because the 27 new keys took slots from the free list, not
    // untouched ones.
    EXPECT_EQ(words[Table::kUsed], 53);
    const auto entries = Table::Entries(words);
    ASSERT_EQ(entries.size(), 53);
    for (const auto& [key, value] : entries) EXPECT_EQ(Table::TryGet(words, key), value) << key.ToString();
    // Item 0 gave up the first slot before the others were freed. The free list hands out the
    // latest slot first, so that one went to the last new key.
    EXPECT_EQ(entries[0].first, Item(126)) << "in slot order: the slot freed first is taken last";

    std::vector<Word> small(detail::TableWords<std::int32_t, std::int32_t, 3>::kWords);
    using Small = detail::TableWords<std::int32_t, std::int32_t, 3>;
    EXPECT_TRUE(Small::Set(small, 5, 50));
    EXPECT_TRUE(Small::Set(small, -1, 10));
    EXPECT_THAT(Small::Entries(small), ElementsAre(Pair(5, 50), Pair(-1, 10)));
    // Zeroed storage is a valid empty table; no separate setup is needed.
    std::ranges::fill(small, 0);
    EXPECT_THAT(Small::Entries(small), IsEmpty());
}

TEST(NetworkDictionary, ReadsDamagedLinksAsShorter) {
    using Small = detail::TableWords<std::int32_t, std::int32_t, 5>;
    std::vector<Word> good(Small::kWords);
    for (int key = 1; key <= 4; ++key) ASSERT_TRUE(Small::Set(good, key, key * 10));

    {
        std::vector<Word> words = good;  // a chain that loops back on itself
        for (int bucket = 0; bucket < 5; ++bucket) {
            // The link of each bucket's first entry is made to point at that same entry.
            if (words[bucket] != 0) words[Small::At(static_cast<int>(words[bucket]))] = words[bucket];
        }
        EXPECT_EQ(Small::Count(words), 4);
        // Looking for a key that is absent follows a chain to its end, so here it must notice the
        // loop and give up.
        EXPECT_EQ(Small::TryGet(words, 9), std::nullopt);
    }
    {
        std::vector<Word> words = good;  // every head out of range
        // There are 5 slots, so 6 points past the last one and each bucket has to read as empty.
        for (int bucket = 0; bucket < 5; ++bucket) words[bucket] = 6;
        EXPECT_EQ(Small::Count(words), 0);
        EXPECT_TRUE(Small::Set(words, 7, 70));
        EXPECT_EQ(Small::TryGet(words, 7), 70);
    }
    {
        std::vector<Word> words = good;  // a free list and a used count that point at entries
        words[Small::kFree] = 1;
        words[Small::kUsed] = 0;
        // Slot 1 is offered as free and the used count is 0, but both slots and entries are taken.
        // Key 5 must land in the one slot that no chain reaches, and key 6 must be refused, or an
        // existing entry would be overwritten.
        EXPECT_TRUE(Small::Set(words, 5, 50));
        EXPECT_FALSE(Small::Set(words, 6, 60));
        for (int key = 1; key <= 5; ++key) EXPECT_EQ(Small::TryGet(words, key), key * 10) << key;
    }

    // Any words at all: every entry listed can be found, and writes stay within the table.
    RandomSource random(23);
    for (int round = 0; round < 2000; ++round) {
        std::vector<Word> words(Small::kWords);
        // Values from 0 to 7 mix valid slot numbers with some just past the end.
        for (Word& word : words) word = static_cast<Word>(random.Index(8));
        Small::Set(words, random.Index(8), 1);
        Small::Remove(words, random.Index(8));
        const auto entries = Small::Entries(words);
        ASSERT_EQ(static_cast<int>(entries.size()), Small::Count(words));
        ASSERT_LE(entries.size(), 5);
        // An entry that is listed but cannot be looked up would mean that listing and lookup
        // follow the links differently.
        for (const auto& [key, value] : entries) ASSERT_TRUE(Small::TryGet(words, key).has_value());
    }
}

// For a length of 4 the valid indices are 0 to 3; both neighbours of that range must throw.
TEST(NetworkArray, RefusesAnIndexOutsideIt) {
    EXPECT_THROW(detail::CheckIndex(-1, 4), std::out_of_range);
    EXPECT_THROW(detail::CheckIndex(4, 4), std::out_of_range);
    EXPECT_NO_THROW(detail::CheckIndex(3, 4));
}

}  // namespace
}  // namespace engine::net
