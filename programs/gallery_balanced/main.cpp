/*
 * Starts the gallery through run, whose result becomes the exit status.
 */
#include "programs/gallery_balanced/gallery_balanced.hpp"

int main()
{
    return gallery_balanced::run();
}
