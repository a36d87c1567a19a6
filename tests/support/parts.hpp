// What some tests need beyond the build: tools from other packages, and the
// parts that `make test` prepares. A plain build need not have them: the
// tests then skip, saying what is missing. Under
// `make test` (NECKLACES_REQUIRE_PARTS=1) every part the system packages is
// there, so a missing one fails them, unless NECKLACES_NOT_PACKAGED (the
// packages this system lacks, as scripts/setup.sh found) names its package.
#pragma once

#include <string>
#include <vector>

namespace test_support {

struct Part {
    std::string what;    // a command looked for on PATH, or a file's path
    std::string package; // the Debian package, or what brings the part
};

// Skips the test, or fails it, when any of the parts is missing. Call it from
// a fixture's SetUp, and the test body does not run then.
void check_parts(const std::vector<Part>& parts);

// The tools of the real-window tests: Xvfb, xdotool, xwd and xauth.
std::vector<Part> window_parts();

} // namespace test_support
