// Pictures for pixel tests: an exact comparison that leaves the actual
// picture and a diff picture behind, and the golden pictures; the picture
// files themselves are tools/pictures.hpp's.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "tools/pictures.hpp"

namespace test_support {

using pictures::Image;
using pictures::read_png;
using pictures::read_xwd;
using pictures::write_png;

// Where a mismatch's picture of kind "actual" or "diff" is written:
// OUTPUT_DIR/<SDL>.<test>.<name>.<kind>.png within a test, so that the tests
// that draw one gallery, on each SDL and side by side, keep their own
// (OUTPUT_DIR/<name>.<kind>.png outside any test).
std::string mismatch_path(const std::string& name, const std::string& kind);

// Empty when the two are equal. Otherwise says where they first differ, and
// writes the actual picture and a diff picture (red where they differ, the
// expected picture faded elsewhere) at their mismatch_path, naming both.
std::string compare_images(const Image& actual, const Image& expected, const std::string& name);

// Takes pictures with take (which puts why in *failure when it cannot) until
// one equals the golden picture <golden>.png, or one that differs has stayed
// the same for a tenth of timeout (a finished drawing), or timeout (scaled
// already) has passed; returns the comparison of the last, as compare_images
// names it by name (empty when equal).
std::string wait_for_golden(const std::function<Image(std::string* failure)>& take, const std::string& golden,
                            const std::string& name, std::chrono::milliseconds timeout);

// compare_images against the golden picture golden/<name>.png; a missing
// golden picture is a difference too, and leaves the actual picture behind.
std::string compare_with_golden(const Image& actual, const std::string& name);

} // namespace test_support
