#include "engine/animation/animator/animator_condition.h"

#include <charconv>

#include <fmt/format.h>

#include "engine/reflection/value_type.h"
#include "engine/system/json.h"

namespace engine {
namespace {

std::string_view Trimmed(std::string_view text) {
    while (text.starts_with(' ')) text.remove_prefix(1);
    while (text.ends_with(' ')) text.remove_suffix(1);
    return text;
}

AnimatorCondition::Test ParseTest(std::string_view text) {
    AnimatorCondition::Test test;
    if (const auto sign = text.find_first_of("<>"); sign != std::string_view::npos) {
        const std::string_view number = Trimmed(text.substr(sign + 1));
        const auto [end, error] = std::from_chars(number.begin(), number.end(), test.threshold);
        if (error != std::errc() || end != number.end())
            throw ContentFault(fmt::format("\"{}\" is not a number", number));
        test.wantsAbove = text[sign] == '>';
        text = text.substr(0, sign);
    } else if (text.starts_with('!')) {
        test.wantsAbove = false;
        text.remove_prefix(1);
    }
    test.name = Trimmed(text);
    if (test.name.empty()) throw ContentFault("a condition is a text that names a parameter");
    test.parameter = test.name;
    return test;
}

}  // namespace

void AnimatorCondition::FromJson(const Json& json) {
    constexpr std::string_view kAnd = "&&";
    tests.clear();
    std::string_view text = json.AsText();
    while (true) {
        const auto end = text.find(kAnd);
        tests.push_back(ParseTest(Trimmed(text.substr(0, end))));
        if (end == std::string_view::npos) return;
        text.remove_prefix(end + kAnd.size());
    }
}

void AnimatorCondition::ToJson(Json& json) const {
    std::string text;
    for (const Test& test : tests) {
        text += fmt::format("{}{} {} {}", text.empty() ? "" : " && ", test.name, test.wantsAbove ? '>' : '<',
                            test.threshold);
    }
    json = text;
}

}  // namespace engine
