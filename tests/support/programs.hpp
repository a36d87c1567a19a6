// The suite's programs as the build made them, for tests that run them.
#pragma once

#include <string>
#include <vector>

namespace test_support {

// The console programs and the galleries, by name, as the build lists them.
const std::vector<std::string>& console_programs();
const std::vector<std::string>& galleries();
// The title of a gallery's window: its menu entry's name, in English or in
// French.
std::string window_title(const std::string& gallery, bool in_french = false);

// The programs whose functions hold no array on the stack, where the stack
// protector has nothing to guard.
const std::vector<std::string>& programs_without_stack_arrays();

// Where the build put the program called name.
std::string program_path(const std::string& name);

} // namespace test_support
