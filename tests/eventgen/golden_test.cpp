// The whole text of the threaded code of a one-inverter network and the
// main program of a small network, compared line for line.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "eventgen/eventgen.h"
#include "model/globals.h"
#include "model/program.h"
#include "runtime/text.h"
#include "support/capture.h"
#include "support/netbuild.h"

namespace {

// Holds the C text expected from eventgen for two small networks and compares it with what the
// writers produce. For the inverter the expected text is joined from pieces in output order:
// types, records, tables, linking code, then the simulating function. For the second network only
// the end of the main program's text is compared whole, and the waveform support before it is
// searched for a few fragments. The generated function name is read from the network after the
// run, since it is not fixed. A change to the emitted text, even in its spacing, has to be
// repeated in these strings.
const char* const prologue = R"(#include <stdio.h>
#include <stdlib.h>

int count;
#define INPINIT {0,};
long Old[1] = INPINIT;
long New[1] = INPINIT;
typedef struct Nshadow
{
   struct Nshadow *Next;
   struct Nshadow *Prev;
   void *Rtn;
   struct Gshadow *Gate;
   struct Gshadow *Driver;
}
NSHADOW;

typedef struct Gshadow
{
   struct Nshadow *Begin;
   struct Nshadow *End;
   void *Up;
   void *Down;
   void *Schedule;
   struct Nshadow *Head;
   long Value; /* the output's value, toggled by QUEUE and DEQUEUE */
}
GSHADOW;

/* Routine numbers of the record tables: entries of the simulating
   function's routine table */
enum Routine
{
   R_NONE, R_EVUP, R_EVDN, R_EVUP1, R_EVDN1, R_UP0, R_DN0, R_UP1,
   R_DN1, R_UP2, R_DN2, R_UP3, R_DN3, R_UP4, R_DN4, R_UP5,
   R_DN5, R_UP6, R_DN6, R_UP7, R_DN7, R_UP8, R_DN8, R_UP9,
   R_DN9, R_UP10, R_DN10, R_QUEUE, R_DEQUEUE, R_MONITOR, R_MONITOR1, R_TRAILER,
   R_TRAILER1, R_NOT, R_NOT1
};

)";

// a is read by the inverter (N0); y is the output's monitor shadow (N1),
// starting at 1 and driven by G0, which sits on level 1.
const char* const records_head = R"(/* The records: net shadows N, gate shadows G, level trailers T, the
   heads of the level lists and the primary outputs' monitor shadows */
NSHADOW N[2];
GSHADOW G[1];
NSHADOW T[2];
NSHADOW *Head[2];
NSHADOW *Outputs[1];

)";

// The tables as text, each number plus 1, four bits a character: Ninit
// -1,-1,R_NOT,0,-1 and -1,-1,R_MONITOR1,1,0; Ginit 1,1,R_NONE,R_NONE,
// R_QUEUE,1,1 (R_NOT is 33, R_MONITOR1 30, R_QUEUE 27).
const char* const records_tables = R"(/* Net shadows: Next, Prev (shadow numbers, -1 for none), routine,
   gate (a monitor shadow's: the output's value), driver (-1 for none) */
static int Ninit[10];
static const char Ninit_text[] =
   "AAcCBAAApBCB";
/* Gate shadows: Begin, End (shadow numbers), Up, Down, Schedule
   (routines), level, output value */
static int Ginit[7];
static const char Ginit_text[] =
   "CCBBmBCC";
/* Monitor shadows of the primary outputs */
static const int Oinit[] =
{
1,
};

/* Fills the records from the tables; rtn maps routine numbers to the
   simulating function's labels */
static void link_records(void *const *rtn)
{
   int i;
   const int *r;

   for (i = 0; i < 2; i++)
   {
      T[i].Next = 0;
      T[i].Prev = (NSHADOW *)&Head[i];
      T[i].Rtn = rtn[i < 1 ? R_TRAILER : R_TRAILER1];
      T[i].Gate = (GSHADOW *)&Head[i];
      T[i].Driver = 0;
      Head[i] = &T[i];
   }
   text_numbers(Ninit_text, (unsigned int *)Ninit, sizeof Ninit / sizeof Ninit[0], 1);
   for (i = 0, r = Ninit; i < 2; i++, r += 5)
   {
      N[i].Next = r[0] < 0 ? 0 : &N[r[0]];
      N[i].Prev = r[1] < 0 ? 0 : &N[r[1]];
      N[i].Rtn = rtn[r[2]];
      if (r[2] == R_MONITOR || r[2] == R_MONITOR1)
      {
         N[i].Gate = (GSHADOW *)(long)r[3];
      }
      else
      {
         N[i].Gate = &G[r[3]];
      }
      N[i].Driver = r[4] < 0 ? 0 : &G[r[4]];
   }
   text_numbers(Ginit_text, (unsigned int *)Ginit, sizeof Ginit / sizeof Ginit[0], 1);
   for (i = 0, r = Ginit; i < 1; i++, r += 7)
   {
      G[i].Begin = r[0] < 0 ? 0 : &N[r[0]];
      G[i].End = r[1] < 0 ? 0 : &N[r[1]];
      G[i].Up = rtn[r[2]];
      G[i].Down = rtn[r[3]];
      G[i].Schedule = rtn[r[4]];
      G[i].Head = (NSHADOW *)&Head[r[5]];
      G[i].Value = r[6];
   }
   for (i = 0; i < 1; i++)
   {
      Outputs[i] = &N[Oinit[i]];
   }
}
)";

