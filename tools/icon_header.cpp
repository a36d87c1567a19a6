// Writes the window's icon, drawn from web/icon.svg by librsvg into a PNG at
// build time, as a C++ header of its pixels, so that the galleries carry it
// without reading a file: icon_header ICON.png HEADER.hpp
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: icon_header ICON.png HEADER.hpp\n");
        return 2;
    }
    // The struct starts zeroed and carries its version before the first call, because libpng
    // checks both when reading begins.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, argv[1]) == 0) {
        std::fprintf(stderr, "icon_header: cannot read %s: %s\n", argv[1], image.message);
        return 1;
    }
    // Choosing the format between the begin and finish calls makes libpng convert whatever the
    // file holds to four 8-bit channels. PNG_IMAGE_SIZE depends on this format, so the buffer can
    // be sized only afterwards.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
    // The shape is tested first, so a picture that is not square is never decoded. The header
    // states a single size for both sides.
    if (image.width != image.height ||
        png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) == 0) {
        std::fprintf(stderr, "icon_header: %s is not a square picture: %s\n", argv[1], image.message);
        return 1;
    }
    std::FILE* header = std::fopen(argv[2], "w");
    if (header == nullptr) {
        std::perror(argv[2]);
        return 1;
    }
    std::fprintf(header,
                 "// Made by the build from web/icon.svg (tools/icon_header.cpp).\n#pragma once\n\n"
                 "#include <array>\n#include <cstdint>\n\nnamespace platform {\n\n"
                 "inline constexpr int WINDOW_ICON_SIZE = %u;\n"
                 "// 0xAARRGGBB, row by row from the top left.\n"
                 "inline constexpr std::array<std::uint32_t, %zu> WINDOW_ICON{\n",
                 image.width, bytes.size() / 4);
    for (std::size_t i = 0; i < bytes.size() / 4; ++i) {
        const std::uint8_t* rgba = &bytes[i * 4];
        // Widening to 32 bits before shifting keeps an alpha of 128 or more out of the sign bit of
        // an int. Bytes 11 22 33 FF (hex) become 0xFF112233.
        const std::uint32_t pixel = static_cast<std::uint32_t>(rgba[3]) << 24U |
                                    static_cast<std::uint32_t>(rgba[0]) << 16U |
                                    static_cast<std::uint32_t>(rgba[1]) << 8U | rgba[2];
        std::fprintf(header, "0x%08xU,%s", pixel, i % 8 == 7 ? "\n" : " ");
    }
    std::fprintf(header, "};\n\n} // namespace platform\n");
    // Closing flushes what is still buffered, so a failure here also has to fail the build step.
    return std::fclose(header) == 0 ? 0 : 1;
}
