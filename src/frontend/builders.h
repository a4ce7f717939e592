// Statement builders called by the grammar actions. None takes arguments:
// they read the scanner's idval, the text buffers and the staging lists of
// conngbls.h, and build records.
#pragma once

#include <string_view>

// Compilation and circuit start, names, ports, constants, wires.
void newckt();
void startckt1();
void startckt2();
void startckt3();
void startckt4();
void errckt();  // a header line that failed to parse: start an unnamed circuit
void addnetid();
void addin();
void addout();
void addio();
void addzero();
void addone();
void swireid();
void addwire();
void savid1();
void savid2();

// Labels, gate statements and attributes.
void addlab1();
void addlab2();
void savtyp();
void svattrn();
void attrsav1();
void attrsav2();
void attrsav3();
void attrsav4();
void addgate1();
void addgate2();

// Fault statements.
void sfltgat();
void sfltio();
void sflttyp();
void sfltext();
void addfault1();
void addfault2();

// ROM and PLA word statements.
void addrw();
void addpw();

// Gate pin name lists (network construction).
void doinl1();
void doinlm();
void dooutl1();
void dooutlm();
// End of a circuit.
void dockt();

// 1 when every character is a decimal digit (the empty text too).
int numeric(std::string_view text);
// Next free generated circuit name ("_N" and six digits).
std::string nwname();
// Next free generated gate name ("_G" and six digits).
std::string gatename();
