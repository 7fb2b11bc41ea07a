#pragma once

#include <array>
#include <optional>
#include <span>
#include <type_traits>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/net/network_behaviour.h"

namespace engine::net {

/// A replicated field of a `NetworkBehaviour`, declared as a member in the order of its words:
///
///     Networked<std::int32_t> FactionId{this, -1};
///     Networked<bool> GrabBlock{this, false, &NetworkPlayer::OnGrabBlockChanged};  // void OnGrabBlockChanged(bool
///     old) Networked<NetworkString<32>> PlayerName{this, &NetworkPlayer::OnNameChanged};
///
/// Only the host's writes last: any peer may write, and the next snapshot puts the host's words back. The change
/// handler runs on every peer once per frame after the ticks, when the words differ from those of the frame before,
/// with the value they held then; never during resimulation.
template <WordEncodable T>
class Networked final : public detail::FieldBase {
    using Codec = WordCodec<T>;

public:
    explicit Networked(NetworkBehaviour* owner, T initial = T{})
        : FieldBase(*owner, Codec::kWords, false), m_initial(initial) {}
    template <class C>
    Networked(C* owner, void (C::*onChanged)(T old)) : Networked(owner, T{}, onChanged) {}
    template <class C>
    Networked(C* owner, void (C::*onChanged)()) : Networked(owner, T{}, onChanged) {}
    template <class C>
    Networked(C* owner, T initial, void (C::*onChanged)(T old))
        : FieldBase(*owner, Codec::kWords, true), m_initial(initial) {
        m_handler = [](NetworkBehaviour& self, const void* handler, const T& old) {
            (static_cast<C&>(self).**static_cast<void (C::* const*)(T)>(handler))(old);
        };
        static_assert(sizeof(onChanged) <= sizeof(m_handlerStorage));
        std::memcpy(&m_handlerStorage, &onChanged, sizeof onChanged);
    }
    template <class C>
    Networked(C* owner, T initial, void (C::*onChanged)())
        : FieldBase(*owner, Codec::kWords, true), m_initial(initial) {
        m_handler = [](NetworkBehaviour& self, const void* handler, const T&) {
            (static_cast<C&>(self).**static_cast<void (C::* const*)()>(handler))();
        };
        std::memcpy(&m_handlerStorage, &onChanged, sizeof onChanged);
    }

    T Get() const { return Codec::Read(Span()); }
    operator T() const { return Get(); }  // NOLINT: reads as the value
    void Set(const T& value) { Codec::Write(MutableSpan(), value); }
    Networked& operator=(const T& value) {
        Set(value);
        return *this;
    }

    /// The value blended for this frame's render: interpolated between the two displayed ticks for what this peer only
    /// watches, and between the last two ticks for what it simulates. The current value when there is nothing to blend.
    T Interpolated() const;
    /// The two values around the render time, with their ticks and the blend.
    bool TryGetInterpolation(T& from, T& to, float& alpha, Tick* fromTick = nullptr, Tick* toTick = nullptr) const;

    void WriteInitial(std::span<Word> words) const override {
        Codec::Write(words.subspan(m_offset, m_count), m_initial);
    }
    void Changed(std::span<const Word> oldWords) override {
        if (m_handler) m_handler(m_owner, &m_handlerStorage, Codec::Read(oldWords));
    }

private:
    std::span<const Word> Span() const { return std::as_const(m_owner).Words().subspan(m_offset, m_count); }
    std::span<Word> MutableSpan() { return m_owner.Words().subspan(m_offset, m_count); }

    T m_initial;
    void (*m_handler)(NetworkBehaviour&, const void*, const T&) = nullptr;
    alignas(void*) std::array<std::byte, 16> m_handlerStorage{};
};

/// Blends two values of a kind: linearly for numbers and vectors, spherically for rotations, and by the nearer end
/// for anything else.
template <class T>
T Blend(const T& from, const T& to, float alpha) {
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3>) {
        return from + (to - from) * alpha;
    } else if constexpr (std::is_same_v<T, Quat>) {
        return glm::slerp(from, to, alpha);
    } else {
        return alpha < 0.5f ? from : to;
    }
}

template <WordEncodable T>
T Networked<T>::Interpolated() const {
    T from{}, to{};
    float alpha = 0;
    return TryGetInterpolation(from, to, alpha) ? Blend(from, to, alpha) : Get();
}

template <WordEncodable T>
bool Networked<T>::TryGetInterpolation(T& from, T& to, float& alpha, Tick* fromTick, Tick* toTick) const {
    std::span<const Word> a, b;
    if (!m_owner.TryGetRenderWords(m_offset, m_count, a, b, alpha, fromTick, toTick)) return false;
    from = Codec::Read(a);
    to = Codec::Read(b);
    return true;
}

/// The interpolation of one field, kept by a component that reads it at render time.
template <WordEncodable T>
class Interpolator {
public:
    Interpolator() = default;
    explicit Interpolator(const Networked<T>& field) : m_field(&field) {}

    explicit operator bool() const { return m_field != nullptr; }
    T Value() const { return m_field->Interpolated(); }

private:
    const Networked<T>* m_field = nullptr;
};

/// `Capacity` values in a row.
template <WordEncodable T, int Capacity>
class NetworkArray final : public detail::FieldBase {
    using Codec = WordCodec<T>;

public:
    explicit NetworkArray(NetworkBehaviour* owner) : FieldBase(*owner, Codec::kWords * Capacity, false) {}
    template <class C>
    NetworkArray(C* owner, void (C::*onChanged)()) : FieldBase(*owner, Codec::kWords * Capacity, true) {
        m_handler = [](NetworkBehaviour& self, const void* handler) {
            (static_cast<C&>(self).**static_cast<void (C::* const*)()>(handler))();
        };
        std::memcpy(&m_handlerStorage, &onChanged, sizeof onChanged);
    }

