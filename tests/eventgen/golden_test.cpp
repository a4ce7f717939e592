// The threaded code of a one-inverter network, in the 32-bit convention
// with underscored assembler names, compared line for line.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "eventgen/eventgen.h"
#include "model/conngbls.h"
#include "netbuild.h"

namespace {

std::string capture(network* nw, const eventgen::AsmStyle& style)
{
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    eventgen::makec(nw, out, style);
    std::fclose(out);
    std::string result(text, size);
    std::free(text);
    return result;
}

std::string label_cells()
{
    std::vector<std::string> labels{"EVUP", "EVDN", "EVUP1", "EVDN1"};
    for (const char* kind : {"UP", "DN"})
        for (int k = 0; k <= 10; ++k) labels.push_back(kind + std::to_string(k));
    labels.push_back("QUEUE");
    labels.push_back("DEQUEUE");
    std::string text;
    for (const std::string& x : labels) {
        text += "extern long *A" + x + ";\n";
        text += "asm(\"\t.global\t_A" + x + "\\n\");\n";
        text += "asm(\"_A" + x + ":\\n\");\n";
        text += "asm(\"\\t.long\\t_" + x + "\\n\");\n";
    }
    return text;
}

const char* const prologue = R"(#include <stdio.h>

int count;
#define INPINIT {0,};
long Old[1] = INPINIT;
long New[1] = INPINIT;
typedef struct Nshadow
{
   struct Nshadow *Next;
   struct Nshadow *Prev;
   long *Rtn;
   struct Gshadow *Gate;
   struct Gshadow *Driver;
}
NSHADOW;

typedef struct Gshadow
{
   struct Nshadow *Begin;
   struct Nshadow *End;
   long * Up;
   long * Down;
   long * Schedule;
   struct Nshadow *Head;
}
GSHADOW;

asm("\t.data\n");
asm("\t.align\t4\n");
)";

const char* const records = R"(extern struct Nshadow *Outputs[];
asm("	.global	_Outputs\n");
asm("_Outputs:\n");
asm("\t.long\t_N000001\n");
extern struct Nshadow *Head[];
asm("	.global	_Head\n");
asm("_Head:\n");
asm("\t.long\t_T000000\n");
asm("\t.long\t_T000001\n");
extern struct Nshadow T000000;
asm("	.global	_T000000\n");
asm("_T000000:\n");
asm("\t.long\t0\n");
asm("\t.long\t_Head\n");
asm("\t.long\t_TRAILER\n");
asm("\t.long\t_Head+0\n");
asm("\t.long\t0\n");
extern struct Nshadow T000001;
asm("	.global	_T000001\n");
asm("_T000001:\n");
asm("\t.long\t0\n");
asm("\t.long\t_Head+4\n");
asm("\t.long\t_TRAILER1\n");
asm("\t.long\t_Head+4\n");
asm("\t.long\t0\n");
extern struct Nshadow N000000;
asm("	.global	_N000000\n");
asm("_N000000:\n");
asm("\t.long\t0\n");
asm("\t.long\t0\n");
asm("\t.long\t_NOT\n");
asm("\t.long\t_G000000\n");
asm("\t.long\t0\n");
extern struct Nshadow N000001;
asm("	.global	_N000001\n");
asm("_N000001:\n");
asm("\t.long\t0\n");
asm("\t.long\t0\n");
asm("\t.long\t_MONITOR1\n");
asm("\t.long\t1\n");
asm("\t.long\t_G000000\n");
extern struct Gshadow G000000;
asm("	.global	_G000000\n");
asm("_G000000:\n");
asm("\t.long\t_N000001\n");
asm("\t.long\t_N000001\n");
asm("\t.long\t0\n");
asm("\t.long\t0\n");
asm("\t.long\t_QUEUE\n");
asm("\t.long\t_Head+4\n");
)";

