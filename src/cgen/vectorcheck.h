// Checks of the input vector lines, written into every simulator that
// reads vectors. The simulators read a short line's missing fields as 0, a
// character that is not a hexadecimal digit as the digit 0, and keep the
// low bits of a value wider than its input; the check leaves that as it is
// and reports each kind of mistake once on standard error at the end of the
// run ("PROGRAM: warning: ..."), with how many vector lines had it and the
// first one (counted from 0, as --vcd and the fault report count).
//
// Run-time interface of the text (all static, prefix vchk_):
//   vchk_start(argv0)   names the simulator in the messages (argv[0]'s last
//                       path component); call it first
//   vchk_line(line)     checks one vector line (up to its line end or NUL);
//                       call it once per vector line, in order
//   vchk_refuse(arg, usage)  refuses the argument arg: a message, the usage
//                       line "usage: PROGRAM USAGE", exit status 2
//   vchk_crlf(line, &len)    drops the CR of a CR LF line end in place
#pragma once

#include <cstdio>

#include "model/records.h"

namespace cgen {

// The check text for the primary inputs of `nw` (their widths in order).
void write_vector_check(std::FILE* out, network* nw);

}  // namespace cgen
