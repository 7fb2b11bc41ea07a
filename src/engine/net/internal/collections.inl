// The networked list and table of networked.h. Their words come from a peer, so every link is checked before it is
// followed: a damaged chain ends where it first goes wrong, and never loops or leaves the field's words.

#pragma once

#include <algorithm>
#include <bitset>

namespace engine::net::detail {

/// The words of a value, as a codec writes them.
template <WordEncodable T>
std::array<Word, WordCodec<T>::kWords> WordsOf(const T& value) {
    std::array<Word, WordCodec<T>::kWords> words{};
    WordCodec<T>::Write(words, value);
    return words;
}

template <std::size_t N>
bool SameWords(std::span<const Word> stored, const std::array<Word, N>& words) {
    return std::equal(words.begin(), words.end(), stored.begin());
}

/// The words of a `NetworkLinkedList`: the count, the first and the last slot, then per slot the previous and the next
/// slot and the value.
template <WordEncodable T, int Capacity>
struct ListWords {
    using Codec = WordCodec<T>;
    static constexpr int kEntry = 2 + Codec::kWords;
    static constexpr int kWords = 3 + Capacity * kEntry;
    using Slots = std::array<int, Capacity>;

    static std::size_t At(int slot) { return 3 + static_cast<std::size_t>(slot - 1) * kEntry; }
    static std::span<const Word> Value(std::span<const Word> words, int slot) {
        return words.subspan(At(slot) + 2, Codec::kWords);
    }
    static std::span<Word> Value(std::span<Word> words, int slot) { return words.subspan(At(slot) + 2, Codec::kWords); }

    /// The slots in order, as far as the links hold: each in range, seen once, pointing back at the one before, and no
    /// more than the count says.
    static int Chain(std::span<const Word> words, Slots& slots) {
        const Word count = std::min<Word>(words[0], Capacity);
        std::bitset<Capacity + 1> seen;
        Word slot = words[1];
        Word previous = 0;
        int n = 0;
        while (n < static_cast<int>(count) && slot >= 1 && slot <= Capacity && !seen[slot] &&
               words[At(static_cast<int>(slot))] == previous) {
            seen[slot] = true;
            slots[n++] = static_cast<int>(slot);
            previous = slot;
            slot = words[At(static_cast<int>(slot)) + 1];
        }
        return n;
    }

    /// Writes the count and every link for these slots in this order, which also mends a damaged chain.
    static void Relink(std::span<Word> words, const Slots& slots, int n) {
        words[0] = static_cast<Word>(n);
        words[1] = n > 0 ? static_cast<Word>(slots[0]) : 0;
        words[2] = n > 0 ? static_cast<Word>(slots[n - 1]) : 0;
        for (int i = 0; i < n; ++i) {
            words[At(slots[i])] = i > 0 ? static_cast<Word>(slots[i - 1]) : 0;
            words[At(slots[i]) + 1] = i + 1 < n ? static_cast<Word>(slots[i + 1]) : 0;
        }
    }

    static std::vector<T> Values(std::span<const Word> words) {
        Slots slots{};
        const int n = Chain(words, slots);
        std::vector<T> values;
        values.reserve(n);
        for (int i = 0; i < n; ++i) values.push_back(Codec::Read(Value(words, slots[i])));
        return values;
    }

    static bool Add(std::span<Word> words, const T& value) {
        Slots slots{};
        int n = Chain(words, slots);
        if (n == Capacity) return false;
        std::bitset<Capacity + 1> used;
        for (int i = 0; i < n; ++i) used[slots[i]] = true;
        int free = 1;
        while (used[free]) ++free;
        std::fill_n(words.begin() + static_cast<std::ptrdiff_t>(At(free)), kEntry, Word{0});
        Codec::Write(Value(words, free), value);
        slots[n++] = free;
        Relink(words, slots, n);
        return true;
    }

    static int IndexOf(std::span<const Word> words, const T& value) {
        Slots slots{};
        const int n = Chain(words, slots);
        const auto wanted = WordsOf(value);
        for (int i = 0; i < n; ++i) {
            if (SameWords(Value(words, slots[i]), wanted)) return i;
        }
        return -1;
    }

    static bool RemoveAt(std::span<Word> words, int index) {
        Slots slots{};
        int n = Chain(words, slots);
        if (index < 0 || index >= n) return false;
        std::fill_n(words.begin() + static_cast<std::ptrdiff_t>(At(slots[index])), kEntry, Word{0});
        std::copy(slots.begin() + index + 1, slots.begin() + n, slots.begin() + index);
        Relink(words, slots, --n);
        return true;
    }

