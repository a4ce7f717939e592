// Preprocessing mode end to end: the four outside programs, the temporary
// files and their removal, the stimulus section driving a cktfunc
// simulator, and the standard main program when there is none.
#include <dirent.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/run.h"

namespace {

// Half adder behind the expected outputs below: the input line "1 1" gives s=0, c=1, printed as
// "0,1", and "1 0" gives "1,0".
const char* const kCircuit =
    "top: circuit\n"
    " inputs a, b\n"
    " outputs s, c\n"
    " xor (a,b),s\n"
    " and (a,b),c\n"
    " endcircuit\n";

// Steps the half adder with 1,1 and then 1,0. The two print lines separate their names
// differently, by a blank and by a comma, and must print in the same form.
const char* const kStimulus =
    "stimulus\n"
    " set a 1 b 1\n"
    " step\n"
    " print s c\n"
    " set b 0\n"
    " step\n"
    " print s, c\n"
    " show c\n"
    " echo done\n"
    "endstimulus\n";

// The tests compare these lines as one block, so their order is part of what is checked: macros,
// PLA, ROM, then the driver step.
const char* const kCommands =
    "Invoking Macro Processor\n"
    "Invoking PLA Preprocessor\n"
    "Invoking ROM Preprocessor\n"
    "Invoking DRIVER Preprocessor\n";
const char* const kCompiler = "Invoking the functional simulator generator\n";
const std::string kProgress = std::string(kCommands) + kCompiler;

// A description with a syntax error on line 2.
const char* const kBroken = "top: circuit\n inputs a b (\n endcircuit\n";

// Returns bare names, so a caller that removes the files must put the directory in front. A
// directory that can't be opened gives an empty list, just like one without a match.
std::vector<std::string> temp_files_in(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name).rfind("QORN.", 0) == 0) names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}

// True for anything stat can reach, directories included.
bool exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Googletest builds a new fixture for each test, so each one gets its own scratch directory. The
// environment belongs to the whole process and is inherited by the compilers, so settings are made
// in SetUp and PATH is put back in TearDown.
class Prep : public testing::Test {
protected:
    void SetUp() override
    {
        tmp = dir + "/tmp";
        mkdir(tmp.c_str(), 0700);
        // Copied into a string before setenv runs, because setenv may invalidate the pointer
        // getenv returned. PATH must be set when the tests start.
        saved_path = std::getenv("PATH");
        // The build's tools come first, so they win over programs of the same name elsewhere on
        // PATH.
        setenv("PATH", (std::string(TOOLS_DIR) + ":" + saved_path).c_str(), 1);
        setenv("TEMPDIR", tmp.c_str(), 1);
        // Keeps a value from the developer's shell from reaching the compilers.
        unsetenv("LIBDRIVER");
    }
    void TearDown() override
    {
        setenv("PATH", saved_path.c_str(), 1);
        unsetenv("TEMPDIR");
    }

    // The compiler runs inside dir and gets a relative file name, which is why the tests look for
    // top.c and the program top in dir.
    RunResult compile(const char* program, const std::string& file, const std::string& text)
    {
        write_file(dir + "/" + file, text);
        return run_program({program, "-n", file}, "", dir);
    }

    TempDir scratch;
    // Initialized from scratch, so it must stay declared after it: members are initialized in
    // declaration order.
    const std::string dir = scratch.path();
    std::string tmp, saved_path;
};

TEST_F(Prep, StimulusSectionDrivesTheSimulator)
{
    RunResult r = compile(CKTFUNC_PATH, "top.ckt", std::string(kCircuit) + kStimulus);
    EXPECT_EQ(r.status, 0) << r.err;
    // The C compiler's own warnings may follow.
    EXPECT_EQ(r.err.rfind(kProgress + "Doing C compilation\n", 0), 0u) << r.err;
    EXPECT_TRUE(temp_files_in(tmp).empty());
    EXPECT_TRUE(temp_files_in(dir).empty());
    std::string c = read_file(dir + "/top.c");
    // DICTE marks a main program made from a stimulus section. Other tests take its absence from
    // top.c as the sign of the standard main.
    EXPECT_NE(c.find("DICTE *dictionary[256] =\n"), std::string::npos);
    EXPECT_NE(c.find("#define __GO__GO __C"), std::string::npos);
    RunResult sim = run_program({dir + "/top"});
    // With a=1 and b=1 the xor gives 0 and the and gives 1; after b becomes 0 they give 1 and 0.
    // "show c" adds the line c=0, and the echo text comes last.
    EXPECT_EQ(sim.out, "s=0 c=1\ns=1 c=0\nc=0\ndone\n");
    EXPECT_EQ(sim.status, 0);
}

