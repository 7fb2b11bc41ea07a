#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace engine {

/// Any error line fails the running test, unless one of these is alive and has a text that the line contains. Each of
/// its texts must turn up at least once before it goes out of scope.
class ExpectedErrors {
public:
    ExpectedErrors(std::initializer_list<std::string> texts);
    ~ExpectedErrors();
    ExpectedErrors(const ExpectedErrors&) = delete;
    ExpectedErrors& operator=(const ExpectedErrors&) = delete;

    /// The lines that have matched so far.
    std::vector<std::string> Lines() const;

    /// Fails the running test unless some instance expects the line.
    static void Judge(std::string_view line);

private:
    std::vector<std::string> m_texts;
    std::vector<std::string> m_lines;
};

}  // namespace engine
