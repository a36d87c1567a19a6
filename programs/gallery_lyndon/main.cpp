/*
 * Hands over to run and gives its status to the system.
 */
#include "programs/gallery_lyndon/gallery_lyndon.hpp"

int main()
{
    return gallery_lyndon::run();
}
