/*
 * Converts pictures between files and an Image of packed 0xRRGGBB values. The two PNG functions
 * pass through a temporary buffer of three bytes per pixel, which libpng fills or consumes. The
 * window dump reader instead parses bytes already in memory: it checks the header, finds where the
 * pixels start, then assembles each pixel from its bytes and separates the colours by the header's
 * masks. Failures are thrown as std::runtime_error, and no state is kept between calls.
 */
#include "tools/pictures.hpp"

#include <cstdint>
#include <png.h>
#include <stdexcept>

namespace pictures {

Image read_png(const std::string& path)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
        throw std::runtime_error("cannot read " + path + ": " + png.message);
    }
    // Set after the header is read and before the buffer is sized: it asks libpng for three 8-bit
    // channels whatever the file stores.
    png.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(png));
    if (png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr) == 0) {
        throw std::runtime_error("cannot decode " + path + ": " + png.message);
    }
    Image image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgb.resize(static_cast<std::size_t>(image.width) * image.height);
    for (std::size_t i = 0; i < image.rgb.size(); ++i) {
        image.rgb[i] =
            static_cast<std::uint32_t>(bytes[3 * i] << 16 | bytes[3 * i + 1] << 8 | bytes[3 * i + 2]);
    }
    return image;
}

void write_png(const std::string& path, const Image& image)
{
    std::vector<png_byte> bytes(image.rgb.size() * 3);
    for (std::size_t i = 0; i < image.rgb.size(); ++i) {
        // The narrowing casts keep the low 8 bits only, so no masking is needed: 0x123456 gives
        // 12, 34, 56 (hex).
        bytes[3 * i] = static_cast<png_byte>(image.rgb[i] >> 16);
        bytes[3 * i + 1] = static_cast<png_byte>(image.rgb[i] >> 8);
        bytes[3 * i + 2] = static_cast<png_byte>(image.rgb[i]);
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    // The row stride of 0 tells libpng that rows follow each other without padding, as the buffer
    // above is filled.
    if (png_image_write_to_file(&png, path.c_str(), 0, bytes.data(), 0, nullptr) == 0) {
        throw std::runtime_error("cannot write " + path + ": " + png.message);
    }
}

namespace {

std::uint32_t big_endian(const std::string& data, std::size_t offset)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // The cast to unsigned char stops bytes of 0x80 and up from being sign-extended over the
        // value, and at() throws if the offset runs past the data. Bytes 00 00 00 64 (hex) give
        // 100.
        value = value << 8 | static_cast<unsigned char>(data.at(offset + i));
    }
    return value;
}

// The shift that brings a colour mask down to its lowest bit.
int mask_shift(std::uint32_t mask)
{
    int shift = 0;
    // A zero mask would never show a set bit, so it ends the loop at once with shift 0. Mask
    // 0xFF00 gives 8.
    while (mask != 0 && (mask & 1U) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

} // namespace

Image read_xwd(const std::string& dump)
{
    // The header is a run of 32-bit big-endian fields; the window's name
    // follows it up to header_size, then ncolors colour entries of 12 bytes.
    enum Field : std::uint8_t {
        // Each value is the field's position counted in 32-bit words; the lambda below multiplies
        // it by 4, so XWD_NCOLORS is read at byte 76.
        XWD_HEADER_SIZE = 0,
        XWD_FILE_VERSION = 1,
        XWD_PIXMAP_WIDTH = 4,
        XWD_PIXMAP_HEIGHT = 5,
        XWD_BYTE_ORDER = 7,
        XWD_BITS_PER_PIXEL = 11,
        XWD_BYTES_PER_LINE = 12,
        XWD_RED_MASK = 14,
        XWD_GREEN_MASK = 15,
        XWD_BLUE_MASK = 16,
        XWD_NCOLORS = 19,
    };
    auto field = [&](Field f) {
        return big_endian(dump, 4 * static_cast<std::size_t>(f));
    };
    // The 100 bytes cover 25 fields, more than the highest one used here. The size is tested first
    // so that a short dump gets this message and not an out-of-range error from at().
    if (dump.size() < 100 || field(XWD_FILE_VERSION) != 7) {
        throw std::runtime_error("not an X window dump");
    }
    const std::uint32_t bits = field(XWD_BITS_PER_PIXEL);
    if (bits != 32 && bits != 24) {
        throw std::runtime_error("unsupported X window dump: " + std::to_string(bits) + " bits");
    }
    Image image;
    image.width = static_cast<int>(field(XWD_PIXMAP_WIDTH));
    image.height = static_cast<int>(field(XWD_PIXMAP_HEIGHT));
    const std::size_t line = field(XWD_BYTES_PER_LINE);
    // A header_size of 108 with 256 colours puts the first pixel at 108 + 12 * 256 = 3180.
    const std::size_t start = field(XWD_HEADER_SIZE) + 12 * static_cast<std::size_t>(field(XWD_NCOLORS));
    const bool most_significant_first = field(XWD_BYTE_ORDER) == 1;
    const std::uint32_t masks[3] = {field(XWD_RED_MASK), field(XWD_GREEN_MASK), field(XWD_BLUE_MASK)};
    if (dump.size() < start + line * image.height) {
        throw std::runtime_error("X window dump is cut short");
    }
    image.rgb.resize(static_cast<std::size_t>(image.width) * image.height);
    const std::size_t bytes = bits / 8;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Rows are stepped by the dump's own line length, since a row may be padded beyond its
            // width * bytes.
            const std::size_t at = start + y * line + x * bytes;
            std::uint32_t pixel = 0;
            for (std::size_t b = 0; b < bytes; ++b) {
                const std::uint32_t byte = static_cast<unsigned char>(dump[at + b]);
                // Both orders build the same number: 33 22 11 00 with the least significant byte
                // first and 00 11 22 33 with the most significant first each give 0x00112233.
                pixel |= most_significant_first ? byte << (8 * (bytes - 1 - b)) : byte << (8 * b);
            }
            std::uint32_t rgb = 0;
            for (const std::uint32_t mask : masks) {
                // Red, green and blue are pushed in from the right in turn. With masks FF0000,
                // FF00 and FF, pixel 0x00112233 goes through 0x11 and 0x1122 to 0x112233.
                rgb = rgb << 8 | ((pixel & mask) >> mask_shift(mask));
            }
            image.rgb[static_cast<std::size_t>(y) * image.width + x] = rgb;
        }
    }
    return image;
}

} // namespace pictures
