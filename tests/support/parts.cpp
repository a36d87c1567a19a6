/*
 * Looks for the commands and files a test depends on and ends the test early when some are absent.
 * The whole list is gone through before deciding, so one message names everything missing, and a
 * single required part among them turns the skip into a failure.
 */
#include "parts.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace test_support {

namespace {

bool present(const std::string& what)
{
    // A slash marks a file's path, which need only be readable; a bare name is searched for on
    // PATH and must be executable.
    if (what.find('/') != std::string::npos) {
        return access(what.c_str(), R_OK) == 0;
    }
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        folder += "/";
        folder += what;
        // An empty PATH entry yields "/xwd" for xwd, exactly one character longer than the name,
        // and is passed over.
        if (folder.size() > what.size() + 1 && access(folder.c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

bool listed(const char* variable, const std::string& word)
{
    const char* value = std::getenv(variable);
    std::istringstream words(value != nullptr ? value : "");
    std::string listed_word;
    while (words >> listed_word) {
        // Whole words are compared, so a listed "xauth-extra" does not count as "xauth".
        if (listed_word == word) {
            return true;
        }
    }
    return false;
}

} // namespace

void check_parts(const std::vector<Part>& parts)
{
    std::string missing;
    bool required = false;
    const char* required_variable = std::getenv("NECKLACES_REQUIRE_PARTS");
    const bool all_required = required_variable != nullptr && std::string(required_variable) == "1";
    for (const Part& part : parts) {
        if (present(part.what)) {
            continue;
        }
        const bool packaged = !listed("NECKLACES_NOT_PACKAGED", part.package);
        required = required || (all_required && packaged);
        missing += (missing.empty() ? "" : ", ") + part.what + " (" + part.package +
                   (packaged ? ")" : ", not packaged for this system)");
    }
    if (missing.empty()) {
        return;
    }
    if (required) {
        // FAIL returns from this function only, as GTEST_SKIP does below, so statements after the
        // call in the caller still run.
        FAIL() << "missing: " << missing << "; make test installs and prepares these";
    }
    GTEST_SKIP() << "missing: " << missing;
}

std::vector<Part> window_parts()
{
    return {{"Xvfb", "xvfb"}, {"xdotool", "xdotool"}, {"xwd", "x11-apps"}, {"xauth", "xauth"}};
}

} // namespace test_support
