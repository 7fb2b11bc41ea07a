#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/net/network_behaviour.h"
#include "engine/net/words.h"
#include "engine/scene/ref.h"

namespace engine::net {

/// The longest text that a remote call may carry, in bytes of UTF-8.
inline constexpr int kMaxRpcStringBytes = 1024;

/// Encodes the arguments of a remote call, in order: 32-bit integers, floats and bools as one word, vectors and
/// rotations at 0.001 as state holds them, records raw, a text as its byte count and its UTF-8 bytes padded to a
/// whole word, and a reference to a networked behaviour as 8 bytes.
class ArgumentWriter {
public:
    template <class T>
    void Write(const T& value) {
        if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
            WriteText(value);
        } else if constexpr (IsBehaviourRef<T>::value) {
            WriteBehaviour(value ? value->Id() : NetworkBehaviourId{});
        } else {
            static_assert(WordEncodable<T>, "a remote call cannot carry this kind of argument");
            const std::size_t at = m_words.size();
            m_words.resize(at + WordCodec<T>::kWords);
            WordCodec<T>::Write(std::span(m_words).subspan(at), value);
        }
    }

    std::span<const Word> Words() const { return m_words; }

private:
    template <class T>
    struct IsBehaviourRef : std::false_type {};
    template <class T>
    struct IsBehaviourRef<Ref<T>> : std::is_base_of<NetworkBehaviour, T> {};

    void WriteText(std::string_view text);
    void WriteBehaviour(NetworkBehaviourId id);

    std::vector<Word> m_words;
};

/// Decodes what `ArgumentWriter` wrote, checking every length. A reference resolves among the behaviours of the
/// runner of `context`, and reads as empty when there is no such behaviour or it is of another class.
class ArgumentReader {
public:
    ArgumentReader(std::span<const Word> words, const NetworkBehaviour& context) : m_words(words), m_context(context) {}

    template <class T>
    bool Read(T& value) {
        if constexpr (std::is_same_v<T, std::string>) {
            return ReadText(value);
        } else if constexpr (IsBehaviourRef<T>::value) {
            NetworkBehaviourId id;
            if (!ReadBehaviour(id)) return false;
            value = Resolve<typename IsBehaviourRef<T>::Target>(id);
            return true;
        } else {
            static_assert(WordEncodable<T>, "a remote call cannot carry this kind of argument");
            constexpr int n = WordCodec<T>::kWords;
            if (m_words.size() - m_at < static_cast<std::size_t>(n)) return false;
            value = WordCodec<T>::Read(m_words.subspan(m_at, n));
            m_at += n;
            return true;
        }
    }

    bool AtEnd() const { return m_at == m_words.size(); }

private:
    template <class T>
    struct IsBehaviourRef : std::false_type {};
    template <class T>
    struct IsBehaviourRef<Ref<T>> : std::is_base_of<NetworkBehaviour, T> {
        using Target = T;
    };

    bool ReadText(std::string& text);
    bool ReadBehaviour(NetworkBehaviourId& id);
    NetworkBehaviour* Find(NetworkBehaviourId id) const;

    template <class T>
    Ref<T> Resolve(NetworkBehaviourId id) const {
        return Ref<T>(dynamic_cast<T*>(Find(id)));
    }

    std::span<const Word> m_words;
    std::size_t m_at = 0;
    const NetworkBehaviour& m_context;
};

}  // namespace engine::net
