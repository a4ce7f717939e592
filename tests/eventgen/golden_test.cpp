// The threaded code of a one-inverter network, in the 32-bit convention
// with underscored assembler names, compared line for line.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "eventgen/eventgen.h"
#include "model/conngbls.h"
#include "model/program.h"
#include "support/capture.h"
#include "support/netbuild.h"

namespace {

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
    NetBuild b("inv");
    net* a = b.input("a");
    net* y = b.output("y");
    b.add(gt::NOT, {a}, {y}, "", "not");
    network* nw = b.finish();

    std::string text = capture([&](std::FILE* out) { eventgen::makec(nw, out, eventgen::underscore32_style); });
    ASSERT_EQ(nw->cname.size(), 9u);
    EXPECT_EQ(nw->cname.substr(0, 3), "__C");
    std::string expected = std::string(prologue) + label_cells() + records + "\n" + nw->cname +
                           function_head + middle_counters() + function_tail;
    EXPECT_EQ(text, expected);
}

const char* const main_program = R"(

main(argc,argv)
int argc;
int argv[];
{
   int goodvec;

   goodvec = getvec(stdin,stdout);
   while (goodvec)
   {
   if (New[0] != Old[0])
   {
      Old[0] = New[0];
      N000000.Next = Head[0];
      N000000.Prev = (struct Nshadow *)(&Head[0]);
      Head[0]->Prev = &N000000;
      Head[0] = &N000000;
   }
   if (New[1] != Old[1])
   {
      Old[1] = New[1];
      N000002.Next = Head[0];
      N000001.Prev = (struct Nshadow *)(&Head[0]);
      Head[0]->Prev = &N000002;
      Head[0] = &N000001;
   }
      @(stdout);
      putvec(stdout);
      goodvec = getvec(stdin,stdout);
   }
}

getvec(ifile,ofile)
FILE *ifile;
FILE *ofile;
{
   int i;
   char *cvp,*evp,tc;
   static char buf[5000];

   if (feof(ifile))
   {
      return 0;
   }
   fgets(buf,5000,ifile);
   if (feof(ifile))
   {
      return 0;
   }
   if (buf[0]=='q'&&buf[1]=='u'&&buf[2]=='i'&&buf [3]=='t')
   {
      return 0;
   }
   while (buf[0]=='*' || buf[0]=='\n')
   {
      fputs(buf,ofile);
      fgets(buf,5000,ifile);
      if (feof(ifile))
      {
	 return 0;
      }
   }
   for (i=0 ; i<2 ; i++)
   {
      New[i] = 0;
   }
   cvp = buf;
   for (i=0 ; i<2 ; i++)
   {
      while (*cvp == ' ' || *cvp == '\t')
      {
	 cvp++;
      }
      if (*cvp == '\n' || *cvp == '\0')
      {
	 break;
      }
      evp = cvp;
      while (*evp != ' ' && 
             *evp != '\t' && 
             *evp != '\n' && 
             *evp != '\0' && 
             *evp != ',')
      {
	 evp++;
      }
      tc = *evp;
      *evp = '\0';
      New[i] = xtoi(cvp);
      *evp = tc;
      cvp = evp;
      while (*cvp == ' ' || *cvp == '\t')
      {
	 cvp++;
      }
      if (*cvp == ',')
      {
	 cvp++;
      }
   }
   return 1;
}

putvec(ifile)
FILE *ifile;
{
   int i;

   for (i=0 ; i<2 ; i++)
   {
      fprintf(ifile,"%x",Outputs[i]->Gate);
      putc(',',ifile);
   }
   fprintf(ifile,"%x",Outputs[2]->Gate);
   putc('\n',ifile);
}

xtoi(is)
char *is;
{
   char *ws;
   int rv;

   rv = 0;
   for (ws=is ; *ws != '\0' ; ws++)
   {
      rv <<=4;
      if (*ws >= '1' && *ws <= '9')
      {
	 rv += *ws - '0';
      }
      else if (*ws >= 'a' && *ws <= 'f')
      {
	 rv += (*ws - 'a') + 10;
      }
      else if (*ws >= 'A' && *ws <= 'F')
      {
	 rv += (*ws - 'A') + 10;
      }
   }
   return rv;
}
)";

TEST(Golden, MainProgramOfTwoInputsAndThreeOutputs)
{
    // b is read by two gates: main splices its block N000001..N000002.
    reset_globals();
    NetBuild b("top");
    net* a = b.input("a");
    net* c = b.input("b");
    net* y = b.output("y");
    net* z = b.output("z");
    net* w = b.output("w");
    b.add(gt::NOT, {a}, {y}, "", "not");
    b.add(gt::BUFF, {c}, {z}, "", "buff");
    b.add(gt::XOR, {c, y}, {w}, "", "xor");
    network* nw = b.finish();
    capture([&](std::FILE* out) { eventgen::makec(nw, out); });
    std::string text = capture([&](std::FILE* out) { eventgen::genmain(nw, out); });
    std::string expected = main_program;
    expected.replace(expected.find('@'), 1, nw->cname);
    EXPECT_EQ(text, expected);
}
}  // namespace
