// Installing the suite into a prefix, and the Debian package of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "support/golden.hpp"
#include "support/parts.hpp"
#include "support/process.hpp"
#include "support/programs.hpp"
#include "support/text.hpp"
#include "support/virtual_display.hpp"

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
using packaging_test = PackagingTest;

// A fresh empty folder under the build's test folder.
std::string fresh_folder(const std::string& name)
{
    std::string folder = std::string(OUTPUT_DIR) + "/" + name;
    EXPECT_EQ(run_program({"rm", "-rf", folder}, Input::END_OF_FILE, Output::NONE).exit.status, 0);
    EXPECT_EQ(run_program({"mkdir", "-p", folder}, Input::END_OF_FILE, Output::NONE).exit.status, 0);
    return folder;
}

// Installs the build into prefix with `cmake --install`, staged under
// destination (DESTDIR) where one is given; empty when that worked,
// otherwise what it said.
std::string install_into(const std::string& prefix, const std::string& destination = "")
{
    // Under a umask that would leave new folders to their owner alone.
    const ProgramRun install =
        run_program({"sh", "-c", "umask 077 && DESTDIR=\"$3\" exec \"$0\" --install \"$1\" --prefix \"$2\"",
                     CMAKE_COMMAND, BUILD_DIR, prefix, destination},
                    Input::END_OF_FILE, Output::PIPE);
    return install.exit.status == 0 ? "" : install.exit.describe() + ": " + install.out + install.err;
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

// The suite's desktop files, as installed under the prefix: an entry a
// gallery, the icon and the AppStream metadata, all named after its id.
std::string desktop_entry(const std::string& gallery)
{
    return std::string("share/applications/") + APP_ID + "." + gallery + ".desktop";
}
std::vector<std::string> installed_desktop_files()
{
    std::vector<std::string> files{std::string("share/icons/hicolor/scalable/apps/") + APP_ID + ".svg",
                                   std::string("share/metainfo/") + APP_ID + ".metainfo.xml"};
    for (const std::string& gallery : galleries()) {
        files.push_back(desktop_entry(gallery));
    }
    return files;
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

// What an installed documentation folder lacks: every picture and link of
// its README is a file there or the homepage, and the developers' documents
// are not there. Empty when nothing is amiss.
std::string users_documentation_faults(const std::string& doc)
{
    std::string faults;
    const std::string readme = read_file(doc + "/README.md");
    for (std::size_t at = readme.find("]("); at != std::string::npos; at = readme.find("](", at + 2)) {
        const std::size_t start = at + 2;
        const std::string target = readme.substr(start, readme.find(')', start) - start);
        if (target != HOMEPAGE && access((doc + "/").append(target).c_str(), R_OK) != 0) {
            faults += "the README's " + target + " leads nowhere; ";
        }
    }
    for (const char* developers :
         {"docs/building.md", "docs/testing.md", "docs/performance.md", "CONTRIBUTING.md"}) {
        if (access((doc + "/" + developers).c_str(), F_OK) == 0) {
            faults += std::string(developers) + " is installed; ";
        }
    }
    return faults;
}

} // namespace

TEST_F(packaging_test, installs_the_programs_and_the_readme_into_a_prefix)
{
    const std::string prefix = fresh_folder("install_prefix");
    ASSERT_EQ(install_into(prefix), "");
    const auto installed_as = [&](const std::string& path, int mode) {
        return access(std::string(prefix).append(path).c_str(), mode) == 0;
    };
    for (const std::string& program : all_programs()) {
        EXPECT_TRUE(installed_as("/bin/" + program, X_OK)) << program;
        EXPECT_TRUE(installed_as("/share/man/man1/" + program + ".1", R_OK)) << program << ": a plain page";
    }
    for (const std::string& file : installed_desktop_files()) {
        EXPECT_TRUE(installed_as("/" + file, R_OK)) << file;
    }
    EXPECT_TRUE(installed_as("/share/doc/necklaces/README.md", R_OK));
    EXPECT_TRUE(installed_as("/share/doc/necklaces/NEWS.md", R_OK));
    EXPECT_TRUE(installed_as("/share/doc/necklaces/LICENSE", R_OK));
    EXPECT_TRUE(installed_as("/share/doc/necklaces/docs/known-limits.md", R_OK));
    EXPECT_EQ(users_documentation_faults(prefix + "/share/doc/necklaces"), "");
    EXPECT_FALSE(installed_as("/share/doc/necklaces/copyright", F_OK)) << "the Debian package's own";
    EXPECT_FALSE(installed_as("/share/doc/necklaces/changelog.gz", F_OK)) << "the Debian package's own";
    const ProgramRun private_folders =
        run_program({"find", prefix, "-type", "d", "!", "-perm", "0755"}, Input::END_OF_FILE, Output::PIPE);
    EXPECT_EQ(private_folders.out, "") << "folders not 0755 under umask 077";

    const ProgramRun installed =
        run_program({prefix + "/bin/count_anagrams"}, Input::END_OF_FILE, Output::PIPE);
    EXPECT_EQ(installed.exit.describe(), "exited with status 0");
    EXPECT_EQ(installed.out, golden_text("count_anagrams"));
}

TEST_F(packaging_test, every_page_is_lint_free_and_renders_naming_its_program)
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
        EXPECT_EQ(shown.exit.describe(), "exited with status 0") << shown.err;
        const std::string text = plain_text(shown.out);
        EXPECT_NE(text.find("NAME\n     " + program + " - "), std::string::npos) << text;
        const std::string see_also = text.substr(text.find("SEE ALSO"));
        for (const std::string& other : all_programs()) {
            EXPECT_TRUE(other == program || see_also.find(other) != std::string::npos)
                << "SEE ALSO lacks " << other;
        }
    }
}

