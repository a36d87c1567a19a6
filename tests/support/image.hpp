// Pictures for pixel tests: PNG files, X window dumps, and an exact
// comparison that leaves the actual picture and a diff picture behind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb; // 0xRRGGBB, row by row from the top left

    std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

Image read_png(const std::string& path);
void write_png(const std::string& path, const Image& image);

// An image in the X Window Dump format that `xwd` writes (TrueColor, 24 or
// 32 bits per pixel).
Image read_xwd(const std::string& dump);

// Empty when the two are equal. Otherwise says where they first differ, and
// writes OUTPUT_DIR/<name>.actual.png and OUTPUT_DIR/<name>.diff.png (red
// where they differ, the expected picture faded elsewhere).
std::string compare_images(const Image& actual, const Image& expected, const std::string& name);

// Where the golden picture <name>.png is kept with the tests.
std::string golden_picture_path(const std::string& name);

// compare_images against the golden picture golden/<name>.png; a missing
// golden picture is a difference too, and leaves the actual picture behind.
std::string compare_with_golden(const Image& actual, const std::string& name);

} // namespace test_support
