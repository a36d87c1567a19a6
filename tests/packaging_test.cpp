// Installing the suite into a prefix, and the Debian package of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "support/golden.hpp"
#include "support/parts.hpp"
#include "support/process.hpp"
#include "support/programs.hpp"
#include "support/text.hpp"

using namespace test_support;

namespace {

// Every test here needs the tools of Debian packaging.
class PackagingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        check_parts({{"dpkg-deb", "dpkg"},
                     {"dpkg-shlibdeps", "dpkg-dev"},
                     {"lintian", "lintian"},
                     {"mandoc", "mandoc"},
                     {"file", "file"},
                     {"hardening-check", "devscripts"},
                     {"git", "git"}});
    }
};
using install_test = PackagingTest;
using manual_test = PackagingTest;
using package_test = PackagingTest;

// A fresh empty folder under the build's test folder.
std::string fresh_folder(const std::string& name)
{
    std::string folder = std::string(OUTPUT_DIR) + "/" + name;
    EXPECT_EQ(run_program({"rm", "-rf", folder}, Input::END_OF_FILE, Output::NONE).exit.status, 0);
    EXPECT_EQ(run_program({"mkdir", "-p", folder}, Input::END_OF_FILE, Output::NONE).exit.status, 0);
    return folder;
}

// The Debian architecture that the build is for, as package names carry it.
std::string architecture()
{
    const ProgramRun run = run_program({"dpkg", "--print-architecture"}, Input::END_OF_FILE, Output::PIPE);
    return run.out.substr(0, run.out.find('\n'));
}

std::vector<std::string> all_programs()
{
    std::vector<std::string> names = console_programs();
    names.insert(names.end(), galleries().begin(), galleries().end());
    return names;
}

// A page as the terminal shows it, without the overstrikes of bold and
// underlined letters.
std::string plain_text(const std::string& rendered)
{
    std::string text;
    for (const char c : rendered) {
        if (c == '\b') {
            text.pop_back();
        } else {
            text += c;
        }
    }
    return text;
}

} // namespace

TEST_F(install_test, installs_the_programs_and_the_readme_into_a_prefix)
{
    const std::string prefix = fresh_folder("install_prefix");
    const ProgramRun install = run_program({CMAKE_COMMAND, "--install", BUILD_DIR, "--prefix", prefix},
                                           Input::END_OF_FILE, Output::PIPE);
    ASSERT_EQ(install.exit.status, 0) << install.out << install.err;
    const auto installed_as = [&](const std::string& path, int mode) {
        return access(std::string(prefix).append(path).c_str(), mode) == 0;
    };
    for (const std::string& program : all_programs()) {
        EXPECT_TRUE(installed_as("/bin/" + program, X_OK)) << program;
        EXPECT_TRUE(installed_as("/share/man/man1/" + program + ".1.gz", R_OK)) << program;
    }
    EXPECT_TRUE(installed_as("/share/doc/necklaces/README.md", R_OK));
    EXPECT_TRUE(installed_as("/share/doc/necklaces/copyright", R_OK));

    const ProgramRun installed =
        run_program({prefix + "/bin/count_anagrams"}, Input::END_OF_FILE, Output::PIPE);
    EXPECT_EQ(installed.exit.status, 0);
    EXPECT_EQ(installed.out, golden_text("count_anagrams"));
}

TEST_F(manual_test, every_page_is_lint_free_and_renders_naming_its_program)
{
    for (const std::string& program : all_programs()) {
        SCOPED_TRACE(program);
        const std::string page = std::string(SOURCE_DIR) + "/man/" + program + ".1";
        const ProgramRun lint =
            run_program({"mandoc", "-T", "lint", "-W", "warning", page}, Input::END_OF_FILE, Output::PIPE);
        EXPECT_EQ(lint.exit.describe(), "exited with status 0") << lint.out << lint.err;
        EXPECT_EQ(lint.out + lint.err, "");
        const ProgramRun shown =
            run_program({"mandoc", "-T", "ascii", page}, Input::END_OF_FILE, Output::PIPE);
        EXPECT_EQ(shown.exit.status, 0) << shown.err;
        const std::string text = plain_text(shown.out);
        EXPECT_NE(text.find("NAME\n     " + program + " - "), std::string::npos) << text;
        const std::string see_also = text.substr(text.find("SEE ALSO"));
        for (const std::string& other : all_programs()) {
            EXPECT_TRUE(other == program || see_also.find(other) != std::string::npos)
                << "SEE ALSO lacks " << other;
        }
    }
}