TEST_F(packaging_test, the_debian_package_holds_every_program)
{
    const std::string folder = fresh_folder("package");
    const ProgramRun cpack = run_program(
        {CPACK_COMMAND, "-G", "DEB", "--config", std::string(BUILD_DIR) + "/CPackConfig.cmake", "-B", folder},
        Input::END_OF_FILE, Output::PIPE, {}, std::chrono::minutes(5));
    ASSERT_EQ(cpack.exit.status, 0) << cpack.out << cpack.err;
    const std::string package = folder + "/necklaces_" + NECKLACES_VERSION + "_" + architecture() + ".deb";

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
    EXPECT_NE(info.out.find(std::string("Homepage: ") + HOMEPAGE + "\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find(std::string("Version: ") + NECKLACES_VERSION + "\n"), std::string::npos)
        << info.out;
    // dpkg-shlibdeps finds the dependencies, with the alternative for a system
    // whose SDL 1.2 runtime is sdl12-compat's own package.
    EXPECT_NE(info.out.find("libsdl1.2debian (>= 1.2.15) | libsdl1.2-compat (>= 1.2.68)"), std::string::npos)
        << info.out;
    // Nothing else but the C and C++ runtimes (which clang's builds need
    // and GCC's do not): not the libraries of the build, nor of the tests.
    std::string depends = info.out.substr(info.out.find(" Depends: ") + 10);
    depends = depends.substr(0, depends.find('\n'));
    for (std::size_t start = 0; start < depends.size();) {
        const std::size_t comma = std::min(depends.find(", ", start), depends.size());
        const std::string dependency = depends.substr(start, comma - start);
        start = comma + 2;
        EXPECT_TRUE(dependency.rfind("libsdl1.2debian ", 0) == 0 || dependency.rfind("libc6 ", 0) == 0 ||
                    dependency.rfind("libgcc-s1 ", 0) == 0 || dependency.rfind("libstdc++6 ", 0) == 0)
            << dependency << " in " << info.out;
    }
    // The pages compressed and the Debian copyright and changelog, as Debian
    // has them; the licence is in the copyright.
    for (const std::string& program : all_programs()) {
        EXPECT_NE(contents.out.find(" ./usr/share/man/man1/" + program + ".1.gz\n"), std::string::npos)
            << program;
    }
    for (const char* file : {"copyright", "changelog.gz", "README.md", "NEWS.md"}) {
        EXPECT_NE(contents.out.find(std::string(" ./usr/share/doc/necklaces/") + file + "\n"),
                  std::string::npos)
            << file;
    }
    EXPECT_EQ(contents.out.find("/LICENSE"), std::string::npos);
    ASSERT_EQ(run_program({"dpkg-deb", "-x", package, folder + "/unpacked"}, Input::END_OF_FILE, Output::NONE)
                  .exit.status,
              0);
    EXPECT_EQ(users_documentation_faults(folder + "/unpacked/usr/share/doc/necklaces"), "");
    for (const std::string& file : installed_desktop_files()) {
        EXPECT_NE(contents.out.find(" ./usr/" + file + "\n"), std::string::npos) << file;
    }

    // lintian's default profile, with every error and warning a failure
    // (this build is not hardened as make package's is, which passes every
    // tag, below). lintian leaves files of its own in TMPDIR, so it has a
    // folder there of its own, removed after it (not the test's folder, whose
    // path may hold letters that lintian's own paths cannot).
    const ProgramRun lintian = run_program({"sh", "-c", R"(folder=$(mktemp -d) || exit 1
                                    TMPDIR=$folder lintian --fail-on error,warning "$0"
                                    status=$?
                                    rm -rf "$folder"
                                    exit $status)",
                                            package},
                                           Input::END_OF_FILE, Output::PIPE, {}, std::chrono::minutes(5));
    EXPECT_EQ(lintian.exit.describe(), "exited with status 0") << lintian.out << lintian.err;
    EXPECT_EQ(lintian.out, "");
}

// What `make package` builds from a clone of the last commit, and from the
// release tarball that `make dist` makes of it (the same bytes twice),
// unpacked at a path of another length inside an unrelated git work tree
// (whose history is not the sources') with its files group-writable, as
// another umask leaves them, and built with another umask, time zone and
// language: the same .deb, byte for byte, clean of every lintian tag, naming
// the maintainer given, whose changelog opens with the package's version and
// whose programs have Debian's hardening. The date that stands for the
// build's is the commit's, in the clone, in the other work tree and outside
// any.
TEST_F(packaging_test, make_package_gives_the_same_hardened_package_from_a_clone_and_from_the_release)
{
    if (access((std::string(SOURCE_DIR) + "/.git").c_str(), F_OK) != 0) {
        GTEST_SKIP() << "the sources are not a git checkout, so there is no commit to clone";
    }
    const std::string work = fresh_folder("reproducible");
    // What is built is the last commit, which the script names first.
    const std::string script = R"script(set -e
        git -C "$0" log -1 --format='built from commit %h, %s'
        cd "$1"
        git clone -q "$0" one
        sh one/scripts/dist.sh dist >/dev/null
        sh one/scripts/dist.sh dist-again >/dev/null
        cmp dist/necklaces-*.tar.gz dist-again/necklaces-*.tar.gz
        mkdir released-in-another-work-tree
        git -C released-in-another-work-tree init -q
        : >released-in-another-work-tree/other
        git -C released-in-another-work-tree add other
        GIT_COMMITTER_DATE=2001-02-03T04:05:06Z git -C released-in-another-work-tree -c user.name=o \
            -c user.email=o@example.org commit -qm other --date=2001-02-03T04:05:06Z
        tar -C released-in-another-work-tree -xzf dist/necklaces-*.tar.gz
        chmod -R g+w released-in-another-work-tree/necklaces-*
        release=$(echo released-in-another-work-tree/necklaces-*)
        commit_time=$(git -C one log -1 --format=%ct)
        inside=$(sh "$release/scripts/source_date.sh" "$release")
        outside=$(GIT_CEILING_DIRECTORIES="$PWD/released-in-another-work-tree" sh "$release/scripts/source_date.sh" "$release")
        [ "$inside $outside" = "$commit_time $commit_time" ] ||
            { echo "the release's date: $inside inside another work tree, $outside outside git, not $commit_time"; exit 1; }
        export NECKLACES_MAINTAINER="A Maintainer <maintainer@example.org>"
        (umask 022 && TZ=UTC LANG=C.UTF-8 sh one/scripts/package.sh one/build)
        (umask 002 && TZ=Pacific/Chatham LANG=fr_FR.UTF-8 sh "$release/scripts/package.sh" "$release/build")
        cmp one/build/necklaces_*.deb "$release"/build/necklaces_*.deb
        lintian_files=$(mktemp -d)
        trap 'rm -rf "$lintian_files"' EXIT
        TMPDIR=$lintian_files lintian -I --pedantic --fail-on error,warning,info,pedantic "$release"/build/necklaces_*.deb
        dpkg-deb --field one/build/necklaces_*.deb Maintainer
        dpkg-deb -x one/build/necklaces_*.deb unpacked
        zcat unpacked/usr/share/doc/necklaces/changelog.gz | head -n 1
        # Whether this compiler and C library fortify printf with Debian's
        # flags (as __printf_chk, or __vprintf_chk under clang 19): glibc 2.36
        # gives clang 14 none.
        printf '#include <cstdio>\nint main(int argc, char**) { std::printf("%%d\\n", argc); }\n' >probe.cpp
        eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
        ${CXX:-c++} $CPPFLAGS $CXXFLAGS $LDFLAGS probe.cpp -o probe
        if nm -D probe | grep -v __stack_chk | grep -q '_chk@'; then echo "fortified: yes"; fi)script";
    const ProgramRun built = run_program({"sh", "-c", script, SOURCE_DIR, work}, Input::END_OF_FILE,
                                         Output::PIPE, {"SOURCE_DATE_EPOCH"}, std::chrono::minutes(10));
    ASSERT_EQ(built.exit.describe(), "exited with status 0") << built.out << built.err;
    EXPECT_NE(built.out.find("A Maintainer <maintainer@example.org>\n"), std::string::npos)
        << "the maintainer given to make package: " << built.out;
    EXPECT_NE(built.out.find(std::string("\nnecklaces (") + NECKLACES_VERSION + ") unstable; "),
              std::string::npos)
        << "the changelog's newest entry: " << built.out;

    // Every program has the stack protector but those with nothing to guard.
    const std::vector<std::string>& no_array_on_the_stack = programs_without_stack_arrays();
    const std::string unpacked = work + "/unpacked/usr/bin/";
    std::vector<std::string> features{"Position Independent Executable: yes", "Read-only relocations: yes",
                                      "Immediate binding: yes"};
    if (built.out.find("fortified: yes\n") != std::string::npos) {
        features.emplace_back("Fortify Source functions: yes");
    } else {
        std::printf(
            "Fortified functions are not asked of the programs: this compiler and C library give none "
            "with Debian's flags\n");
    }
    for (const std::string& program : all_programs()) {
        SCOPED_TRACE(program);
        if (access((unpacked + program).c_str(), F_OK) != 0) {
            ADD_FAILURE() << program << " is not in the package built from the last commit; uncommitted work "
                          << "is not in it: " << built.out;
            continue;
        }
        const ProgramRun check =
            run_program({"hardening-check", unpacked + program}, Input::END_OF_FILE, Output::PIPE);
        for (const std::string& feature : features) {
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

namespace {

// The desktop's side needs more: the validators of the desktop entries and
// of the AppStream metadata, and real windows for the entries' Exec lines.
std::vector<Part> desktop_parts()
{
    std::vector<Part> parts = window_parts();
    parts.insert(parts.end(),
                 {{"desktop-file-validate", "desktop-file-utils"}, {"appstreamcli", "appstream"}});
    return parts;
}

// The value of key in a desktop entry's text ("Exec=gallery_lyndon").
std::string entry_value(const std::string& entry, const std::string& key)
{
    const std::size_t at = entry.find("\n" + key + "=");
    if (at == std::string::npos) {
        return "";
    }
    const std::size_t start = at + key.size() + 2;
    return entry.substr(start, entry.find('\n', start) - start);
}

// The program that an entry's Exec value starts, read as a desktop reads
// it: first the value's own escapes (\\ \s \t \n), then the first argument,
// within double quotes or up to a space, with %% for %.
std::string exec_program(const std::string& exec)
{
    std::string value;
    for (std::size_t k = 0; k < exec.size(); ++k) {
        if (exec[k] == '\\' && k + 1 < exec.size()) {
            const char escaped = exec[++k];
            value += escaped == 's' ? ' ' : escaped == 't' ? '\t' : escaped == 'n' ? '\n' : escaped;
        } else {
            value += exec[k];
        }
    }
    std::string program;
    const bool quoted = value.starts_with('"');
    for (std::size_t k = quoted ? 1 : 0; k < value.size(); ++k) {
        if (quoted ? value[k] == '"' : value[k] == ' ') {
            break;
        }
        // (A backslash within the quotes, or the first % of two, says that
        // the next character is meant as it is.)
        const bool escape = (quoted && value[k] == '\\') || (value[k] == '%' && value[k + 1] == '%');
        if (escape && k + 1 < value.size()) {
            ++k;
        }
        program += value[k];
    }
    return program;
}

} // namespace

// Installed under any prefix (staged, as a package's build stages it), each
// entry's Exec reaches the installed gallery from a menu whose PATH is the
// system's alone: bare under /usr, as Debian wants it, by its full path
// elsewhere, quoted and escaped where the path holds what the entry format
// reserves (a pre-release's ~, a space, a quote, a dollar, a backslash, a %).
TEST_F(packaging_test, every_desktop_entry_reaches_its_installed_gallery_from_any_prefix)
{
    const bool validator = access("/usr/bin/desktop-file-validate", X_OK) == 0;
    if (!validator) {
        std::cout << "no desktop-file-validate here (desktop-file-utils): the entries were not validated\n";
    }
    for (const std::string prefix :
         {"/usr", "/usr/local", "/opt/necklaces", "/opt/necklaces-1.2~dev", "/opt/a \"b\" $c `d` 5% (f)"}) {
        SCOPED_TRACE(prefix);
        const std::string staged = fresh_folder("staged_prefix");
        ASSERT_EQ(install_into(prefix, staged), "");
        for (const std::string& gallery : galleries()) {
            SCOPED_TRACE(gallery);
            const std::string path = staged + prefix + "/" + desktop_entry(gallery);
            if (validator) {
                const ProgramRun valid =
                    run_program({"desktop-file-validate", path}, Input::END_OF_FILE, Output::PIPE);
                EXPECT_EQ(valid.exit.describe() + valid.out + valid.err, "exited with status 0");
            }
            const std::string exec = exec_program(entry_value(read_file(path), "Exec"));
            EXPECT_EQ(exec, prefix == "/usr" ? gallery : (prefix + "/bin/").append(gallery));
            // Where a shell finds it with PATH=/usr/bin:/bin, on the system
            // that the staged folder stands for.
            std::string found = exec;
            if (exec.find('/') == std::string::npos) {
                found = access((staged + "/usr/bin/").append(exec).c_str(), X_OK) == 0 ? "/usr/bin/" + exec
                                                                                       : "/bin/" + exec;
            }
            EXPECT_EQ(access((staged + found).c_str(), X_OK), 0) << exec << " reaches no installed program";
        }
    }
}

// Installed, each gallery's desktop entry and the suite's metadata pass
// their validators, and each entry's Exec line, run as the desktop runs it
// (the program found on PATH), opens that gallery's window on a display.
TEST_F(packaging_test, the_desktop_entries_and_metadata_are_valid_and_each_entry_opens_its_gallery)
{
    check_parts(desktop_parts());
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    const std::string prefix = fresh_folder("desktop_prefix");
    ASSERT_EQ(install_into(prefix), "");
    // Clean even of AppStream's pedantic and informational notes, but the
    // one on the developer's form of the other AppStream release (0.16 does
    // not know 1.0's <developer>; 1.0 finds 0.16's <developer_name>
    // deprecated).
    const ProgramRun metadata = run_program({"appstreamcli", "validate", "--pedantic", "--no-net",
                                             prefix + "/share/metainfo/" + APP_ID + ".metainfo.xml"},
                                            Input::END_OF_FILE, Output::PIPE);
    EXPECT_EQ(metadata.exit.describe(), "exited with status 0") << metadata.out << metadata.err;
    std::istringstream notes(metadata.out);
    int developer_notes = 0;
    for (std::string line; std::getline(notes, line);) {
        for (const char* note : {"E: ", "W: ", "I: ", "P: "}) {
            if (line.starts_with(note)) {
                const bool about_the_form =
                    line.starts_with("I: ") && (line.ends_with(": unknown-tag developer") ||
                                                line.ends_with(": developer-name-tag-deprecated"));
                developer_notes += about_the_form ? 1 : 0;
                EXPECT_TRUE(about_the_form) << line;
            }
        }
    }
    EXPECT_LE(developer_notes, 1) << metadata.out;
    // Every paragraph, item and name in English and in French, the French
    // one after its English one, and a software centre's catalogue keeps the
    // French.
    std::string metainfo = read_file(prefix + "/share/metainfo/" + APP_ID + ".metainfo.xml");
    // (The developer's name, where AppStream 1.0 has it as an element of its
    // own, is a name, the same in every language.)
    if (const std::size_t developer = metainfo.find("<developer "); developer != std::string::npos) {
        metainfo.erase(developer, metainfo.find("</developer>", developer) - developer);
    }
    for (const std::string element : {"name", "p", "li"}) {
        SCOPED_TRACE(element);
        int english = 0;
        int french = 0;
        for (std::size_t at = metainfo.find("<" + element); at != std::string::npos;
             at = metainfo.find("<" + element, at + 1)) {
            const char after = metainfo[at + element.size() + 1];
            if (after != '>' && after != ' ') {
                continue; // another element whose name starts so
            }
            const bool in_french =
                metainfo.compare(at, element.size() + 15, "<" + element + " xml:lang=\"fr\"") == 0;
            const bool plain = metainfo.compare(at, element.size() + 2, "<" + element + ">") == 0;
            english += plain ? 1 : 0;
            french += in_french ? 1 : 0;
            EXPECT_TRUE(plain || in_french) << metainfo.substr(at, 60);
            EXPECT_FALSE(in_french && french != english) << "French without its English before it";
        }
        EXPECT_GT(english, 0);
        EXPECT_EQ(french, english) << "left in English alone:\n" << metainfo;
    }
    if (access("/usr/libexec/appstreamcli-compose", X_OK) == 0) {
        const std::string staged = fresh_folder("compose");
        const std::string compose =
            "DESTDIR=\"$1/root\" \"$0\" --install \"$2\" --prefix /usr >/dev/null && appstreamcli compose "
            "--no-net --origin=necklaces --result-root=\"$1/out\" --prefix=/usr \"$1/root\" >&2 && "
            "zcat \"$1\"/out/usr/share/swcatalog/xml/necklaces.xml.gz";
        const ProgramRun composed =
            run_program({"sh", "-c", compose, CMAKE_COMMAND, staged, BUILD_DIR}, Input::END_OF_FILE,
                        Output::PIPE, {}, std::chrono::minutes(2));
        EXPECT_EQ(composed.exit.describe(), "exited with status 0") << composed.err;
        EXPECT_NE(composed.out.find("<description xml:lang=\"fr\">"), std::string::npos) << composed.out;
        EXPECT_NE(composed.out.find("<name xml:lang=\"fr\">"), std::string::npos) << composed.out;
    } else {
        std::cout << "no appstreamcli compose here (appstream-compose): the catalogue was not made\n";
    }

    for (const std::string& gallery : galleries()) {
        SCOPED_TRACE(gallery);
        // A display of its own: the key press that ends one gallery would
        // still be held for the next.
        const VirtualDisplay display;
        std::vector<std::string> environment = display.display_environment();
        environment.insert(environment.end(),
                           {"PATH=/usr/bin:/bin", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "LD_LIBRARY_PATH"});
        const std::string path = prefix + "/" + desktop_entry(gallery);
        const ProgramRun valid =
            run_program({"desktop-file-validate", path}, Input::END_OF_FILE, Output::PIPE);
        EXPECT_EQ(valid.exit.describe() + valid.out + valid.err, "exited with status 0");
        const std::string entry = read_file(path);
        EXPECT_EQ(exec_program(entry_value(entry, "Exec")), (prefix + "/bin/").append(gallery));
        EXPECT_EQ(entry_value(entry, "Terminal"), "false");
        EXPECT_EQ(entry_value(entry, "Icon"), APP_ID);
        EXPECT_EQ(entry_value(entry, "StartupWMClass"), std::string(APP_ID) + "." + gallery);
        for (const char* key : {"Name", "GenericName", "Comment"}) {
            EXPECT_NE(entry_value(entry, key + std::string("[fr]")), "") << key << " in French";
            EXPECT_NE(entry_value(entry, key), gallery) << "a name for people, not the program's";
        }

        // A shell runs the line's program with the system's PATH, as a
        // desktop would; it becomes the gallery.
        ChildProcess child({"sh", "-c", "exec \"$0\"", exec_program(entry_value(entry, "Exec"))},
                           Input::END_OF_FILE, Output::PIPE, environment, scaled(std::chrono::seconds(60)));
        const std::string window = display.find_window(child.pid());
        ASSERT_NE(window, "") << child.end_and_describe();
        EXPECT_EQ(display.wait_for_picture(window, gallery), "");
        EXPECT_TRUE(display.command({"xdotool", "keydown", "--window", window, "space"}));
        EXPECT_EQ(child.finish().exit.describe(), "exited with status 0");
    }
}