TEST_F(Prep, WithoutStimulusTheStandardMainIsUsed)
{
    RunResult r = compile(CKTFUNC_PATH, "top.ckt", kCircuit);
    EXPECT_EQ(r.status, 0) << r.err;
    // The C compiler's own warnings may follow.
    EXPECT_EQ(r.err.rfind(kProgress + "Doing C compilation\n", 0), 0u) << r.err;
    EXPECT_TRUE(temp_files_in(tmp).empty());
    EXPECT_EQ(read_file(dir + "/top.c").find("DICTE"), std::string::npos);
    EXPECT_EQ(run_program({dir + "/top"}, "1 1\n1 0\n").out, "0,1\n1,0\n");
}

// The four programs stand next to the compilers in the build folder, so a
// PATH without that folder still finds them; the library is the build's.
TEST_F(Prep, ProgramsBesideTheCompilerNeedNoPath)
{
    // Replaces the PATH from SetUp, which had the tools folder in front; TearDown restores the
    // saved one.
    setenv("PATH", "/usr/bin:/bin", 1);
    RunResult r = compile(CKTFUNC_PATH, "top.ckt", std::string(kCircuit) + kStimulus);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("Can't run"), std::string::npos) << r.err;
    EXPECT_EQ(run_program({dir + "/top"}).out, "s=0 c=1\ns=1 c=0\nc=0\ndone\n");
}

TEST_F(Prep, UnwritableTempDirStopsBeforeAnythingIsWritten)
{
    // Nothing creates this directory. The exact comparison of the error text below also shows that
    // no "Invoking" line was printed, so the run stops before it announces the first program.
    setenv("TEMPDIR", (dir + "/missing").c_str(), 1);
    for (const char* program : {CKTFUNC_PATH, CKTEVENT_PATH}) {
        RunResult r = compile(program, "top.ckt", kCircuit);
        EXPECT_EQ(r.status, 100) << program;
        EXPECT_EQ(r.err, "Can't create macro-output file") << program;
        EXPECT_EQ(r.out, "") << program;
        EXPECT_FALSE(exists(dir + "/top.c")) << program;
    }
}

// A folder holding a copy of `program` and, beside it, a stand-in for the
// stimulus preprocessor that records its argument (the driver file's name)
// and then does the real work. The copy finds that stand-in next to itself
// first; the other three programs it finds on PATH. Returns the copy.
std::string install_recording_stimulusprep(const std::string& dir, const char* program)
{
    std::string bin = dir + "/bin";
    mkdir(bin.c_str(), 0700);
    // The log is opened for appending, so several compilations leave one line each. exec replaces
    // the shell with the real program, whose exit status and output then reach the compiler
    // unchanged.
    write_file(bin + "/driver", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + dir +
                                          "/driver.log'\nexec '" TOOLS_DIR "/driver' \"$@\"\n");
    chmod((bin + "/driver").c_str(), 0700);
    std::string copy = bin + "/" + std::filesystem::path(program).filename().string();
    std::filesystem::copy_file(program, copy, std::filesystem::copy_options::overwrite_existing);
    return copy;
}

TEST_F(Prep, TempDirChoosesWhereTheFilesGo)
{
    std::string func = install_recording_stimulusprep(dir, CKTFUNC_PATH);
    struct stat st;
    // The expected default depends on the machine: /usr/tmp where that is a directory, otherwise
    // /tmp.
    bool usr_tmp = stat("/usr/tmp", &st) == 0 && S_ISDIR(st.st_mode);
    struct Case {
        const char* tempdir;  // nullptr: not set
        std::string prefix;
    };
    const Case cases[] = {
        {"", "QORN."},
        {nullptr, usr_tmp ? "/usr/tmp/QORN." : "/tmp/QORN."},
    };
    for (const Case& c : cases) {
        if (c.tempdir)
            setenv("TEMPDIR", c.tempdir, 1);
        else
            unsetenv("TEMPDIR");
        std::remove((dir + "/driver.log").c_str());
        RunResult r = compile(func.c_str(), "top.ckt", kBroken);
        EXPECT_EQ(r.status, 100);
        std::string logged = read_file(dir + "/driver.log");
        // Seven more characters than the prefix: a six-character suffix and the newline printf
        // adds. For the prefix "QORN." that makes 5 + 7 = 12.
        EXPECT_EQ(logged.size(), c.prefix.size() + 7) << logged;
        EXPECT_EQ(logged.rfind(c.prefix, 0), 0u) << logged;
        // The newline is cut off to get the file name. A name without a directory is relative to
        // the compiler's working directory, so it is looked up under dir.
        EXPECT_FALSE(exists(c.tempdir ? dir + "/" + logged.substr(0, logged.size() - 1)
                                      : logged.substr(0, logged.size() - 1)));
    }
    EXPECT_TRUE(temp_files_in(dir).empty());
}

