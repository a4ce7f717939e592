// The simulator's main program: its loop under -p and -r, and the lines
// that read and print each port.
#include <gtest/gtest.h>

#include "funcgen/funcgen.h"
#include "genrun.h"
#include "model/globals.h"
#include "model/program.h"

namespace {

// Here the options travel as an argument to write_main_program, so a test can generate with
// several settings without touching globals; cktbad is still global, which is why SetUp calls
// fresh_run.
class FuncMainProgram : public testing::Test {
protected:
    void SetUp() override { fresh_run(); }

    // Ports a (8 bits), b (32), c (31); outputs x (1), y (12), z (32).
    std::string main_text(const CodeOptions& options = {})
    {
        NetBuild b("top");
        net* a = b.input("a", 8);
        net* w = b.input("b", 32);
        net* c = b.input("c", 31);
        b.add(gt::BUF, {a}, {b.output("x", 1)});
        b.add(gt::BUF, {w}, {b.output("y", 12)});
        b.add(gt::BUF, {c}, {b.output("z", 32)});
        network* nw = b.finish();
        const char* names[] = {"A", "B", "C", "X", "Y", "Z"};
        // The index follows the netlist order, inputs before outputs, and not the order in which
        // the gates were added.
        for (int i = 0; i < 6; ++i) nw->netlist[i]->cname = names[i];
        nw->cname = "F";
        return capture([&](std::FILE* f) { funcgen::write_main_program(nw, f, options); });
    }
};

// The waveform dump's support comes first; main opens the dump, samples
// it after each evaluation and closes it at the end.
TEST_F(FuncMainProgram, MainLoopFollowsTheOptions)
{
    // vcd_open comes before the first getvec, and main takes argc and argv in order to pass them
    // on to it.
    const std::string head =
        "\n\n#include <stdlib.h>\n\nint getvec(FILE *ifile,FILE *ofile);\nvoid putvec(FILE *ifile);\n"
        "int xtoi(char *is);\n\nint main(int argc, char **argv)\n{\n   int goodvec;\n\n   vcd_open(argc,argv);\n"
        "   goodvec = getvec(stdin,stdout);\n   while (goodvec)\n   {\n";
    const std::string tail =
        "      goodvec = getvec(stdin,stdout);\n   }\n   vcd_close();\n   return 0;\n}\n\nstatic void getvecline(";
    struct {
        int noprint, readonly;
        std::string body;
    } cases[] = {
        {0, 0, "      F();\n      if (vcd_file) vcd_dump();\n      putvec(stdout);\n"},
        {1, 0, "      F();\n      if (vcd_file) vcd_dump();\n"},
        {0, 1, ""},
        {1, 1, ""},
    };
    for (auto& k : cases) {
        std::string text = main_text({.noprint = k.noprint != 0, .readonly = k.readonly != 0});
        // The length of the dump support is not fixed by this test, so main's text is found by its
        // opening lines and compared from there.
        std::size_t main_at = text.find("\n\n#include <stdlib.h>\n\nint getvec(");
        // Must stop the test here: substr with npos as its start would throw and hide the real
        // failure.
        ASSERT_NE(main_at, std::string::npos);
        // The dump function is static and main calls it, so its definition has to stand in the
        // text before main.
        EXPECT_NE(text.substr(0, main_at).find("static void vcd_dump(void)"), std::string::npos);
        EXPECT_EQ(text.substr(main_at, head.size() + k.body.size() + tail.size()), head + k.body + tail)
            << "noprint " << k.noprint << " readonly " << k.readonly;
    }
}

TEST_F(FuncMainProgram, PortLinesUseWidthMasksAndDigits)
{
    std::string text = main_text();
    // One element for each of the three inputs; the outputs take no part in reading.
    EXPECT_NE(text.find("   static int ivec[3];\n"), std::string::npos);
    // Only the 32-bit port goes without a mask, since its width fills the whole int.
    EXPECT_NE(text.find("   A = ivec[0]&255;\n   B = ivec[1];\n   C = ivec[2]&2147483647;\n   return 1;\n}\n\n"),
              std::string::npos);
    // Digits are rounded up to whole hexadecimal places, so the 12-bit Y takes three and the 1-bit
    // X one. Each narrower value is masked as it is printed, which keeps stray upper bits from
    // widening the field.
    EXPECT_NE(text.find("void putvec(FILE *ifile)\n{\n"
                        "   fprintf(ifile,\"%1.1x\",X&1);\n"
                        "   fprintf(ifile,\",%3.3x\",Y&4095);\n"
                        "   fprintf(ifile,\",%8.8x\",Z);\n"
                        "   putc('\\n',ifile);\n}\n\nint xtoi(char *is)\n"),
              std::string::npos)
        << text;
    // Pins the end of the whole text, so nothing may be written after the last helper function.
    EXPECT_TRUE(text.ends_with("      }\n   }\n   return rv;\n}\n"));
}

TEST_F(FuncMainProgram, NothingWhenAnErrorIsPending)
{
    // The flag alone must suppress everything, including the dump support that otherwise precedes
    // main.
    cktbad = 1;
    EXPECT_EQ(main_text(), "");
}

}  // namespace