const char* const function_head = R"((ifile)
FILE *ifile;
{
   void *Ref[] = {&&EVUP,&&EVDN,&&EVUP1,&&EVDN1,&&UP0,&&DN0,&&UP1,&&DN1,&&UP2,&&DN2,&&UP3,&&DN3,&&UP4,&&DN4,&&UP5,&&DN5,&&UP6,&&DN6,&&UP7,&&DN7,&&UP8,&&DN8,&&UP9,&&DN9,&&UP10,&&DN10,&&QUEUE,&&DEQUEUE,&&MONITOR,&&MONITOR1,&&TRAILER,&&TRAILER1,&&NOT,&&NOT1};
   struct Nshadow *work;
   struct Nshadow *shp;
   struct Gshadow *shp2;
   struct Nshadow **Headwork;

   work = 0;
   shp = 0;
   shp2 = 0;
   Headwork = Head;
   shp = Head[0];
   goto * shp->Rtn;
EVUP:
asm("_EVUP:\n");
   shp->Rtn = AEVDN;
   shp2 = shp->Gate;
   goto * shp2->Up;
EVDN:
asm("_EVDN:\n");
   shp->Rtn = AEVUP;
   shp2 = shp->Gate;
   goto * shp2->Down;
EVUP1:
asm("_EVUP1:\n");
   shp->Rtn = AEVDN1;
   shp->Driver->Schedule = AQUEUE;
   shp2 = shp->Gate;
   goto * shp2->Up;
EVDN1:
asm("_EVDN1:\n");
   shp->Rtn = AEVUP1;
   shp->Driver->Schedule = AQUEUE;
   shp2 = shp->Gate;
   goto * shp2->Down;
UP0:
asm("_UP0:\n");
   shp2->Up = AUP1;
   shp2->Down = ADN1;
   goto * shp2->Schedule;
DN0:
asm("_DN0:\n");
   shp = shp->Next;
   goto * shp->Rtn;
UP1:
asm("_UP1:\n");
   shp2->Up = AUP2;
   shp2->Down = ADN2;
   shp = shp->Next;
   goto * shp->Rtn;
DN1:
asm("_DN1:\n");
   shp2->Up = AUP0;
   shp2->Down = ADN0;
   goto * shp2->Schedule;
)";

// UP2/DN2 to UP9/DN9 follow one pattern.
std::string middle_counters()
{
    std::string text;
    for (int k = 2; k <= 9; ++k) {
        std::string up = std::to_string(k + 1), down = std::to_string(k - 1), K = std::to_string(k);
        text += "UP" + K + ":\nasm(\"_UP" + K + ":\\n\");\n   shp2->Up = AUP" + up +
                ";\n   shp2->Down = ADN" + up + ";\n   shp = shp->Next;\n   goto * shp->Rtn;\n";
        text += "DN" + K + ":\nasm(\"_DN" + K + ":\\n\");\n   shp2->Up = AUP" + down +
                ";\n   shp2->Down = ADN" + down + ";\n   shp = shp->Next;\n   goto * shp->Rtn;\n";
    }
    return text;
}

const char* const function_tail = R"(UP10:
asm("_UP10:\n");
   shp = shp->Next;
   goto * shp->Rtn;
DN10:
asm("_DN10:\n");
   shp2->Up = AUP9;
   shp2->Down = ADN9;
   shp = shp->Next;
   goto * shp->Rtn;
QUEUE:
asm("_QUEUE:\n");
   shp2->End->Next = shp2->Head->Next;
   shp2->Head->Next->Prev = shp2->End;
   shp2->Head->Next = shp2->Begin;
   shp2->Begin->Prev = shp2->Head;
   shp2->Schedule = ADEQUEUE;
   shp = shp->Next;
   goto * shp->Rtn;
DEQUEUE:
asm("_DEQUEUE:\n");
   shp2->Begin->Prev->Next = shp2->End->Next;
   shp2->End->Next->Prev = shp2->Begin->Prev;
   shp2->Schedule = AQUEUE;
   shp = shp->Next;
   goto * shp->Rtn;
NOT:
asm("_NOT:\n");
   shp2 = shp->Gate;
   goto * shp2->Schedule;
NOT1:
asm("_NOT1:\n");
   shp->Driver->Schedule = AQUEUE;
   shp2 = shp->Gate;
   goto * shp2->Schedule;
MONITOR:
asm("_MONITOR:\n");
   shp->Gate = (struct Gshadow *)((long)(shp->Gate) ^ 1);
   shp = shp->Next;
   goto * shp->Rtn;
MONITOR1:
asm("_MONITOR1:\n");
   shp->Driver->Schedule = AQUEUE;
   shp->Gate = (struct Gshadow *)((long)(shp->Gate) ^ 1);
   shp = shp->Next;
   goto * shp->Rtn;
TRAILER:
asm("_TRAILER:\n");
   ((struct Nshadow *)(shp->Gate))->Next = shp;
   shp->Prev = (struct Nshadow *)(shp->Gate);
   Headwork++;
   shp = *Headwork;
   goto * shp->Rtn;
TRAILER1:
asm("_TRAILER1:\n");
   ((struct Nshadow *)(shp->Gate))->Next = shp;
   shp->Prev = (struct Nshadow *)(shp->Gate);
   return;
} /* inv */
)";

TEST(Golden, InverterIn32BitUnderscoreConvention)
{
    reset_globals();
    NetBuilder b("inv");
    net* a = b.input("a");
    net* y = b.output("y");
    b.add(gt::NOT, "not", {a}, {y});
    network* nw = b.finish();

    std::string text = capture(nw, eventgen::underscore32_style);
    ASSERT_EQ(nw->cname.size(), 9u);
    EXPECT_EQ(nw->cname.substr(0, 3), "__C");
    std::string expected = std::string(prologue) + label_cells() + records + "\n" + nw->cname +
                           function_head + middle_counters() + function_tail;
    EXPECT_EQ(text, expected);
}
}  // namespace