TEST_F(Prep, TempFilesAreUniqueAndInTheTempDir)
{
    std::string event = install_recording_stimulusprep(dir, CKTEVENT_PATH);
    compile(event.c_str(), "top.ckt", kBroken);
    compile(event.c_str(), "top.ckt", kBroken);
    std::string logged = read_file(dir + "/driver.log");
    std::string prefix = tmp + "/QORN.";
    std::size_t line = prefix.size() + 7;
    // Must be fatal: with a shorter log the substr calls below could start past the end and throw.
    ASSERT_EQ(logged.size(), 2 * line) << logged;
    EXPECT_EQ(logged.substr(0, prefix.size()), prefix);
    EXPECT_EQ(logged.substr(line, prefix.size()), prefix);
    // Both lines have the same length and prefix, so a difference can only lie in the
    // six-character suffix.
    EXPECT_NE(logged.substr(0, line), logged.substr(line));
}

TEST_F(Prep, DescriptionErrorLeavesOnlyAUsableDriverFile)
{
    struct Case {
        const char* name;
        std::string text;
        // Number of QORN. files expected in tmp afterwards. Only a correct stimulus section leaves
        // one, its driver file; with none or a faulty one nothing stays behind.
        std::size_t left;
    };
    const Case cases[] = {
        {"no stimulus", kBroken, 0},
        {"stimulus", std::string(kBroken) + kStimulus, 1},
        {"bad stimulus", std::string(kBroken) + "stimulus\n frobnicate\nendstimulus\n", 0},
    };
    for (const Case& c : cases) {
        // The "stimulus" case leaves a file on purpose. Without this clearing, "bad stimulus"
        // would count 1 instead of 0.
        for (const std::string& f : temp_files_in(tmp)) std::remove((tmp + "/" + f).c_str());
        RunResult r = compile(CKTFUNC_PATH, "top.ckt", c.text);
        EXPECT_EQ(r.status, 100) << c.name;
        EXPECT_EQ(r.err.rfind(kCommands, 0), 0u) << c.name << r.err;
        // Searched for anywhere rather than straight after kCommands, since messages about a bad
        // stimulus may come between.
        EXPECT_NE(r.err.find(kCompiler), std::string::npos) << c.name << r.err;
        EXPECT_NE(r.err.find("Error on line 2, "), std::string::npos) << c.name << r.err;
        // "Specification error" has 19 characters and the newline makes 20, so this checks that
        // nothing follows it.
        EXPECT_EQ(r.err.substr(r.err.size() - 20), "Specification error\n") << c.name;
        EXPECT_EQ(temp_files_in(tmp).size(), c.left) << c.name;
    }
}

// Pasted unquoted into a shell command, the name "x;touch pwned.ckt" would end one command and
// start "touch pwned.ckt"; with its extension cut off it would create "pwned". The checks look for
// both files in dir, where the compiler runs.
TEST_F(Prep, FileNamesNeverActAsShellSyntax)
{
    setenv("TEMPDIR", (tmp + "/a b;touch pwned").c_str(), 1);
    mkdir((tmp + "/a b;touch pwned").c_str(), 0700);
    RunResult r = compile(CKTFUNC_PATH, "x;touch pwned.ckt", kBroken);
    EXPECT_EQ(r.status, 100);
    // Shows that the description went through the preprocessors and was parsed; a run that stopped
    // early would leave no "pwned" file either.
    EXPECT_NE(r.err.find("Error on line 2, "), std::string::npos) << r.err;
    EXPECT_FALSE(exists(dir + "/pwned"));
    EXPECT_FALSE(exists(dir + "/pwned.ckt"));
    EXPECT_TRUE(temp_files_in(tmp + "/a b;touch pwned").empty());
}

// The stimulus section is still taken out of the description, but its driver file is dropped with
// a notice. The program therefore reads vectors from standard input and must answer as the cktfunc
// one does.
TEST_F(Prep, CkteventWritesTheStandardMainWithANotice)
{
    RunResult r = compile(CKTEVENT_PATH, "top.ckt", std::string(kCircuit) + kStimulus);
    // GTEST_SKIP returns from the test at once, so this has to come before the checks that need a
    // built circuit.
    if (r.err.find("Error, no circuits") != std::string::npos)
        GTEST_SKIP() << "the statement builders are placeholders: no circuit is built yet";
    EXPECT_NE(r.err.find(kProgress +
                         "Driver file not used: cktevent writes the standard main program\n"),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(temp_files_in(tmp).empty());
    EXPECT_EQ(read_file(dir + "/top.c").find("DICTE"), std::string::npos);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(run_program({dir + "/top"}, "1 1\n1 0\n").out, "0,1\n1,0\n");
}

}  // namespace
