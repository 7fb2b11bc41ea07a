/*
 * Reads single JSON values into members, and is where the header's ReadRecord template ends up
 * after it has taken apart objects, arrays and optionals. Overload resolution prefers these
 * functions to the template for their exact types. Those that check the kind do so before
 * assigning, so a value that is refused leaves the member as it was.
 */
#include "analytics/client/json_record.h"

#include <fmt/format.h>

namespace orvex::Tidewell::Analytics {

using engine::Json;

void ExpectKind(const Json& json, bool isExpected, std::string_view expected) {
    if (!isExpected) throw RecordError(fmt::format("Expected {} but found {}", expected, json.KindName()));
}

void ReadRecord(const Json& json, bool& value) {
    ExpectKind(json, json.IsBool(), "true or false");
    value = json.AsBool();
}

void ReadRecord(const Json& json, int& value) {
    ExpectKind(json, json.IsInteger(), "an integer");
    value = json.AsInt();
}

void ReadRecord(const Json& json, int64_t& value) {
    ExpectKind(json, json.IsInteger(), "an integer");
    value = json.AsInteger();
}

void ReadRecord(const Json& json, double& value) {
    // Null is how a number that is not finite was written: it must not cost the records around it.
    ExpectKind(json, json.IsNumber() || json.IsNull(), "a number");
    value = json.AsDouble();
}

void ReadRecord(const Json& json, std::string& value) {
    ExpectKind(json, json.IsText(), "a text");
    value = json.AsText();
}

void ReadRecord(const Json& json, DateTime& value) {
    const std::optional<DateTime> date = DateTime::Parse(json.AsText());
    ExpectKind(json, date.has_value(), "a date");
    value = *date;
}

// Accepts any kind, null included, so a raw JSON member never fails to read.
void ReadRecord(const Json& json, Json& value) { value = json; }

}  // namespace orvex::Tidewell::Analytics
