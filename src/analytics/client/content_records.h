/*
 * Declares the JSON records for posts to players, from the rich text of a translation up to the
 * whole post, and for reactions to them. Each record lists its members once, in a static Members
 * template that calls a visitor with a JSON name and a field. As the type of self is deduced, one
 * list can serve both a const record being written and a mutable one being read. Enums take their
 * JSON texts from an EnumTexts specialisation. Inner records come before the outer ones, because
 * an optional member needs a complete type.
 */
#pragma once

#include <optional>
#include <vector>

#include "analytics/client/json_record.h"

// The records of the back end's content service, for `ReadRecord` and `WriteRecord`.

namespace orvex::Tidewell::Analytics {

/// An array that may be absent, which is written as null.
template <class T>
using List = std::optional<std::vector<T>>;

// Enumerators and texts are tied by position alone: NotEqual is 3 and kTexts[3] is "not-equal". An
// entry added, removed or moved here must change in kTexts too.
enum class AppVersionFilterFilterMode { Equal, Greater, Less, NotEqual };
using AppVersionFilterFilterModeConverter = EnumConverter<AppVersionFilterFilterMode>;
// The alias above names EnumConverter without instantiating it, so the specialisation may follow
// it. It must still come before the first use that does instantiate it.
template <>
struct EnumTexts<AppVersionFilterFilterMode> {
    static constexpr const char* kName = "AppVersionFilterFilterMode";
    static constexpr const char* kTexts[] = {"equal", "greater", "less", "not-equal"};
};

enum class CountriesFilterMode { All, Exclude, Include };
using CountriesFilterModeConverter = EnumConverter<CountriesFilterMode>;
template <>
struct EnumTexts<CountriesFilterMode> {
    static constexpr const char* kName = "CountriesFilterMode";
    static constexpr const char* kTexts[] = {"all", "exclude", "include"};
};

enum class PlacementType { Inbox, Interstitial, News };
using PlacementTypeConverter = EnumConverter<PlacementType>;
template <>
struct EnumTexts<PlacementType> {
    static constexpr const char* kName = "PlacementType";
    static constexpr const char* kTexts[] = {"inbox", "interstitial", "news"};
};

// The order is alphabetical and not by age: M is 3 and T is 4, so comparing two values with < does
// not tell which rating is stricter.
enum class EsrbRating { A, E, E10, M, T };
using EsrbRatingConverter = EnumConverter<EsrbRating>;
template <>
struct EnumTexts<EsrbRating> {
    static constexpr const char* kName = "EsrbRating";
    static constexpr const char* kTexts[] = {"A", "E", "E10", "M", "T"};
};

enum class SkuFilter { Android, Ios };
using SkuFilterConverter = EnumConverter<SkuFilter>;
template <>
struct EnumTexts<SkuFilter> {
    static constexpr const char* kName = "SkuFilter";
    static constexpr const char* kTexts[] = {"android", "ios"};
};

enum class ReactionType { Like };
using ReactionTypeConverter = EnumConverter<ReactionType>;
template <>
struct EnumTexts<ReactionType> {
    static constexpr const char* kName = "ReactionType";
    static constexpr const char* kTexts[] = {"like"};
};

struct AppVersionFilter {
    // The braces give the zero enumerator, so a filter whose mode was not set reads as Equal.
    AppVersionFilterFilterMode FilterMode{};
    Text FilterValue;
    Text TitleId;

    static void Members(auto& self, auto member) {
        member("filterMode", self.FilterMode);
        member("filterValue", self.FilterValue);
        member("titleID", self.TitleId);
    }
};

struct Countries {
    CountriesFilterMode FilterMode{};
    List<Text> FilterValues;

    static void Members(auto& self, auto member) {
        member("filterMode", self.FilterMode);
        // No list and an empty list differ: without a value the key is left out, while an empty
        // vector is still written as an array.
        member("filterValues", self.FilterValues, kOmitNull);
    }
};

struct Language {
    Text Ieft;
    Text Iso6391;
    Text Name;
    Text ShortName;

    static void Members(auto& self, auto member) {
        member("IEFT", self.Ieft);
        member("ISO6391", self.Iso6391);
        member("name", self.Name);
        member("shortName", self.ShortName);
    }
};

struct EntityRange {
    // The numbers are doubles, like those of JSON itself, even where they count or index
    // something. Key is a number here and in EntityMap, but text in Block.
    double Key = 0;
    double Length = 0;
    double Offset = 0;

    static void Members(auto& self, auto member) {
        member("key", self.Key);
        member("length", self.Length);
        member("offset", self.Offset);
    }
};

struct InlineStyleRange {
    double Length = 0;
    double Offset = 0;
    Text Style;

    static void Members(auto& self, auto member) {
        member("length", self.Length);
        member("offset", self.Offset);
        member("style", self.Style);
    }
};

/// A paragraph of rich text.
struct Block {
    double Depth = 0;
    List<EntityRange> EntityRanges;
    List<InlineStyleRange> InlineStyleRanges;
    Text Key;
    Text RawText;
    Analytics::Text DisplayText;
    Text Type;