    static bool Set(std::span<Word> words, int index, const T& value) {
        Slots slots{};
        const int n = Chain(words, slots);
        if (index < 0 || index >= n) return false;
        Codec::Write(Value(words, slots[index]), value);
        return true;
    }
};

/// The words of a `NetworkDictionary`: `Capacity` bucket heads, per slot the next slot in its bucket (or in the free
/// list), the key and the value, then the count, the first free slot and the number of slots ever used.
template <WordEncodable K, WordEncodable V, int Capacity>
struct TableWords {
    static constexpr int kKeyWords = WordCodec<K>::kWords;
    static constexpr int kEntry = 1 + kKeyWords + WordCodec<V>::kWords;
    static constexpr int kWords = Capacity + Capacity * kEntry + 3;
    static constexpr std::size_t kCount = Capacity + static_cast<std::size_t>(Capacity) * kEntry;
    static constexpr std::size_t kFree = kCount + 1;
    static constexpr std::size_t kUsed = kCount + 2;
    using Seen = std::bitset<Capacity + 1>;

    static std::size_t At(int slot) { return Capacity + static_cast<std::size_t>(slot - 1) * kEntry; }
    static bool IsSlot(Word slot) { return slot >= 1 && slot <= Capacity; }
    static std::span<const Word> Key(std::span<const Word> words, int slot) {
        return words.subspan(At(slot) + 1, kKeyWords);
    }
    static std::span<const Word> Value(std::span<const Word> words, int slot) {
        return words.subspan(At(slot) + 1 + kKeyWords, WordCodec<V>::kWords);
    }
    static std::span<Word> Value(std::span<Word> words, int slot) {
        return words.subspan(At(slot) + 1 + kKeyWords, WordCodec<V>::kWords);
    }

    /// Every peer finds the same bucket for a key: FNV-1a over its words.
    static int Bucket(std::span<const Word> key) {
        Word hash = 2166136261u;
        for (Word word : key) {
            for (int shift = 0; shift < 32; shift += 8) {
                hash ^= word >> shift & 0xff;
                hash *= 16777619u;
            }
        }
        return static_cast<int>(hash % Capacity);
    }

    /// Calls `visit(slot, previous)` along a bucket's chain while the links hold: in range, not yet seen, and holding a
    /// key that belongs in this bucket. Stops early when `visit` returns true, and returns that slot, or 0.
    template <class F>
    static int Walk(std::span<const Word> words, int bucket, Seen& seen, F&& visit) {
        Word slot = words[bucket];
        int previous = 0;
        while (IsSlot(slot) && !seen[slot] && Bucket(Key(words, static_cast<int>(slot))) == bucket) {
            seen[slot] = true;
            if (visit(static_cast<int>(slot), previous)) return static_cast<int>(slot);
            previous = static_cast<int>(slot);
            slot = words[At(previous)];
        }
        return 0;
    }

    /// The slots that hold an entry.
    static Seen Live(std::span<const Word> words) {
        Seen seen;
        for (int bucket = 0; bucket < Capacity; ++bucket) Walk(words, bucket, seen, [](int, int) { return false; });
        return seen;
    }

    /// The slot that holds `key`, and the one before it in its bucket; 0 when there is none.
    static int Find(std::span<const Word> words, std::span<const Word> key, int& previous) {
        Seen seen;
        return Walk(words, Bucket(key), seen, [&](int slot, int before) {
            previous = before;
            return std::equal(key.begin(), key.end(), Key(words, slot).begin());
        });
    }

    static int Count(std::span<const Word> words) { return static_cast<int>(Live(words).count()); }

    static std::optional<V> TryGet(std::span<const Word> words, const K& key) {
        const auto wanted = WordsOf(key);
        int previous = 0;
        const int slot = Find(words, wanted, previous);
        if (slot == 0) return std::nullopt;
        return WordCodec<V>::Read(Value(words, slot));
    }

    /// A slot that holds no entry: the first free one, then one never used, then any other (in a damaged table).
    static int Allocate(std::span<Word> words, const Seen& live) {
        const Word free = words[kFree];
        if (IsSlot(free) && !live[free]) {
            words[kFree] = words[At(static_cast<int>(free))];
            return static_cast<int>(free);
        }
        words[kFree] = 0;
        const Word used = words[kUsed];
        if (used < Capacity && !live[used + 1]) {
            words[kUsed] = used + 1;
            return static_cast<int>(used + 1);
        }
        for (int slot = 1; slot <= Capacity; ++slot) {
            if (!live[slot]) return slot;
        }
        return 0;
    }

    static bool Set(std::span<Word> words, const K& key, const V& value) {
        const auto wanted = WordsOf(key);
        int previous = 0;
        if (const int slot = Find(words, wanted, previous)) {
            WordCodec<V>::Write(Value(words, slot), value);
            return true;
        }
        const Seen live = Live(words);
        const int slot = Allocate(words, live);
        if (slot == 0) return false;
        const int bucket = Bucket(wanted);
        words[At(slot)] = words[bucket];
        std::copy(wanted.begin(), wanted.end(), words.begin() + static_cast<std::ptrdiff_t>(At(slot) + 1));
        WordCodec<V>::Write(Value(words, slot), value);
        words[bucket] = static_cast<Word>(slot);
        words[kCount] = static_cast<Word>(live.count() + 1);
        return true;
    }

