/*
 * Checks the JSON parser, the writer and the lenient getters, often by passing a value through one
 * and then another. Parsing yields no value on malformed text and can fill in a JsonError with the
 * place.
 */
#include "engine/system/json.h"

#include <limits>

#include <gmock/gmock.h>

namespace engine {
namespace {

TEST(Json, KeepsOrderKindsAndLinesThroughComments) {
    // The text opens with a UTF-8 byte order mark. The key z occurs twice and keeps its first
    // place but its last value; 9007199254740993 is 2^53 + 1, which a double cannot hold.
    const Json json = Json::Parse(
                          "\xEF\xBB\xBF// Heading\n{ \"z\": 1\n, /* gap */ \"a\": [2.5, null,\n\"\\u00e9\"],\n"
                          "\"big\": 9007199254740993, \"z\": true }")
                          .value();
    EXPECT_EQ(json.Dump(), R"({"z":true,"a":[2.5,null,"é"],"big":9007199254740993})");
    EXPECT_EQ(json.Line(), 2);
    EXPECT_EQ(json["a"][0].Line(), 3);
    EXPECT_EQ(json["a"][2].Line(), 4);
    // The line break that ends the number must not count towards its line.
    EXPECT_EQ(Json::Parse("[1\n]").value()[0].Line(), 1);
}

TEST(Json, SaysWhereATextGoesWrong) {
    JsonError error;
    EXPECT_FALSE(Json::Parse("{\n  \"a\": 1,\n  }", &error));
    EXPECT_THAT(error.ToString(), testing::StartsWith("line 3, column 3: unexpected '}'"));

    for (const char* text : {"", "[1] 2", "{\"a\"}", "\"\xFF\"", "1e999", "/* open", "nul"}) {
        EXPECT_FALSE(Json::Parse(text)) << text;
    }
}

TEST(Json, RefusesDeepNestingWithoutOverflowingTheStack) {
    // The last argument limits the depth: an object in an array makes two levels, and the array
    // inside it below makes three.
    EXPECT_TRUE(Json::Parse("[{\"a\":1}]", nullptr, 2));
    EXPECT_FALSE(Json::Parse("[{\"a\":[]}]", nullptr, 2));
    EXPECT_FALSE(Json::Parse(std::string(1'000'000, '[')));
}

TEST(Json, WritesFloatsWithTheirOwnDigits) {
    const Json numbers = Json::Array({0.01f, 2.0f, -80.0f, 1e-7f, static_cast<double>(0.1f), 0.0, 3});
    // A float is written with the shortest digits that identify it as a float, whereas 0.1f
    // widened to a double shows its full value. The .0 keeps whole floats apart from integers.
    EXPECT_EQ(numbers.Dump(), "[0.01,2.0,-80.0,1e-07,0.10000000149011612,0.0,3]");
    EXPECT_EQ(Json::Parse(numbers.Dump()), numbers);
}

TEST(Json, WhatItWritesAlwaysParses) {
    const Json awkward = Json::Array({"a\xFF\"\n\x01", std::numeric_limits<float>::infinity()});
    EXPECT_EQ(Json::Parse(awkward.Dump()), Json::Array({"a\uFFFD\"\n\x01", nullptr}));
}

TEST(Json, IndentsNestedValues) {
    const Json json = Json::Object({{"list", Json::Array({1, Json::Object()})}, {"none", Json::Array()}});
    EXPECT_EQ(json.Dump(Json::Layout::Indented), "{\n  \"list\": [\n    1,\n    {}\n  ],\n  \"none\": []\n}");
}

TEST(Json, AWrongKindOrSizeReadsAsTheFallback) {
    const Json json = Json::Parse(R"({"text": "5", "huge": 1e30, "wide": 4294967297, "half": 2.5})").value();
    // The value of wide is 2^32 + 1, which would come out as 1 if it were cut to 32 bits.
    for (const char* key : {"text", "huge", "wide", "absent"}) EXPECT_EQ(json[key].AsInt(-1), -1) << key;
    EXPECT_EQ(json["half"].AsInt(), 2);
    EXPECT_TRUE(json["text"][3]["deeper"].IsNull());
}

TEST(Json, CanTakeTheValueOfItsOwnPart) {
    Json json = Json::Object({{"inner", Json::Array({"a text too long to be stored in place"})}});
    // The source lies inside the value being replaced, so it must be secured before the old
    // content is freed. Append faces the same problem if the array moves its elements to grow.
    json = json["inner"];
    json.Append(json[0]);
    EXPECT_EQ(json[1].AsText(), "a text too long to be stored in place");
}

}  // namespace
}  // namespace engine