// Starts at the parameter list because the function's generated name goes in front of it. The
// entries of rtn must stand in the order of enum Routine: a record holding R_NOT, 33, gets
// rtn[33], the label NOT. Label addresses exist only inside the function, so the table is passed
// to link_records from here. The linked flag keeps later calls from filling the records again,
// which would put the toggled values and routines back to their start.
const char* const function_head = R"((FILE *ifile)
{
   static void *const rtn[] = {0,&&EVUP,&&EVDN,&&EVUP1,&&EVDN1,&&UP0,&&DN0,&&UP1,&&DN1,&&UP2,&&DN2,&&UP3,&&DN3,&&UP4,&&DN4,&&UP5,&&DN5,&&UP6,&&DN6,&&UP7,&&DN7,&&UP8,&&DN8,&&UP9,&&DN9,&&UP10,&&DN10,&&QUEUE,&&DEQUEUE,&&MONITOR,&&MONITOR1,&&TRAILER,&&TRAILER1,&&NOT,&&NOT1};
   static int linked = 0;
   struct Nshadow *shp;
   struct Gshadow *shp2;
   struct Nshadow **Headwork;

   if (!linked)
   {
      link_records(rtn);
      linked = 1;
   }
   shp2 = 0;
   Headwork = Head;
   shp = Head[0];
   goto * shp->Rtn;
EVUP:
   shp->Rtn = &&EVDN;
   shp2 = shp->Gate;
   goto * shp2->Up;
EVDN:
   shp->Rtn = &&EVUP;
   shp2 = shp->Gate;
   goto * shp2->Down;
EVUP1:
   shp->Rtn = &&EVDN1;
   shp->Driver->Schedule = &&QUEUE;
   shp2 = shp->Gate;
   goto * shp2->Up;
EVDN1:
   shp->Rtn = &&EVUP1;
   shp->Driver->Schedule = &&QUEUE;
   shp2 = shp->Gate;
   goto * shp2->Down;
UP0:
   shp2->Up = &&UP1;
   shp2->Down = &&DN1;
   goto * shp2->Schedule;
DN0:
   shp = shp->Next;
   goto * shp->Rtn;
UP1:
   shp2->Up = &&UP2;
   shp2->Down = &&DN2;
   shp = shp->Next;
   goto * shp->Rtn;
DN1:
   shp2->Up = &&UP0;
   shp2->Down = &&DN0;
   goto * shp2->Schedule;
)";

// UP2/DN2 to UP9/DN9 follow one pattern.
std::string middle_counters()
{
    // Counts 2 to 9 cannot reach or leave zero in one step, so these routines only move the
    // counter and go on to the next shadow, without a jump to Schedule. UP0 and DN1, which do
    // cross that border, are spelled out in function_head.
    std::string text;
    for (int k = 2; k <= 9; ++k) {
        std::string up = std::to_string(k + 1), down = std::to_string(k - 1), K = std::to_string(k);
        // For k = 2 this gives UP2, which sets the labels to UP3 and DN3. Both labels change
        // together, as the pair is what stores the count.
        text += "UP" + K + ":\n   shp2->Up = &&UP" + up +
                ";\n   shp2->Down = &&DN" + up + ";\n   shp = shp->Next;\n   goto * shp->Rtn;\n";
        // For k = 2 this gives DN2, which sets the labels to UP1 and DN1, so that the next fall
        // runs DN1 and schedules the gate.
        text += "DN" + K + ":\n   shp2->Up = &&UP" + down +
                ";\n   shp2->Down = &&DN" + down + ";\n   shp = shp->Next;\n   goto * shp->Rtn;\n";
    }
    return text;
}

