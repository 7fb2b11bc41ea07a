#include "support/expected_errors.h"

#include <algorithm>
#include <mutex>

#include <gmock/gmock.h>

namespace engine {
namespace {

std::mutex expectationMutex;
std::vector<ExpectedErrors*> expectations;

}  // namespace

ExpectedErrors::ExpectedErrors(std::initializer_list<std::string> texts) : m_texts(texts) {
    const std::scoped_lock lock(expectationMutex);
    expectations.push_back(this);
}

ExpectedErrors::~ExpectedErrors() {
    const std::scoped_lock lock(expectationMutex);
    std::erase(expectations, this);
    for (const std::string& text : m_texts) EXPECT_THAT(m_lines, testing::Contains(testing::HasSubstr(text)));
}

std::vector<std::string> ExpectedErrors::Lines() const {
    const std::scoped_lock lock(expectationMutex);
    return m_lines;
}

void ExpectedErrors::Judge(std::string_view line) {
    const std::scoped_lock lock(expectationMutex);
    const auto isInLine = [&](const std::string& text) { return line.find(text) != line.npos; };
    bool isExpected = false;
    for (ExpectedErrors* expected : expectations) {
        if (std::ranges::none_of(expected->m_texts, isInLine)) continue;
        expected->m_lines.emplace_back(line);
        isExpected = true;
    }
    if (!isExpected) ADD_FAILURE() << "Unexpected error line: " << line;
}

}  // namespace engine