    static void Members(auto& self, auto member) {
        member("depth", self.Depth);
        member("entityRanges", self.EntityRanges);
        member("inlineStyleRanges", self.InlineStyleRanges);
        member("key", self.Key);
        member("rawText", self.RawText, kOmitNull);
        // The field is called DisplayText but its JSON name is "text". Renaming a field is
        // harmless to the format; changing the quoted name is not.
        member("text", self.DisplayText);
        member("type", self.Type);
    }
};

struct EntityMap {
    // Kept as plain JSON, so its content needs no record type of its own and is not checked here.
    engine::Json Data;
    double Key = 0;
    Text Mutability;
    Text Type;

    static void Members(auto& self, auto member) {
        member("data", self.Data);
        member("key", self.Key);
        member("mutability", self.Mutability);
        member("type", self.Type);
    }
};

struct GenericContentBlock {
    List<Block> Blocks;
    // The type is qualified because the member has the same name: inside the struct, a plain
    // EntityMap would change its meaning from type to member, which C++ does not allow. The same
    // holds for Countries, PlacementType, SkuFilter and ReactionType below.
    List<Analytics::EntityMap> EntityMap;

    static void Members(auto& self, auto member) {
        member("blocks", self.Blocks);
        member("entityMap", self.EntityMap);
    }
};

struct Translation {
    std::optional<GenericContentBlock> Content;
    Text Name;
    Text Subject;

    static void Members(auto& self, auto member) {
        member("content", self.Content);
        member("name", self.Name);
        member("subject", self.Subject, kOmitNull);
    }
};

struct LocalisationConfig {
    std::optional<Analytics::Countries> Countries;
    List<Language> Languages;
    List<Translation> Translations;

    static void Members(auto& self, auto member) {
        member("countries", self.Countries);
        member("languages", self.Languages);
        member("translations", self.Translations);
    }
};

struct PublishedStateConfig {
    DateTime Expiry;
    // Two independent flags: nothing in the record rules out that both are set, or ties them to
    // the dates.
    bool IsDraft = false;
    bool IsScheduled = false;
    DateTime PublishDateTime;

    static void Members(auto& self, auto member) {
        member("expiry", self.Expiry);
        member("isDraft", self.IsDraft);
        member("isScheduled", self.IsScheduled);
        member("publishDateTime", self.PublishDateTime);
    }
};

/// An audience.
struct Segment {
    Text Id;
    Text Name;
    Text TitleId;

    static void Members(auto& self, auto member) {
        // The capitals in "Id" and "Name" belong to the format. JSON names are case-sensitive, and
        // other records here use "name", so these cannot be made uniform on one side alone.
        member("Id", self.Id);
        member("Name", self.Name);
        member("titleID", self.TitleId);
    }
};

/// A message to players, with whom it is for and when.
struct Post {
    Text Id;
    List<AppVersionFilter> AppVersionFilters;
    Text AvatarUrl;
    Text BannerUrl;
    Text CreatedBy;
    std::optional<DateTime> CreatedOn;
    std::optional<DateTime> LastUpdated;
    std::optional<LocalisationConfig> Localisation;
    // Not optional, so a post always states a placement, and one that was not set reads as Inbox,
    // the zero enumerator. Rating and SkuFilter are optional and can be absent instead.
    Analytics::PlacementType PlacementType{};
    // Optional so that a post without a priority stays distinct from one whose priority is 0.
    std::optional<double> Priority;
    std::optional<PublishedStateConfig> Publishing;
    std::optional<EsrbRating> Rating;
    List<Segment> Segments;
    std::optional<Analytics::SkuFilter> SkuFilter;
    List<Text> Sentiment;
    List<Text> Tags;
    Text Title;

    static void Members(auto& self, auto member) {
        // With kOmitNull a post that has no id yet is written without this key. Members listed
        // without the flag, such as the segments, keep their key and are written as null.
        member("__id", self.Id, kOmitNull);
        member("appVersionFilters", self.AppVersionFilters);
        member("avatarUrl", self.AvatarUrl, kOmitNull);
        member("bannerURL", self.BannerUrl, kOmitNull);
        member("createdBy", self.CreatedBy, kOmitNull);
        member("createdOn", self.CreatedOn, kOmitNull);
        member("lastUpdated", self.LastUpdated, kOmitNull);
        member("localisation", self.Localisation);
        member("placementType", self.PlacementType);
        member("priority", self.Priority, kOmitNull);
        member("publishing", self.Publishing);
        member("rating", self.Rating, kOmitNull);
        member("segments", self.Segments);
        member("SKUFilter", self.SkuFilter, kOmitNull);
        member("sentiment", self.Sentiment);
        member("tags", self.Tags);
        member("title", self.Title);
    }
};

struct PostReaction {
    Text PostId;
    // Like is the only enumerator and also the zero value, so a new reaction is a Like without
    // being told. Another enumerator placed ahead of it would change that default.
    Analytics::ReactionType ReactionType{};
    DateTime Timestamp;
    Text UserId;

    static void Members(auto& self, auto member) {
        // This record uses names with underscores, unlike the other records here.
        member("post_id", self.PostId);
        member("reaction_type", self.ReactionType);
        member("timestamp", self.Timestamp);
        member("user_id", self.UserId);
    }
};

}  // namespace orvex::Tidewell::Analytics
