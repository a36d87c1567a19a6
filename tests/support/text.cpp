/*
 * Reads whole files as bytes, and reports two unequal texts by their first differing byte and the
 * line around it.
 */
#include "text.hpp"

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace test_support {

std::string read_file(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + path);
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

std::string compare_text(const std::string& actual, const std::string& expected)
{
    if (actual == expected) {
        return "";
    }
    // Given both ends, mismatch stops at the shorter text's end, so a text that begins the other
    // differs at its own length.
    const auto [in_actual, in_expected] =
        std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    const auto offset = static_cast<std::size_t>(in_actual - actual.begin());
    // The search starts before offset, so a differing line break belongs to the line it ends; when
    // none is found, npos + 1 wraps to 0. For actual "ab\ncx" and expected "ab\ncd", offset is 4,
    // line_start 3 and the line number 2.
    const std::size_t line_start = offset == 0 ? 0 : expected.rfind('\n', offset - 1) + 1;
    const auto line_number =
        1 + std::count(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(line_start), '\n');
    // The line that differs, as each text has it, without its line break.
    const auto line_of = [line_start](const std::string& text) {
        const std::size_t end = text.find('\n', line_start);
        // The texts agree up to offset, so line_start, found in expected, lies within actual too
        // and substr cannot throw.
        const std::string line =
            text.substr(line_start, end == std::string::npos ? std::string::npos : end - line_start);
        return line.size() > 200 ? line.substr(0, 200) + "..." : line;
    };
    std::string report = "first difference at byte " + std::to_string(offset) + ", line " +
                         std::to_string(line_number) + "\n  expected: \"" + line_of(expected) + "\"";
    if (in_expected == expected.end()) {
        report += " (the end)";
    }
    report += "\n  actual:   \"" + line_of(actual) + "\"";
    if (in_actual == actual.end()) {
        report += " (the end)";
    }
    return report + "\n  (" + std::to_string(actual.size()) + " bytes against " +
           std::to_string(expected.size()) + ")";
}

} // namespace test_support
