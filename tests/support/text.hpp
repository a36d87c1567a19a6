// Files and texts for the tests: a file's bytes, and a comparison of two
// texts that says where they first differ.
#pragma once

#include <string>

namespace test_support {

// The whole contents of a file.
std::string read_file(const std::string& path);

// Empty when the texts are equal; otherwise where they first differ: the byte
// offset, the line's number, and that line as each text has it.
std::string compare_text(const std::string& actual, const std::string& expected);

} // namespace test_support
