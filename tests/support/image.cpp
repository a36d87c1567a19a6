#include "image.hpp"

#include "golden.hpp"
#include "sdl_implementation.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace test_support {

std::string mismatch_path(const std::string& name, const std::string& kind)
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string run = test != nullptr ? expected_sdl() + "." + test->name() + "." : "";
    return std::string(OUTPUT_DIR) + "/" + run + name + "." + kind + ".png";
}

std::string compare_images(const Image& actual, const Image& expected, const std::string& name)
{
    std::ostringstream report;
    if (actual.width != expected.width || actual.height != expected.height) {
        report << name << ": the picture is " << actual.width << "x" << actual.height << ", expected "
               << expected.width << "x" << expected.height;
    } else {
        Image diff = expected;
        int differing = 0;
        for (int y = 0; y < actual.height; ++y) {
            for (int x = 0; x < actual.width; ++x) {
                const std::uint32_t a = actual.at(x, y);
                const std::uint32_t e = expected.at(x, y);
                std::uint32_t& d = diff.rgb[static_cast<std::size_t>(y) * diff.width + x];
                if (a == e) {
                    // Faded toward white, so that the differences stand out.
                    d = ((e >> 2) & 0x3f3f3f) + 0xc0c0c0;
                    continue;
                }
                if (differing++ == 0) {
                    report << name << ": first differing pixel at (" << x << ", " << y << "): actual 0x"
                           << std::hex << a << ", expected 0x" << e << std::dec;
                }
                d = 0xff0000;
            }
        }
        if (differing == 0) {
            return "";
        }
        const std::string diff_path = mismatch_path(name, "diff");
        write_png(diff_path, diff);
        report << "; " << differing << " pixels differ; diff picture in " << diff_path;
    }
    if (actual.width == 0) {
        return report.str(); // there is no actual picture to leave behind
    }
    const std::string actual_path = mismatch_path(name, "actual");
    write_png(actual_path, actual);
    report << "; actual picture in " << actual_path;
    return report.str();
}

std::string compare_with_golden(const Image& actual, const std::string& name)
{
    const std::string path = golden_picture_path(name);
    std::string report;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        std::fclose(file);
        report = compare_images(actual, read_png(path), name);
    } else {
        report = "no golden picture " + path + "; " + compare_images(actual, Image{}, name);
    }
    // `make update-golden`: a deliberate change of picture rewrites the
    // golden one, to be reviewed by eye before it is committed.
    const char* update = std::getenv("NECKLACES_UPDATE_GOLDEN");
    // Returning an empty report lets the updating run pass. An equal picture has an empty report
    // already, so its golden file is not rewritten.
    if (!report.empty() && update != nullptr && std::string(update) == "1") {
        write_png(path, actual);
        std::printf("updated %s (was: %s)\n", path.c_str(), report.c_str());
        return "";
    }
    return report;
}

std::string wait_for_golden(const std::function<Image(std::string* failure)>& take, const std::string& golden,
                            const std::string& name, std::chrono::milliseconds timeout)
{
    const Image expected = read_png(golden_picture_path(golden));
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + timeout;
    // A drawing in progress changes from one picture to the next; one that
    // stays the same this long is finished, and a finished wrong picture is
    // a fault to name now rather than at the deadline.
    const auto settled = timeout / 10;
    Image last;
    auto last_changed = start;
    while (true) {
        std::string failure;
        const Image shown = take(&failure);
        if (shown.rgb == expected.rgb && shown.width == expected.width) {
            return "";
        }
        const auto now = std::chrono::steady_clock::now();
        if (shown.width == 0 || shown.rgb != last.rgb || shown.width != last.width) {
            last = shown;
            last_changed = now;
        }
        // (A window of one colour is not drawn yet, however long it stays.)
        const bool drawn = std::any_of(shown.rgb.begin(), shown.rgb.end(),
                                       [&](std::uint32_t pixel) { return pixel != shown.rgb.front(); });
        const bool finished_and_wrong = drawn && now - last_changed >= settled;
        if (finished_and_wrong || now > deadline) {
            return failure.append(compare_images(shown, expected, name));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

} // namespace test_support
