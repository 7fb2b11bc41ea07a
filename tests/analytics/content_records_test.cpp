/*
 * Reads and writes content records as JSON and checks that a post survives the round trip. It also
 * fixes which unset members are written as null and which are left out, and that bad values are
 * refused.
 */
#include "analytics/client/content_records.h"

#include <gmock/gmock.h>

namespace orvex::Tidewell::Analytics {
namespace {

using engine::Json;
using testing::StrEq;
using testing::ThrowsMessage;

Post ReadPost(std::string_view json) {
    Post post;
    ReadRecord(Json::Parse(json).value(), post);
    return post;
}

TEST(ContentRecords, AbsentMembersAreNullOrLeftOut) {
    // Members such as createdOn, rating and SKUFilter are left out when unset, while the ones
    // listed here are written even then.
    EXPECT_EQ(WriteRecord(Post()).Dump(),
              R"({"appVersionFilters":null,"localisation":null,"placementType":"inbox","publishing":null,)"
              R"("segments":null,"sentiment":null,"tags":null,"title":null})");
}

TEST(ContentRecords, AFullPostSurvivesReadingAndWriting) {
    // The entity's type looks like a date and its data has a key with a dollar sign; both must
    // come back unchanged.
    const char* text = R"({"__id": "p1", "createdOn": "2030-12-31T23:30:00.25-02:30", "priority": 1.5, "rating": "E10",
        "appVersionFilters": [{"filterMode": "not-equal", "filterValue": "1.2", "titleID": null}],
        "localisation": {"countries": {"filterMode": "exclude", "filterValues": ["NZ"]}, "languages": [],
            "translations": [{"name": "en", "content": {"blocks": [],
                "entityMap": [{"data": {"$url": [1]}, "key": 0, "mutability": "", "type": "2030-01-01T00:00:00"}]}}]},
        "placementType": "news", "publishing": null, "segments": [], "SKUFilter": "ios", "sentiment": null,
        "tags": ["a"], "title": "Hi"})";
    const Post post = ReadPost(text);
    EXPECT_EQ(post.AppVersionFilters->at(0).FilterMode, AppVersionFilterFilterMode::NotEqual);
    // Half past eleven at night, two and a half hours behind UTC, is two o'clock on the next day,
    // here in the next year.
    EXPECT_EQ(post.CreatedOn->utc, DateTime::Parse("2031-01-01T02:00:00.25")->utc);
    EXPECT_EQ(WriteRecord(post), Json::Parse(text));
}

TEST(ContentRecords, UnknownEnumeratorsAndImpossibleDatesFail) {
    EXPECT_THAT([] { ReadPost(R"({"SKUFilter": "Ios"})"); },
                ThrowsMessage<RecordError>(StrEq("Cannot unmarshal type SkuFilter")));
    // The cast makes a value that names no enumerator, which writing must refuse.
    EXPECT_THAT([] { WriteRecord(Post{.Rating = EsrbRating(9)}); },
                ThrowsMessage<RecordError>(StrEq("Cannot marshal type EsrbRating")));
    // In turn: a day that does not exist, hour 24, a missing time, and an incomplete offset.
    for (const char* date : {"2030-02-30T00:00:00", "2030-01-01T24:00:00", "2030-01-01", "2030-01-01T00:00:00+1"}) {
        EXPECT_FALSE(DateTime::Parse(date)) << date;
    }
}

}  // namespace
}  // namespace orvex::Tidewell::Analytics
