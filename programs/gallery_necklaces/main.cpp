/*
 * Runs the gallery once and returns its status to the system.
 */
#include "programs/gallery_necklaces/gallery_necklaces.hpp"

int main()
{
    return gallery_necklaces::run();
}