TEST_F(package_test, the_debian_package_holds_the_seven_programs)
{
    const std::string folder = fresh_folder("package");
    const ProgramRun cpack = run_program(
        {CPACK_COMMAND, "-G", "DEB", "--config", std::string(BUILD_DIR) + "/CPackConfig.cmake", "-B", folder},
        Input::END_OF_FILE, Output::PIPE, {}, std::chrono::minutes(5));
    ASSERT_EQ(cpack.exit.status, 0) << cpack.out << cpack.err;
    const std::string package = folder + "/necklaces_" + PROJECT_VERSION + "_" + architecture() + ".deb";

    const ProgramRun contents =
        run_program({"dpkg-deb", "--contents", package}, Input::END_OF_FILE, Output::PIPE);
    ASSERT_EQ(contents.exit.status, 0) << contents.err;
    for (const std::string& program : all_programs()) {
        EXPECT_NE(contents.out.find(std::string(" ./usr/bin/") + program + "\n"), std::string::npos)
            << program << " is not in /usr/bin:\n"
            << contents.out;
    }

    const ProgramRun info = run_program({"dpkg-deb", "--info", package}, Input::END_OF_FILE, Output::PIPE);
    EXPECT_NE(info.out.find("Package: necklaces\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find(std::string("Version: ") + PROJECT_VERSION + "\n"), std::string::npos)
        << info.out;
    // dpkg-shlibdeps finds the dependencies, with the alternative for a system
    // whose SDL 1.2 runtime is sdl12-compat's own package.
    EXPECT_NE(info.out.find("libsdl1.2debian (>= 1.2.15) | libsdl1.2-compat (>= 1.2.68)"), std::string::npos)
        << info.out;
    EXPECT_EQ(info.out.find("libstdc++"), std::string::npos) << "the programs do not link it:\n" << info.out;
    for (const std::string& program : all_programs()) {
        EXPECT_NE(contents.out.find(" ./usr/share/man/man1/" + program + ".1.gz\n"), std::string::npos)
            << program;
    }

    // lintian's default profile, with every error and warning (not its
    // information and pedantic tags) a failure.
    const ProgramRun lintian = run_program({"lintian", "--fail-on", "error,warning", package},
                                           Input::END_OF_FILE, Output::PIPE, {}, std::chrono::minutes(5));
    EXPECT_EQ(lintian.exit.describe(), "exited with status 0") << lintian.out << lintian.err;
    EXPECT_EQ(lintian.out, "");
}

// What `make package` builds, from two clones of the last commit at paths of
// different lengths, one after the other, with other umasks, time zones and
// languages: the same .deb, byte for byte, whose programs have Debian's
// hardening.
TEST_F(package_test, make_package_gives_the_same_hardened_package_from_two_clones)
{
    if (access((std::string(SOURCE_DIR) + "/.git").c_str(), F_OK) != 0) {
        GTEST_SKIP() << "the sources are not a git checkout, so there is no commit to clone";
    }
    const std::string work = fresh_folder("reproducible");
    const std::string script = R"(set -e
        cd "$1"
        git clone -q "$0" one
        git clone -q "$0" the-other-clone-at-a-longer-path
        (umask 022 && TZ=UTC LANG=C.UTF-8 sh one/scripts/package.sh one/build)
        (umask 002 && TZ=Pacific/Chatham LANG=fr_FR.UTF-8 sh the-other-clone-at-a-longer-path/scripts/package.sh \
            the-other-clone-at-a-longer-path/build)
        cmp one/build/necklaces_*.deb the-other-clone-at-a-longer-path/build/necklaces_*.deb
        dpkg-deb -x one/build/necklaces_*.deb unpacked)";
    const ProgramRun built = run_program({"sh", "-c", script, SOURCE_DIR, work}, Input::END_OF_FILE,
                                         Output::PIPE, {"SOURCE_DATE_EPOCH"}, std::chrono::minutes(10));
    ASSERT_EQ(built.exit.describe(), "exited with status 0") << built.out << built.err;

    // The programs whose stack holds no array, where the stack protector has
    // nothing to guard; every other program has it.
    const std::vector<std::string> no_array_on_the_stack{"count_necklaces", "list_lyndon"};
    std::vector<std::string> programs = console_programs();
    programs.insert(programs.end(), galleries().begin(), galleries().end());
    for (const std::string& program : programs) {
        SCOPED_TRACE(program);
        const ProgramRun check = run_program({"hardening-check", work + "/unpacked/usr/bin/" + program},
                                             Input::END_OF_FILE, Output::PIPE);
        for (const char* feature : {"Position Independent Executable: yes", "Fortify Source functions: yes",
                                    "Read-only relocations: yes", "Immediate binding: yes"}) {
            EXPECT_NE(check.out.find(feature), std::string::npos) << check.out;
        }
        if (std::find(no_array_on_the_stack.begin(), no_array_on_the_stack.end(), program) ==
            no_array_on_the_stack.end()) {
            EXPECT_NE(check.out.find("Stack protected: yes"), std::string::npos) << check.out;
        }
    }
    const std::string commands = read_file(work + "/one/build/package/compile_commands.json");
    EXPECT_NE(commands.find("-fstack-protector-strong"), std::string::npos);
    if (architecture() == "amd64" || architecture() == "i386") {
        EXPECT_NE(commands.find("-fcf-protection"), std::string::npos);
    }
}
