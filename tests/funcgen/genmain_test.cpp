// The simulator's main program: its loop under -p and -r, and the lines
// that read and print each port.
#include <gtest/gtest.h>

#include "funcgen/funcgen.h"
#include "model/conngbls.h"
#include "model/program.h"
#include "genrun.h"

namespace {

// The options and the error flag are globals here, so every test starts from fresh_run and then
// changes only what it needs.
class Genmain : public testing::Test {
protected:
    void SetUp() override { fresh_run(); }

    // Ports a (8 bits), b (32), c (31); outputs x (1), y (12), z (32).
    std::string main_text()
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
        // Relies on finish() listing inputs before outputs: A, B, C fall on a, b, c and X, Y, Z on
        // x, y, z.
        for (int i = 0; i < 6; ++i) nw->netlist[i]->cname = names[i];
        nw->cname = "F";
        return capture([&](std::FILE* f) { funcgen::genmain(nw, f); });
    }
};

// With noprint the loop drops putvec; with readonly it drops the call of F as well and only reads
// vectors, whether or not noprint is set.
TEST_F(Genmain, MainLoopFollowsTheOptions)
{
    const std::string head =
        "\n\n#include <stdlib.h>\n\nint getvec(FILE *ifile,FILE *ofile);\nvoid putvec(FILE *ifile);\n"
        "int xtoi(char *is);\n\nint main(void)\n{\n   int goodvec;\n\n   goodvec = getvec(stdin,stdout);\n"
        "   while (goodvec)\n   {\n";
    // Runs on into the next function, so that extra text after main would also fail.
    const std::string tail = "      goodvec = getvec(stdin,stdout);\n   }\n   return 0;\n}\n\nstatic void getvecline(";
    struct {
        int noprint, readonly;
        std::string body;
    } cases[] = {
        {0, 0, "      F();\n      putvec(stdout);\n"},
        {1, 0, "      F();\n"},
        {0, 1, ""},
        {1, 1, ""},
    };
    for (auto& k : cases) {
        // Both globals are set for each row because fresh_run is not called between rows.
        noprint = k.noprint;
        readonly = k.readonly;
        std::string text = main_text();
        EXPECT_EQ(text.substr(0, head.size() + k.body.size() + tail.size()), head + k.body + tail)
            << "noprint " << k.noprint << " readonly " << k.readonly;
    }
}

// An input mask is 2^width-1, so 8 bits give 255 and 31 bits 2147483647, while 32 bits need none.
// Output digits are the width divided by four, rounded up: 1 bit prints one digit, 12 bits three,
// 32 bits eight.
TEST_F(Genmain, PortLinesUseWidthMasksAndDigits)
{
    std::string text = main_text();
    EXPECT_NE(text.find("   static int ivec[3];\n"), std::string::npos);
    EXPECT_NE(text.find("   A = ivec[0]&255;\n   B = ivec[1];\n   C = ivec[2]&2147483647;\n   return 1;\n}\n\n"),
              std::string::npos);
    // The comma belongs to the format of the second and later ports, so the line has none at its
    // start or end.
    EXPECT_NE(text.find("void putvec(FILE *ifile)\n{\n"
                        "   fprintf(ifile,\"%1.1x\",X&1);\n"
                        "   fprintf(ifile,\",%3.3x\",Y&4095);\n"
                        "   fprintf(ifile,\",%8.8x\",Z);\n"
                        "   putc('\\n',ifile);\n}\n\nint xtoi(char *is)\n"),
              std::string::npos)
        << text;
    EXPECT_TRUE(text.ends_with("      }\n   }\n   return rv;\n}\n"));
}

TEST_F(Genmain, NothingWhenAnErrorIsPending)
{
    // Set after SetUp, whose fresh_run prepares a clean state; main_text must then capture nothing
    // at all.
    cktbad = 1;
    EXPECT_EQ(main_text(), "");
}

}  // namespace