    static constexpr int Length() { return Capacity; }
    /// Throws `std::out_of_range` for an index outside the array.
    T Get(int index) const { return Codec::Read(Slot(index)); }
    void Set(int index, const T& value) { Codec::Write(MutableSlot(index), value); }
    T operator[](int index) const { return Get(index); }

    void WriteInitial(std::span<Word> words) const override {
        for (int i = 0; i < Capacity; ++i)
            Codec::Write(words.subspan(m_offset + i * Codec::kWords, Codec::kWords), T{});
    }
    void Changed(std::span<const Word>) override {
        if (m_handler) m_handler(m_owner, &m_handlerStorage);
    }

private:
    std::span<const Word> Slot(int index) const;
    std::span<Word> MutableSlot(int index);

    void (*m_handler)(NetworkBehaviour&, const void*) = nullptr;
    alignas(void*) std::array<std::byte, 16> m_handlerStorage{};
};

namespace detail {
/// Throws `std::out_of_range` unless 0 <= index < count.
void CheckIndex(int index, int count);
}  // namespace detail

template <WordEncodable T, int Capacity>
std::span<const Word> NetworkArray<T, Capacity>::Slot(int index) const {
    detail::CheckIndex(index, Capacity);
    return std::as_const(m_owner).Words().subspan(m_offset + index * Codec::kWords, Codec::kWords);
}

template <WordEncodable T, int Capacity>
std::span<Word> NetworkArray<T, Capacity>::MutableSlot(int index) {
    detail::CheckIndex(index, Capacity);
    return m_owner.Words().subspan(m_offset + index * Codec::kWords, Codec::kWords);
}

/// A list of at most `Capacity` values, in order, that keeps its place when values are added and removed. Words: the
/// count, the first and the last entry's slot, then per slot the previous and the next slot and the value. Slots are
/// numbered from 1; 0 ends the chain. Every link read from state is checked, so a damaged list reads as shorter.
template <WordEncodable T, int Capacity>
class NetworkLinkedList final : public detail::FieldBase {
    using Codec = WordCodec<T>;
    static constexpr int kEntry = 2 + Codec::kWords;

public:
    static constexpr int kWords = 3 + Capacity * kEntry;

    explicit NetworkLinkedList(NetworkBehaviour* owner) : FieldBase(*owner, kWords, false) {}
    template <class C>
    NetworkLinkedList(C* owner, void (C::*onChanged)()) : FieldBase(*owner, kWords, true) {
        m_handler = [](NetworkBehaviour& self, const void* handler) {
            (static_cast<C&>(self).**static_cast<void (C::* const*)()>(handler))();
        };
        std::memcpy(&m_handlerStorage, &onChanged, sizeof onChanged);
    }

    int Count() const;
    /// The values in order.
    std::vector<T> Values() const;
    /// False when it is full.
    bool Add(const T& value);
    /// Removes the first entry equal to `value`; false when there is none.
    bool Remove(const T& value);
    /// Removes the entry at that place in the order; false when there is none.
    bool RemoveAt(int index);
    bool Set(int index, const T& value);
    void Clear();

    void WriteInitial(std::span<Word> words) const override;
    void Changed(std::span<const Word>) override {
        if (m_handler) m_handler(m_owner, &m_handlerStorage);
    }

private:
    std::span<Word> Mine() { return m_owner.Words().subspan(m_offset, m_count); }
    std::span<const Word> Mine() const { return std::as_const(m_owner).Words().subspan(m_offset, m_count); }
    /// The slots in order, following only valid links, at most `Capacity`.
    int Chain(std::span<const Word> words, std::array<int, Capacity>& slots) const;

    void (*m_handler)(NetworkBehaviour&, const void*) = nullptr;
    alignas(void*) std::array<std::byte, 16> m_handlerStorage{};
};

/// A table of at most `Capacity` entries. Words: `Capacity` bucket heads, then per slot the next slot in its bucket,
/// the key and the value, then the count, the first free slot and the number of slots ever used. Slots are numbered
/// from 1; 0 ends a chain. Every link read from state is checked.
template <WordEncodable K, WordEncodable V, int Capacity>
class NetworkDictionary final : public detail::FieldBase {
    static constexpr int kEntry = 1 + WordCodec<K>::kWords + WordCodec<V>::kWords;

public:
    static constexpr int kWords = Capacity + Capacity * kEntry + 3;

    explicit NetworkDictionary(NetworkBehaviour* owner) : FieldBase(*owner, kWords, false) {}
    template <class C>
    NetworkDictionary(C* owner, void (C::*onChanged)()) : FieldBase(*owner, kWords, true) {
        m_handler = [](NetworkBehaviour& self, const void* handler) {
            (static_cast<C&>(self).**static_cast<void (C::* const*)()>(handler))();
        };
        std::memcpy(&m_handlerStorage, &onChanged, sizeof onChanged);
    }

    int Count() const;
    std::optional<V> TryGet(const K& key) const;
    bool ContainsKey(const K& key) const { return TryGet(key).has_value(); }
    /// Adds or replaces; false when the key is new and the table is full.
    bool Set(const K& key, const V& value);
    bool Remove(const K& key);
    void Clear();
    /// Every entry, in slot order.
    std::vector<std::pair<K, V>> Entries() const;

    void WriteInitial(std::span<Word> words) const override;
    void Changed(std::span<const Word>) override {
        if (m_handler) m_handler(m_owner, &m_handlerStorage);
    }

private:
    void (*m_handler)(NetworkBehaviour&, const void*) = nullptr;
    alignas(void*) std::array<std::byte, 16> m_handlerStorage{};
};

}  // namespace engine::net

#include "engine/net/internal/collections.inl"
