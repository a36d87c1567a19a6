// The suite's programs as the build made them, for tests that run them.
#pragma once

#include <string>
#include <vector>

namespace test_support {

// The four console programs and the three galleries, by name.
const std::vector<std::string>& console_programs();
const std::vector<std::string>& galleries();

// Where the build put the program called name.
std::string program_path(const std::string& name);

} // namespace test_support
