// Installing the suite into a prefix, and the Debian package of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "support/process.hpp"

using namespace test_support;

namespace {

// A fresh empty folder under the build's test folder.
std::string fresh_folder(const std::string& name)
{
    std::string folder = std::string(OUTPUT_DIR) + "/" + name;
    EXPECT_EQ(run_program({"rm", "-rf", folder}, Input::END_OF_FILE, Output::NONE).exit.status, 0);
    EXPECT_EQ(run_program({"mkdir", "-p", folder}, Input::END_OF_FILE, Output::NONE).exit.status, 0);
    return folder;
}

const char* const PROGRAMS[] = {"count_necklaces",   "list_lyndon",    "count_anagrams",  "count_lyndon",
                                "gallery_necklaces", "gallery_lyndon", "gallery_balanced"};

} // namespace

TEST(install_test, installs_the_programs_and_the_readme_into_a_prefix)
{
    const std::string prefix = fresh_folder("install_prefix");
    const ProgramRun install = run_program({CMAKE_COMMAND, "--install", BUILD_DIR, "--prefix", prefix},
                                           Input::END_OF_FILE, Output::PIPE);
    ASSERT_EQ(install.exit.status, 0) << install.out << install.err;
    for (const char* program : PROGRAMS) {
        EXPECT_EQ(access((prefix + "/bin/" + program).c_str(), X_OK), 0) << program;
    }
    EXPECT_EQ(access((prefix + "/share/doc/necklaces/README.md").c_str(), R_OK), 0);

    const ProgramRun installed =
        run_program({prefix + "/bin/count_anagrams"}, Input::END_OF_FILE, Output::PIPE);
    EXPECT_EQ(installed.exit.status, 0);
    EXPECT_EQ(installed.out, read_file(std::string(GOLDEN_DIR) + "/count_anagrams.txt"));
}

TEST(package_test, the_debian_package_holds_the_seven_programs)
{
    const std::string folder = fresh_folder("package");
    const ProgramRun cpack = run_program(
        {CPACK_COMMAND, "-G", "DEB", "--config", std::string(BUILD_DIR) + "/CPackConfig.cmake", "-B", folder},
        Input::END_OF_FILE, Output::PIPE, {}, std::chrono::minutes(5));
    ASSERT_EQ(cpack.exit.status, 0) << cpack.out << cpack.err;
    const std::string package = folder + "/necklaces_" + PROJECT_VERSION + "_amd64.deb";

    const ProgramRun contents =
        run_program({"dpkg-deb", "--contents", package}, Input::END_OF_FILE, Output::PIPE);
    ASSERT_EQ(contents.exit.status, 0) << contents.err;
    for (const char* program : PROGRAMS) {
        EXPECT_NE(contents.out.find(std::string(" ./usr/bin/") + program + "\n"), std::string::npos)
            << program << " is not in /usr/bin:\n"
            << contents.out;
    }

    const ProgramRun info = run_program({"dpkg-deb", "--info", package}, Input::END_OF_FILE, Output::PIPE);
    EXPECT_NE(info.out.find("Package: necklaces\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find(std::string("Version: ") + PROJECT_VERSION + "\n"), std::string::npos)
        << info.out;
    EXPECT_NE(info.out.find("libsdl1.2debian | libsdl1.2-compat"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Description: Binary necklaces"), std::string::npos) << info.out;
}
