// Prints the version of the SDL 1.2 library loaded at run time, so that the
// build can tell the classic SDL 1.2 from sdl12-compat, whose headers still
// say 1.2.15 while the library numbers itself 1.2.50 and on.
#include <SDL.h>
#include <cstdio>

int main()
{
    const SDL_version* version = SDL_Linked_Version();
    std::printf("%d.%d.%d", version->major, version->minor, version->patch);
    return 0;
}
