%{
/* Grammar of the circuit description language. No rule carries a value:
   every action calls one builder, and the text travels through idval. */
#include <cstdio>
#include <cstring>

#include "frontend/builders.h"
#include "frontend/parse.h"

int yylex();

/* The parser's own messages, in the words of a yacc parser. */
static const char* parser_message(const char* text)
{
    return std::strcmp(text, "memory exhausted") == 0 ? "yacc stack overflow" : text;
}
#define YY_(Msgid) parser_message(Msgid)
%}

%token CIRCUIT 257 ENDCIRCUIT 258 BLANK 259 EOL 260 INPUT 261 OUTPUT 262 ID 263
%token WIRE 264 FAULT 265 COMMA 266 LPAREN 267 RPAREN 268 IO 269 CKTNAME 270
%token EQUALS 271 COLON 272 ZERO 273 ONE 274 ROMWORD 275 PLAWORD 276

%start description

%%

start_mark      : %empty                                        { newckt(); }
                ;
description     : start_mark circuit_list blank_lines_opt
                ;
circuit_list    : circuit                                       { dockt(); }
                | circuit_list circuit                          { dockt(); }
                ;
circuit         : blank_lines_opt circuit_header statement_list circuit_end
                ;
blank_lines_opt : blank_lines
                | %empty
                ;
blank_lines     : blank_lines empty_line
                | empty_line
                ;
empty_line      : EOL
                ;
label_list      : label                                         { addlab1(); }
                | label_list EOL label                          { addlab2(); }
                ;
label           : ID COLON
                ;
labels_opt      : label_list
                | %empty
                ;
circuit_header  : labels_opt BLANK CIRCUIT EOL                  { startckt1(); }
                | labels_opt BLANK CIRCUIT BLANK id_list EOL    { startckt2(); }
                | labels_opt BLANK CIRCUIT BLANK attr_list EOL  { startckt3(); }
                | labels_opt BLANK CIRCUIT BLANK id_list COMMA attr_list EOL { startckt4(); }
                | error EOL                                     { yyerrok; yyclearin; errckt(); }
                ;
circuit_end     : labels_opt BLANK ENDCIRCUIT EOL
                ;
statement_list  : statement
                | statement_list statement
                ;
statement       : labels_opt cktname_stmt
                | labels_opt declaration
                | labels_opt gate_stmt
                | empty_line
                | error EOL                                     { yyerrok; yyclearin; }
                ;
declaration     : input_stmt
                | output_stmt
                | io_stmt
                | one_stmt
                | zero_stmt
                | wire_stmt
                | fault_stmt
                | romword_stmt
                | plaword_stmt
                ;
cktname_stmt    : BLANK CKTNAME BLANK id_list EOL               { addnetid(); }
                ;
input_stmt      : BLANK INPUT BLANK id_list EOL                 { addin(); }
                ;
output_stmt     : BLANK OUTPUT BLANK id_list EOL                { addout(); }
                ;
io_stmt         : BLANK IO BLANK id_list EOL                    { addio(); }
                ;
zero_stmt       : BLANK ZERO BLANK id_list EOL                  { addzero(); }
                ;
one_stmt        : BLANK ONE BLANK id_list EOL                   { addone(); }
                ;
romword_stmt    : BLANK ROMWORD BLANK id_list EOL               { addrw(); }
                ;
plaword_stmt    : BLANK PLAWORD BLANK id_list EOL               { addpw(); }
                ;
wire_stmt       : BLANK WIRE BLANK ID wire_name_mark COMMA attr_list EOL { addwire(); }
                ;
fault_stmt      : BLANK FAULT BLANK ID fault_gate_mark COMMA ID fault_pin_mark COMMA ID fault_kind_mark EOL
                                                                { addfault1(); }
                | BLANK FAULT BLANK ID fault_gate_mark COMMA ID fault_pin_mark COMMA ID fault_kind_mark COMMA ID fault_text_mark EOL
                                                                { addfault2(); }
                ;
gate_stmt       : BLANK ID BLANK gate_type_mark gate_inputs COMMA gate_outputs COMMA attr_list EOL
                                                                { addgate1(); }
                | BLANK ID BLANK gate_type_mark gate_inputs COMMA gate_outputs EOL
                                                                { addgate2(); }
                ;
gate_inputs     : ID                                            { doinl1(); }
                | LPAREN id_list RPAREN                         { doinlm(); }
                ;
gate_outputs    : ID                                            { dooutl1(); }
                | LPAREN id_list RPAREN                         { dooutlm(); }
                ;
id_list         : ID                                            { savid1(); }
                | id_list COMMA ID                              { savid2(); }
                ;
attr_list       : attr_list COMMA ID EQUALS attr_name_mark ID   { attrsav1(); }
                | attr_list COMMA ID EQUALS attr_name_mark LPAREN id_list RPAREN { attrsav2(); }
                | ID EQUALS attr_name_mark ID                   { attrsav3(); }
                | ID EQUALS attr_name_mark LPAREN id_list RPAREN { attrsav4(); }
                ;
gate_type_mark  : %empty                                        { savtyp(); }
                ;
attr_name_mark  : %empty                                        { svattrn(); }
                ;
wire_name_mark  : %empty                                        { swireid(); }
                ;
fault_gate_mark : %empty                                        { sfltgat(); }
                ;
fault_pin_mark  : %empty                                        { sfltio(); }
                ;
fault_kind_mark : %empty                                        { sflttyp(); }
                ;
fault_text_mark : %empty                                        { sfltext(); }
                ;

%%
