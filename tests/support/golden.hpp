// The golden files kept with the tests (tests/golden/): the console
// programs' output and the galleries' pictures.
#pragma once

#include <string>

namespace test_support {

// The golden output <name>.txt, its path and its bytes.
std::string golden_text_path(const std::string& name);
std::string golden_text(const std::string& name);

// Where the golden picture <name>.png is kept.
std::string golden_picture_path(const std::string& name);

} // namespace test_support
