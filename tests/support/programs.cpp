/*
 * Splits the comma-separated lists that the build defines as macros, each on first use and kept
 * for later calls, and joins program names to PROGRAM_DIR.
 */
#include "programs.hpp"

#include <algorithm>
#include <cstddef>
#include <sstream>

namespace test_support {

namespace {

// The build hands the names over as one comma-separated list each.
std::vector<std::string> split(const std::string& list)
{
    std::vector<std::string> names;
    std::istringstream in(list);
    // An empty list gives no names, while "a,,b" gives three, the middle one empty, so later names
    // keep their positions.
    for (std::string name; std::getline(in, name, ',');) {
        names.push_back(name);
    }
    return names;
}

} // namespace

const std::vector<std::string>& console_programs()
{
    static const std::vector<std::string> names = split(CONSOLE_PROGRAMS);
    return names;
}

const std::vector<std::string>& galleries()
{
    static const std::vector<std::string> names = split(GALLERIES);
    return names;
}

std::string window_title(const std::string& gallery, bool in_french)
{
    // Titles are matched to galleries() by position, so all three lists must keep the same order.
    static const std::vector<std::string> titles = split(WINDOW_TITLES);
    static const std::vector<std::string> titles_fr = split(WINDOW_TITLES_FR);
    const auto found = std::find(galleries().begin(), galleries().end(), gallery);
    const std::size_t index = static_cast<std::size_t>(found - galleries().begin());
    // An unknown gallery gives an empty title; at() throws when the title list is shorter than
    // galleries().
    return found != galleries().end() ? (in_french ? titles_fr : titles).at(index) : "";
}

const std::vector<std::string>& programs_without_stack_arrays()
{
    static const std::vector<std::string> names = split(NO_STACK_ARRAY);
    return names;
}

std::string program_path(const std::string& name)
{
    return std::string(PROGRAM_DIR) + "/" + name;
}

} // namespace test_support