// QUEUE splices a gate's shadows, Begin to End, in behind the first entry of the level list, and
// DEQUEUE takes them out again, so two changes of a gate before its shadows run cancel out. Both
// toggle Value. NOT1 and MONITOR1 set the driver's Schedule back to QUEUE, because the block is
// being consumed and must not be unlinked later. A trailer's Gate holds the address of its list
// head, used as a shadow whose first member is Next; writing through it empties the list before
// the next level starts.
const char* const function_tail = R"(UP10:
   shp = shp->Next;
   goto * shp->Rtn;
DN10:
   shp2->Up = &&UP9;
   shp2->Down = &&DN9;
   shp = shp->Next;
   goto * shp->Rtn;
QUEUE:
   shp2->End->Next = shp2->Head->Next;
   shp2->Head->Next->Prev = shp2->End;
   shp2->Head->Next = shp2->Begin;
   shp2->Begin->Prev = shp2->Head;
   shp2->Schedule = &&DEQUEUE;
   shp2->Value ^= 1;
   shp = shp->Next;
   goto * shp->Rtn;
DEQUEUE:
   shp2->Begin->Prev->Next = shp2->End->Next;
   shp2->End->Next->Prev = shp2->Begin->Prev;
   shp2->Schedule = &&QUEUE;
   shp2->Value ^= 1;
   shp = shp->Next;
   goto * shp->Rtn;
NOT:
   shp2 = shp->Gate;
   goto * shp2->Schedule;
NOT1:
   shp->Driver->Schedule = &&QUEUE;
   shp2 = shp->Gate;
   goto * shp2->Schedule;
MONITOR:
   shp->Gate = (struct Gshadow *)((long)(shp->Gate) ^ 1);
   shp = shp->Next;
   goto * shp->Rtn;
MONITOR1:
   shp->Driver->Schedule = &&QUEUE;
   shp->Gate = (struct Gshadow *)((long)(shp->Gate) ^ 1);
   shp = shp->Next;
   goto * shp->Rtn;
TRAILER:
   ((struct Nshadow *)(shp->Gate))->Next = shp;
   shp->Prev = (struct Nshadow *)(shp->Gate);
   Headwork++;
   shp = *Headwork;
   goto * shp->Rtn;
TRAILER1:
   ((struct Nshadow *)(shp->Gate))->Next = shp;
   shp->Prev = (struct Nshadow *)(shp->Gate);
   return;
} /* inv */
)";

// With one inverter the tables stay small enough to check by hand: two shadows, one gate and two
// levels. The counter routines are expected all the same, although the gate's Up and Down are
// R_NONE.
TEST(Golden, ThreadedCodeOfAnInverter)
{
    reset_globals();
    NetBuild b("inv");
    net* a = b.input("a");
    net* y = b.output("y");
    b.add(gt::NOT, {a}, {y}, "", "not");
    network* nw = b.finish();

    // The name is read from the network only after this call, and the expected text is built with
    // it.
    std::string text = capture([&](std::FILE* out) { eventgen::write_simulator(nw, out); });
    // Nine characters are the prefix __C and six more. Those six are not compared with anything
    // fixed.
    ASSERT_EQ(nw->cname.size(), 9u);
    EXPECT_EQ(nw->cname.substr(0, 3), "__C");
    // The pieces must follow the order of the output. The text from runtime/text.h is used
    // directly instead of being repeated here, and it stands before the tables because
    // link_records calls text_numbers.
    std::string expected = std::string(prologue) + records_head + runtime::table_text + records_tables + "\nvoid " + nw->cname +
                           function_head + middle_counters() + function_tail;
    EXPECT_EQ(text, expected);
}

// Each @ stands for the simulating function's name and is replaced in the test, so the text must
// hold no other @. The call before the first getvec links the records; the splices in the loop
// need Head and N filled. In a splice, Head[0]->Prev is set before Head[0] is overwritten, as the
// old first entry is reached through it. getvec clears New first, so missing fields read as 0.
// xtoi shifts by four bits for each character: 1f gives 1, then 16 + 15 = 31.
const char* const main_program = R"(

int getvec(FILE *ifile, FILE *ofile);
void putvec(FILE *ifile);
int xtoi(char *is);

