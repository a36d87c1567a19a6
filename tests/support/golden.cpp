/*
 * Joins GOLDEN_DIR, a bare name and an extension into a golden file's path, so callers pass the
 * name without either.
 */
#include "golden.hpp"

#include "text.hpp"

namespace test_support {

std::string golden_text_path(const std::string& name)
{
    return std::string(GOLDEN_DIR) + "/" + name + ".txt";
}

std::string golden_text(const std::string& name)
{
    return read_file(golden_text_path(name));
}

std::string golden_picture_path(const std::string& name)
{
    return std::string(GOLDEN_DIR) + "/" + name + ".png";
}

} // namespace test_support
