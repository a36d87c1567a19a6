// xwd_to_png OUTPUT.png: turns the X window dump on standard input (as `xwd`
// writes it) into a PNG file; `make run` saves the galleries' screens with it.
#include <cstdio>
#include <exception>
#include <iostream>
#include <iterator>
#include <string>

#include "tools/pictures.hpp"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: xwd_to_png OUTPUT.png < DUMP\n");
        return 2;
    }
    try {
        const std::string dump{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
        pictures::write_png(argv[1], pictures::read_xwd(dump));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "xwd_to_png: %s\n", error.what());
        return 1;
    }
    return 0;
}