int main(int argc, char **argv)
{
   int goodvec;

   vcd_open(argc,argv);
   @(stdout);
   goodvec = getvec(stdin,stdout);
   while (goodvec)
   {
   if (New[0] != Old[0])
   {
      Old[0] = New[0];
      N[0].Next = Head[0];
      N[0].Prev = (struct Nshadow *)(&Head[0]);
      Head[0]->Prev = &N[0];
      Head[0] = &N[0];
   }
   if (New[1] != Old[1])
   {
      Old[1] = New[1];
      N[2].Next = Head[0];
      N[1].Prev = (struct Nshadow *)(&Head[0]);
      Head[0]->Prev = &N[2];
      Head[0] = &N[1];
   }
      @(stdout);
      if (vcd_file) vcd_dump();
      putvec(stdout);
      goodvec = getvec(stdin,stdout);
   }
   vcd_close();
   return 0;
}

/* Reads one line of any length, its newline included, into a buffer
   that grows as needed, and returns the buffer */
static char *getline_any(FILE *ifile)
{
   static char *buf = 0;
   static size_t size = 0;
   size_t len = 0;
   int c;

   do
   {
      if (len + 2 > size)
      {
         size = size ? 2 * size : 4096;
         buf = realloc(buf, size);
         if (buf == 0)
         {
            fputs("Out of memory reading a vector line\n", stderr);
            exit(1);
         }
      }
      c = getc(ifile);
      if (c != EOF)
      {
         buf[len++] = (char)c;
      }
   }
   while (c != EOF && c != '\n');
   buf[len] = '\0';
   vchk_crlf(buf, &len);
   return buf;
}

int getvec(FILE *ifile, FILE *ofile)
{
   int i;
   char *cvp,*evp,tc;
   char *buf;

   if (feof(ifile))
   {
      return 0;
   }
   buf = getline_any(ifile);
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
      buf = getline_any(ifile);
      if (feof(ifile))
      {
	 return 0;
      }
   }
   vchk_line(buf);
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

void putvec(FILE *ifile)
{
   int i;

   for (i=0 ; i<2 ; i++)
   {
      fprintf(ifile,"%lx",(unsigned long)Outputs[i]->Gate);
      putc(',',ifile);
   }
   fprintf(ifile,"%lx",(unsigned long)Outputs[2]->Gate);
   putc('\n',ifile);
}

int xtoi(char *is)
{
   char *ws;
   unsigned int rv;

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
   return (int)rv;
}
)";

// Input a has one reader and so a block of one shadow, where the same N[0] gets both Next and
// Prev. For b the last shadow, N[2], gets Next and the first, N[1], gets Prev.
TEST(Golden, MainProgramOfTwoInputsAndThreeOutputs)
{
    // b is read by two gates: main splices its block N[1]..N[2].
    reset_globals();
    NetBuild b("top");
    net* a = b.input("a");
    // The variable is c because b is the builder; the net itself is named b.
    net* c = b.input("b");
    net* y = b.output("y");
    net* z = b.output("z");
    net* w = b.output("w");
    b.add(gt::NOT, {a}, {y}, "", "not");
    b.add(gt::BUFF, {c}, {z}, "", "buff");
    // This is the second reader of b. It also reads y, but main splices only the shadows of
    // primary inputs, so y's block does not appear in the expected text.
    b.add(gt::XOR, {c, y}, {w}, "", "xor");
    network* nw = b.finish();
    // The simulator text is thrown away here. The main program refers to its function name and
    // shadow numbers, so both writers run on the same network, in this order.
    capture([&](std::FILE* out) { eventgen::write_simulator(nw, out); });
    std::string text = capture([&](std::FILE* out) { eventgen::write_main_program(nw, out); });
    std::string expected = main_program;
    // The search starts again from the front after each replacement. It ends because a C function
    // name contains no @.
    for (std::size_t at; (at = expected.find('@')) != std::string::npos;) expected.replace(at, 1, nw->cname);
    // The waveform dump's support comes first: inputs are read from New,
    // gate outputs from their shadows' values.
    ASSERT_GT(text.size(), expected.size());
    // The sizes are unsigned, so the check above must stop the test before this subtraction could
    // wrap around. Comparing only the tail keeps the long waveform support out of the expected
    // text.
    EXPECT_EQ(text.substr(text.size() - expected.size()), expected);
    const std::string support = text.substr(0, text.size() - expected.size());
    // Runs over one array each, the signals' element numbers as text.
    EXPECT_NE(support.find("   {&New[0],sizeof New[0],2,3,1},\n   {&G[0].Value,sizeof G[0],3,3,1},\n"
                           "   {0,0,0,0,0}\n};\n"),
              std::string::npos)
        << support;
    // Five signals are listed, the two inputs and then the three gate outputs, matching the runs
    // of 2 and 3 checked above.
    EXPECT_NE(support.find("static const char vcd_index_text[] =\n   \"ABABC\";\n"), std::string::npos) << support;
}
}  // namespace
