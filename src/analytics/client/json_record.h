#pragma once

#include <concepts>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "analytics/client/date_time.h"
#include "engine/system/json.h"

// Reads and writes the back end's records. Their JSON is the server's to define: the names are not the members' own,
// and null differs from empty. A record lists its members once, in the order in which they are written:
//
//     static void Members(auto& self, auto member) { member("Id", self.Id); member("note", self.Note, kOmitNull); }

namespace orvex::Tidewell::Analytics {

/// A text that may be absent, which is written as null.
using Text = std::optional<std::string>;

/// Leaves an absent member out instead of writing null.
inline constexpr bool kOmitNull = true;

/// JSON that is not the record it should be, or a value that has no JSON.
struct RecordError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class DateFormat { RoundTrip, Clock };

/// Specialised for each enumeration, with its `kName` and its `kTexts` in the order of the values.
template <class Enum>
struct EnumTexts;

/// Writes an enumeration as its text, and reads that back.
template <class Enum>
struct EnumConverter {
    static engine::Json WriteJson(Enum value) {
        const auto index = static_cast<size_t>(value);
        if (index < std::size(EnumTexts<Enum>::kTexts)) return EnumTexts<Enum>::kTexts[index];
        throw RecordError(std::string("Cannot marshal type ") + EnumTexts<Enum>::kName);
    }

    static Enum ReadJson(const engine::Json& json) {
        for (size_t index = 0; index < std::size(EnumTexts<Enum>::kTexts); ++index) {
            if (json.AsText() == EnumTexts<Enum>::kTexts[index]) return static_cast<Enum>(index);
        }
        throw RecordError(std::string("Cannot unmarshal type ") + EnumTexts<Enum>::kName);
    }
};

template <class T, template <class...> class Template>
inline constexpr bool kIsA = false;
template <template <class...> class Template, class... Args>
inline constexpr bool kIsA<Template<Args...>, Template> = true;

template <class T>
engine::Json WriteRecord(const T& value, DateFormat dates = DateFormat::RoundTrip) {
    if constexpr (kIsA<T, std::optional>) {
        return value ? WriteRecord(*value, dates) : engine::Json();
    } else if constexpr (kIsA<T, std::vector>) {
        engine::Json array = engine::Json::Array();
        for (const auto& item : value) array.Append(WriteRecord(item, dates));
        return array;
    } else if constexpr (std::same_as<T, DateTime>) {
        return dates == DateFormat::Clock ? value.ToClockText() : value.ToRoundTripText();
    } else if constexpr (std::is_enum_v<T>) {
        return EnumConverter<T>::WriteJson(value);
    } else if constexpr (std::convertible_to<T, engine::Json>) {
        return value;
    } else {
        engine::Json object = engine::Json::Object();
        T::Members(value, [&](std::string_view key, const auto& member, bool omitNull = false) {
            engine::Json json = WriteRecord(member, dates);
            if (!omitNull || !json.IsNull()) object.Set(key, std::move(json));
        });
        return object;
    }
}

// Each of these throws a `RecordError` if the JSON is of another kind.
void ReadRecord(const engine::Json& json, bool& value);
void ReadRecord(const engine::Json& json, int& value);
void ReadRecord(const engine::Json& json, int64_t& value);
void ReadRecord(const engine::Json& json, double& value);
void ReadRecord(const engine::Json& json, std::string& value);
void ReadRecord(const engine::Json& json, DateTime& value);
void ReadRecord(const engine::Json& json, engine::Json& value);
void ExpectKind(const engine::Json& json, bool isExpected, std::string_view expected);

/// Members that the JSON lacks keep their values, and unknown ones are ignored.
template <class T>
void ReadRecord(const engine::Json& json, T& value) {
    if constexpr (kIsA<T, std::optional>) {
        value.reset();
        if (!json.IsNull()) ReadRecord(json, value.emplace());
    } else if constexpr (kIsA<T, std::vector>) {
        ExpectKind(json, json.IsArray(), "an array");
        value.clear();
        for (const engine::Json& item : json.Items()) ReadRecord(item, value.emplace_back());
    } else if constexpr (std::is_enum_v<T>) {
        value = EnumConverter<T>::ReadJson(json);
    } else {
        ExpectKind(json, json.IsObject(), "an object");
        T::Members(value, [&](std::string_view key, auto& member, bool = false) {
            if (const engine::Json* found = json.Find(key)) ReadRecord(*found, member);
        });
    }
}

}  // namespace orvex::Tidewell::Analytics
