#include "platform/window_native.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "platform/window_icon.hpp"

namespace platform {

// The window's class on X11 and its app id on Wayland are the id of the
// program's desktop entry, which is how a dock finds the menu entry, and its
// icon, of a running window. Both SDLs read the class from the environment,
// SDL2 and SDL3 under sdl12-compat the app id, each SDL from the variables it
// knows: a name the user gave one of them is kept, and the others still name
// the window, so that an SDL that does not know the user's names it after
// the entry rather than the binary.
void name_the_window(const char* program)
{
    std::array<char, 256> id{};
    std::snprintf(id.data(), id.size(), "%s.%s", NECKLACES_APP_ID, program);
    for (const char* name : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS", "SDL_APP_ID"}) {
        setenv(name, id.data(), 0);
    }
}

// The suite's icon, for a task bar that does not find the window's menu
// entry; opaque where its alpha is at least half, as the mask that the
// classic SDL takes says.
void give_the_window_its_icon()
{
    static std::array<std::uint32_t, WINDOW_ICON.size()> pixels = WINDOW_ICON;
    std::array<Uint8, WINDOW_ICON.size() / 8> mask{};
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] >> 24U >= 0x80U) {
            mask[i / 8] |= static_cast<Uint8>(0x80U >> (i % 8));
        }
    }
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceFrom(pixels.data(), WINDOW_ICON_SIZE, WINDOW_ICON_SIZE, 32, WINDOW_ICON_SIZE * 4,
                                 0x00ff0000U, 0x0000ff00U, 0x000000ffU, 0xff000000U);
    if (icon != nullptr) {
        SDL_WM_SetIcon(icon, mask.data());
        SDL_FreeSurface(icon);
    }
}

} // namespace platform
