// Placeholder builders until the statement builders land.
#include "frontend/builders.h"
#include <string>

void newckt() {}
void startckt1() {}
void startckt2() {}
void startckt3() {}
void startckt4() {}
void errckt() {}
void addnetid() {}
void addin() {}
void addout() {}
void addio() {}
void addzero() {}
void addone() {}
void swireid() {}
void addwire() {}
void savid1() {}
void savid2() {}
void addlab1() {}
void addlab2() {}
void savtyp() {}
void svattrn() {}
void attrsav1() {}
void attrsav2() {}
void attrsav3() {}
void attrsav4() {}
void addgate1() {}
void addgate2() {}
void sfltgat() {}
void sfltio() {}
void sflttyp() {}
void sfltext() {}
void addfault1() {}
void addfault2() {}
void addrw() {}
void addpw() {}
void doinl1() {}
void doinlm() {}
void dooutl1() {}
void dooutlm() {}
void dockt() {}
int numeric(std::string_view) { return 1; }
std::string nwname() { return ""; }
std::string gatename() { return ""; }
