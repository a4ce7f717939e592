// Option scanning, base names and the compile command.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "cmd/compiler/compile.h"
#include "cmd/compiler/options.h"
#include "cmd/compiler/selfpath.h"

namespace {

Options scan(Program which, std::vector<std::string> args)
{
    select_program(which);
    args.insert(args.begin(), "prog");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return scan_options(static_cast<int>(argv.size()), argv.data(), program());
}

TEST(Options, LettersAreCaseInsensitiveAndStopAtTheFileName)
{
    Options o = scan(Program::event, {"-Tp", "-xyz", "-", "adder.ckt", "-d"});
    EXPECT_TRUE(o.listing);
    EXPECT_TRUE(o.noprint);
    EXPECT_FALSE(o.debug);  // after the file name: ignored
    EXPECT_TRUE(o.has_input);
    EXPECT_EQ(o.input, "adder.ckt");
}

TEST(Options, CountAndProfileBelongToCktevent)
{
    Options event = scan(Program::event, {"-cq", "x.ckt"});
    EXPECT_TRUE(event.count_gates);
    EXPECT_TRUE(event.profile);
    Options func = scan(Program::func, {"-cq", "x.ckt"});
    EXPECT_FALSE(func.count_gates);
    EXPECT_FALSE(func.profile);
}

TEST(Options, DebugImpliesListingAndNoFileMeansStandardInput)
{
    Options o = scan(Program::func, {"-dnr"});
    EXPECT_TRUE(o.listing);
    EXPECT_TRUE(o.debug);
    EXPECT_TRUE(o.preprocess);
    EXPECT_TRUE(o.readonly);
    EXPECT_FALSE(o.has_input);
}

TEST(BaseName, CutsAtTheFirstDotOfTheLastComponent)
{
    const std::pair<const char*, const char*> cases[] = {
        {"adder.ckt", "adder"},
        {"old.dir/adder.ckt", "old.dir/adder"},
        {"./adder.ckt", "./adder"},
        {"a.b.c", "a"},
        {"dir/.hidden.ckt", "dir/.hidden"},
        {"noext", "noext"},
        {"a_name_that_is_longer_than_thirty_characters", "a_name_that_is_longer_than_thirty_characters"},
        {"/abs/path/x.ckt", "/abs/path/x"},
    };
    for (auto [input, base] : cases) EXPECT_EQ(base_name(input), base) << input;
}

TEST(Compile, CommandTextAndWords)
{
    unsetenv("CC");
    unsetenv("LIBDRIVER");
    select_program(Program::event);
    EXPECT_EQ(compile_text(program(), "adder.c", "adder"), "gcc adder.c  -o adder\n");
    EXPECT_EQ(compile_words(program(), "adder.c", "adder"),
              (std::vector<std::string>{"gcc", "adder.c", "-o", "adder"}));

    setenv("LIBDRIVER", "-lm  lib one.a", 1);
    select_program(Program::func);
    EXPECT_EQ(compile_text(program(), "my file.c", "my file"), "cc my file.c -lm  lib one.a -o my file\n");
    EXPECT_EQ(compile_words(program(), "my file.c", "my file"),
              (std::vector<std::string>{"cc", "my file.c", "-lm", "lib", "one.a", "-o", "my file"}));
    unsetenv("LIBDRIVER");
}

TEST(Compile, FastModeOptimisesLast)
{
    unsetenv("CC");
    unsetenv("LIBDRIVER");
    EXPECT_TRUE(scan(Program::func, {"-po", "x.ckt"}).fast);
    EXPECT_FALSE(scan(Program::func, {"-p", "x.ckt"}).fast);
    EXPECT_TRUE(scan(Program::event, {"-O", "x.ckt"}).fast);
    EXPECT_EQ(compile_text(program(), "adder.c", "adder", true), "gcc adder.c  -o adder -O2\n");
    EXPECT_EQ(compile_words(program(), "adder.c", "adder", true),
              (std::vector<std::string>{"gcc", "adder.c", "-o", "adder", "-O2"}));
}

// Ten million gates pass the 2 GiB of static data that x86-64's default
// code model addresses: the compile command then asks for the medium model,
// unless CC names the compiler (it may not take the word).
TEST(Compile, LargeDataTakesTheMediumCodeModel)
{
    unsetenv("CC");
    unsetenv("LIBDRIVER");
    select_program(Program::event);
    EXPECT_FALSE(needs_large_data(1000000, 1000032));
#if defined(__x86_64__)
    EXPECT_TRUE(needs_large_data(10000000, 10000032));
#endif
    EXPECT_EQ(compile_words(program(), "big.c", "big", true, true),
              (std::vector<std::string>{"gcc", "big.c", "-o", "big", "-O2", "-mcmodel=medium"}));
    setenv("CC", "tcc", 1);
    EXPECT_EQ(compile_words(program(), "big.c", "big", true, true),
              (std::vector<std::string>{"tcc", "big.c", "-o", "big", "-O2"}));
    unsetenv("CC");
}

// This test program runs from build/tests: files there are found through
// the executable, whatever the current folder; anything else is not.
TEST(SelfPath, FilesBesideTheRunningProgram)
{
    namespace fs = std::filesystem;
    std::string dir = fs::canonical(std::string(TOOLS_DIR) + "/tests").string();
    EXPECT_EQ(executable_directory(), dir);
    std::string self = fs::path(fs::canonical("/proc/self/exe")).filename().string();
    struct Case {
        std::string relative, found;
    };
    const Case cases[] = {
        {self, dir + "/" + self},
        {"../tests/" + self, dir + "/" + self},
        {"no-such-file", ""},
        {".", ""},  // a folder is not a file
        {"../cktfunc", fs::canonical(CKTFUNC_PATH).string()},
    };
    for (const Case& c : cases) EXPECT_EQ(beside_executable(c.relative), c.found) << c.relative;
    EXPECT_EQ(sibling_program(self), dir + "/" + self);
    EXPECT_EQ(sibling_program("no-such-program"), "no-such-program");
    EXPECT_EQ(sibling_program("CTestTestfile.cmake"), "CTestTestfile.cmake") << "not executable";
}

TEST(Compile, CktfuncLinksTheRunTimeLibraryByDefault)
{
    unsetenv("CC");
    unsetenv("LIBDRIVER");
    select_program(Program::func);
    std::vector<std::string> words = compile_words(program(), "x.c", "x");
    ASSERT_EQ(words.size(), 5u);
    EXPECT_NE(words[2].find("libcktsignals.a"), std::string::npos) << words[2];
    // Run from the build tree: the build's library, a path of one word.
    EXPECT_EQ(words[2], std::string(TOOLS_DIR) + "/libcktsignals.a");
}

// CC replaces the compiler word of either program and is split into words
// like LIBDRIVER; a CC without any word leaves the default.
TEST(Compile, EnvironmentChoosesTheCompiler)
{
    struct Case {
        Program which;
        const char* cc;  // nullptr: unset
        std::vector<std::string> words;
        const char* text;
    };
    const Case cases[] = {
        {Program::event, nullptr, {"gcc", "a.c", "-o", "a"}, "gcc a.c  -o a\n"},
        {Program::event, "clang-16", {"clang-16", "a.c", "-o", "a"}, "clang-16 a.c  -o a\n"},
        {Program::func, "gcc  -std=gnu99 -O2", {"gcc", "-std=gnu99", "-O2", "a.c", "-lm", "-o", "a"},
         "gcc  -std=gnu99 -O2 a.c -lm -o a\n"},
        {Program::func, " \t", {"cc", "a.c", "-lm", "-o", "a"}, "cc a.c -lm -o a\n"},
        {Program::func, "", {"cc", "a.c", "-lm", "-o", "a"}, "cc a.c -lm -o a\n"},
    };
    for (const Case& c : cases) {
        if (c.cc) setenv("CC", c.cc, 1);
        else unsetenv("CC");
        setenv("LIBDRIVER", c.which == Program::func ? "-lm" : "", 1);
        select_program(c.which);
        EXPECT_EQ(compile_words(program(), "a.c", "a"), c.words) << (c.cc ? c.cc : "unset");
        EXPECT_EQ(compile_text(program(), "a.c", "a"), c.text) << (c.cc ? c.cc : "unset");
    }
    unsetenv("CC");
    unsetenv("LIBDRIVER");
}

}  // namespace