    static bool Remove(std::span<Word> words, const K& key) {
        const auto wanted = WordsOf(key);
        int previous = 0;
        const int slot = Find(words, wanted, previous);
        if (slot == 0) return false;
        const Word next = words[At(slot)];
        if (previous == 0) {
            words[Bucket(wanted)] = next;
        } else {
            words[At(previous)] = next;
        }
        std::fill_n(words.begin() + static_cast<std::ptrdiff_t>(At(slot)), kEntry, Word{0});
        words[At(slot)] = words[kFree];
        words[kFree] = static_cast<Word>(slot);
        words[kCount] = static_cast<Word>(Live(words).count());
        return true;
    }

    static std::vector<std::pair<K, V>> Entries(std::span<const Word> words) {
        const Seen live = Live(words);
        std::vector<std::pair<K, V>> entries;
        entries.reserve(live.count());
        for (int slot = 1; slot <= Capacity; ++slot) {
            if (live[slot]) entries.emplace_back(WordCodec<K>::Read(Key(words, slot)), WordCodec<V>::Read(Value(words, slot)));
        }
        return entries;
    }
};

}  // namespace engine::net::detail

namespace engine::net {

template <WordEncodable T, int Capacity>
int NetworkLinkedList<T, Capacity>::Chain(std::span<const Word> words, std::array<int, Capacity>& slots) const {
    return detail::ListWords<T, Capacity>::Chain(words, slots);
}

template <WordEncodable T, int Capacity>
int NetworkLinkedList<T, Capacity>::Count() const {
    std::array<int, Capacity> slots{};
    return Chain(Mine(), slots);
}

template <WordEncodable T, int Capacity>
std::vector<T> NetworkLinkedList<T, Capacity>::Values() const {
    return detail::ListWords<T, Capacity>::Values(Mine());
}

template <WordEncodable T, int Capacity>
bool NetworkLinkedList<T, Capacity>::Add(const T& value) {
    return detail::ListWords<T, Capacity>::Add(Mine(), value);
}

template <WordEncodable T, int Capacity>
bool NetworkLinkedList<T, Capacity>::Remove(const T& value) {
    const int index = detail::ListWords<T, Capacity>::IndexOf(Mine(), value);
    return index >= 0 && RemoveAt(index);
}

template <WordEncodable T, int Capacity>
bool NetworkLinkedList<T, Capacity>::RemoveAt(int index) {
    return detail::ListWords<T, Capacity>::RemoveAt(Mine(), index);
}

template <WordEncodable T, int Capacity>
bool NetworkLinkedList<T, Capacity>::Set(int index, const T& value) {
    return detail::ListWords<T, Capacity>::Set(Mine(), index, value);
}

template <WordEncodable T, int Capacity>
void NetworkLinkedList<T, Capacity>::Clear() {
    std::ranges::fill(Mine(), Word{0});
}

template <WordEncodable T, int Capacity>
void NetworkLinkedList<T, Capacity>::WriteInitial(std::span<Word> words) const {
    std::ranges::fill(words.subspan(m_offset, m_count), Word{0});
}

template <WordEncodable K, WordEncodable V, int Capacity>
int NetworkDictionary<K, V, Capacity>::Count() const {
    return detail::TableWords<K, V, Capacity>::Count(std::as_const(m_owner).Words().subspan(m_offset, m_count));
}

template <WordEncodable K, WordEncodable V, int Capacity>
std::optional<V> NetworkDictionary<K, V, Capacity>::TryGet(const K& key) const {
    return detail::TableWords<K, V, Capacity>::TryGet(std::as_const(m_owner).Words().subspan(m_offset, m_count), key);
}

template <WordEncodable K, WordEncodable V, int Capacity>
bool NetworkDictionary<K, V, Capacity>::Set(const K& key, const V& value) {
    return detail::TableWords<K, V, Capacity>::Set(m_owner.Words().subspan(m_offset, m_count), key, value);
}

template <WordEncodable K, WordEncodable V, int Capacity>
bool NetworkDictionary<K, V, Capacity>::Remove(const K& key) {
    return detail::TableWords<K, V, Capacity>::Remove(m_owner.Words().subspan(m_offset, m_count), key);
}

template <WordEncodable K, WordEncodable V, int Capacity>
void NetworkDictionary<K, V, Capacity>::Clear() {
    std::ranges::fill(m_owner.Words().subspan(m_offset, m_count), Word{0});
}

template <WordEncodable K, WordEncodable V, int Capacity>
std::vector<std::pair<K, V>> NetworkDictionary<K, V, Capacity>::Entries() const {
    return detail::TableWords<K, V, Capacity>::Entries(std::as_const(m_owner).Words().subspan(m_offset, m_count));
}

template <WordEncodable K, WordEncodable V, int Capacity>
void NetworkDictionary<K, V, Capacity>::WriteInitial(std::span<Word> words) const {
    std::ranges::fill(words.subspan(m_offset, m_count), Word{0});
}

}  // namespace engine::net
