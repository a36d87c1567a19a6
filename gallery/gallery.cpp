#include "gallery/gallery.hpp"

#include <array>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "canvas/rasterisers.hpp"
#include "platform/program.hpp"
#include "platform/screen.hpp"

namespace gallery {

Palette map_palette(int grey_level)
{
    return {canvas::map_colour(255, 255, 255), canvas::map_colour(0, 0, 0),
            canvas::map_colour(grey_level, grey_level, grey_level)};
}

void draw_necklace(const NecklaceStyle& style, int cx, int cy, std::span<const int> letters, int n)
{
    assert(n >= 1 && static_cast<int>(letters.size()) >= n);
    const int r = style.ring_radius;
    canvas::draw_circle(cx, cy, r, style.ring_colour);
    float running_angle = 0.0F; // ANGLE_ACCUMULATED keeps its sum in single precision
    for (int k = 0; k < n; ++k) {
        double angle = 0.0;
        if (style.angle_rule == AngleRule::ANGLE_COMPUTED) {
            angle = (k * TWO_PI) / n;
        } else {
            angle = static_cast<double>(running_angle);
            running_angle = static_cast<float>(static_cast<double>(running_angle) + TWO_PI / n);
        }
        // y grows downward, so counter-clockwise on the screen subtracts the
        // sine. The centre is held as a double before it is truncated toward
        // zero: where arithmetic is wider than a double (x87), the build keeps
        // such a value in memory, so it is the same double as everywhere else.
        const double x = cx + r * std::cos(angle);
        const double y = cy - r * std::sin(angle);
        const int bx = static_cast<int>(x);
        const int by = static_cast<int>(y);
        const int letter = letters[k];
        canvas::fill_disc(bx, by, style.bead_radius[letter], style.bead_colour[letter]);
    }
    platform::tell_drawn_word(letters, n);
}

GalleryCursor at_start(GalleryCursor cursor)
{
    cursor.x = cursor.start_x;
    cursor.y = cursor.start_y;
    return cursor;
}

void advance_cursor(GalleryCursor& cursor)
{
    if (cursor.flip_each) {
        canvas::flip_canvas();
    }
    const int nx = cursor.x + cursor.step;
    if (nx > cursor.wrap_limit) {
        cursor.x = cursor.wrap_x;
        cursor.y = cursor.y + cursor.step;
    } else {
        cursor.x = nx;
    }
    if (cursor.page_limit && cursor.y > *cursor.page_limit) {
        // The full page is shown exactly once before the wait.
        if (!cursor.flip_each) {
            canvas::flip_canvas();
        }
        canvas::wait_key_or_quit();
        canvas::clear_canvas(cursor.page_colour);
        cursor.x = cursor.page_x;
        cursor.y = cursor.page_y;
    }
}

int run_gallery(const char* program, const char* title, void (*draw)())
{
    if (!canvas::canvas_open(program, title)) {
        std::fprintf(stderr, "%s: cannot open the window: %s\n", program, canvas::canvas_error());
        return platform::end_program(1);
    }
    draw();
    canvas::canvas_close();
    if (canvas::canvas_wait_failed()) {
        std::fprintf(stderr, "%s: %s\n", program, canvas::canvas_error());
        return platform::end_program(1);
    }
    return platform::end_program(0);
}

const char* title_in_users_language(const char* english, const char* french)
{
    const char* locale = nullptr;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        locale = locale == nullptr && value != nullptr && *value != '\0' ? value : locale;
    }
    if (locale == nullptr || std::strcmp(locale, "C") == 0 || std::strncmp(locale, "C.", 2) == 0 ||
        std::strcmp(locale, "POSIX") == 0) {
        return english;
    }
    const char* language = std::getenv("LANGUAGE");
    std::array<char, 512> languages{};
    std::snprintf(languages.data(), languages.size(), "%s:%s", language != nullptr ? language : "", locale);
    // A language is its first two letters, then the end or a territory, a
    // code set or a modifier: "fr", "fr_CA", "fr_FR.UTF-8", "fr@euro".
    for (const char* entry = languages.data(); *entry != '\0';) {
        const std::size_t length = std::strcspn(entry, ":");
        const bool two_letters = length == 2 || (length > 2 && std::strchr("_.@", entry[2]) != nullptr);
        if (two_letters && std::strncmp(entry, "fr", 2) == 0) {
            return french;
        }
        if (two_letters && std::strncmp(entry, "en", 2) == 0) {
            return english;
        }
        entry += length + (entry[length] == ':' ? 1 : 0);
    }
    return english;
}

} // namespace gallery
