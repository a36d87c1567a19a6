// Picture files: PNG, and the X Window Dump format that `xwd` writes. Used
// by `make run` to save the galleries' screens, and by the pixel tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pictures {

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

} // namespace pictures
