#pragma once

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/saves/save_field.h"
#include "engine/reflection/value_type_of.h"
#include "engine/system/json.h"

/// A member for a `Fields` list, under its own name. It can be a bool, an int, a float, a text, an enumeration (saved
/// as its number), a record with a `Fields` of its own, or a vector, optional or map of those. A map is keyed by text,
/// or by an enumeration (saved as its name).
#define SAVED(member) \
    ::orvex::SaveField { #member, &(member), &::orvex::kSaveCodec<decltype(member)> }

namespace orvex {

/// The JSON form of a `T`. `Read` gives false for JSON of the wrong kind; null reads as an empty text, record, list or
/// map.
template <class T>
struct SaveForm {
    static Json Write(T& record) { return WriteFields(record.Fields()); }
    static bool Read(const Json& json, T& record) {
        record = T{};
        return json.IsNull() || ReadFields(json, record.Fields());
    }
};

template <>
struct SaveForm<bool> {
    static Json Write(bool value) { return value; }
    static bool Read(const Json& json, bool& value) {
        value = json.AsBool();
        return json.IsBool();
    }
};

template <class T>
    requires std::is_same_v<T, int> || std::is_enum_v<T>
struct SaveForm<T> {
    static Json Write(T value) { return static_cast<int>(value); }
    static bool Read(const Json& json, T& value) {
        value = static_cast<T>(json.AsInt());
        return json.IsNumber() && json.AsDouble() == json.AsInt();
    }
};

template <>
struct SaveForm<float> {
    /// JSON has no infinity and no NaN, and one such number must not cost the player the whole document.
    static Json Write(float value) {
        constexpr float kLargest = std::numeric_limits<float>::max();
        return std::isnan(value) ? 0.0F : Clamp(value, -kLargest, kLargest);
    }
    static bool Read(const Json& json, float& value) {
        value = json.AsFloat();
        return json.IsNumber();
    }
};

template <>
struct SaveForm<std::string> {
    static Json Write(const std::string& value) { return value; }
    static bool Read(const Json& json, std::string& value) {
        value = json.AsText();
        return json.IsText() || json.IsNull();
    }
};

template <class T>
struct SaveForm<std::optional<T>> {
    static Json Write(std::optional<T>& value) { return value ? SaveForm<T>::Write(*value) : Json(); }
    static bool Read(const Json& json, std::optional<T>& value) {
        value.reset();
        return json.IsNull() || SaveForm<T>::Read(json, value.emplace());
    }
};

template <class T>
struct SaveForm<std::vector<T>> {
    static Json Write(std::vector<T>& list) {
        Json json = Json::Array();
        for (T& item : list) json.Append(SaveForm<T>::Write(item));
        return json;
    }
    static bool Read(const Json& json, std::vector<T>& list) {
        list.clear();
        for (const Json& item : json.Items()) {
            if (!item.IsNull() && !SaveForm<T>::Read(item, list.emplace_back())) return false;
        }
        return json.IsArray() || json.IsNull();
    }
};

template <class Key, class T>
struct SaveForm<std::map<Key, T>> {
    static Json Write(std::map<Key, T>& map) {
        Json json = Json::Object();
        for (auto& [key, value] : map) json.Set(WriteKey(key), SaveForm<T>::Write(value));
        return json;
    }
    static bool Read(const Json& json, std::map<Key, T>& map) {
        map.clear();
        for (const Json::Member& member : json.Members()) {
            const std::optional<Key> key = ReadKey(member.key);
            if (!key || !SaveForm<T>::Read(member.value, map[*key])) return false;
        }
        return json.IsObject() || json.IsNull();
    }

private:
    static std::string_view WriteKey(const Key& key) {
        if constexpr (std::is_enum_v<Key>) {
            return EnumName(key);
        } else {
            return key;
        }
    }
    static std::optional<Key> ReadKey(const std::string& text) {
        if constexpr (std::is_enum_v<Key>) {
            return ParseEnum<Key>(text);
        } else {
            return text;
        }
    }
};

template <class T>
inline constexpr SaveCodec kSaveCodec{
    .write = [](void* value) { return SaveForm<T>::Write(*static_cast<T*>(value)); },
    .read = [](const Json& json, void* value) { return SaveForm<T>::Read(json, *static_cast<T*>(value)); },
    .copy = [](const void* from, void* to) { *static_cast<T*>(to) = *static_cast<const T*>(from); },
    .isPlainValue = std::is_scalar_v<T>,
};

/// Null when the map has no such key.
template <class T>
const T* FindRecord(const std::map<std::string, T>& records, const std::string& id) {
    const auto found = records.find(id);
    return found == records.end() ? nullptr : &found->second;
}

}  // namespace orvex
