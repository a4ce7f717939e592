%{
/* Grammar of the circuit description language. No rule carries a value:
   every action calls one builder, and the text travels through idval. */
#include <cstdio>
#include <cstring>

#include "frontend/builders.h"
#include "frontend/parse.h"
#include "frontend/syntax_report.h"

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

%define parse.error custom
%start description

%%

start_mark      : %empty                                        { begin_description(); }
                ;
description     : start_mark circuit_list blank_lines_opt
                ;
circuit_list    : circuit                                       { end_circuit(); }
                | circuit_list circuit                          { end_circuit(); }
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
label_list      : label                                         { start_label_list(); }
                | label_list EOL label                          { extend_label_list(); }
                ;
label           : ID COLON
                ;
labels_opt      : label_list
                | %empty
                ;
circuit_header  : labels_opt BLANK CIRCUIT EOL                  { start_plain_circuit(); }
                | labels_opt BLANK CIRCUIT BLANK id_list EOL    { start_circuit_with_names(); }
                | labels_opt BLANK CIRCUIT BLANK attr_list EOL  { start_circuit_with_attributes(); }
                | labels_opt BLANK CIRCUIT BLANK id_list COMMA attr_list EOL { start_circuit_with_names_and_attributes(); }
                | error EOL                                     { yyerrok; yyclearin; start_unparsed_circuit(); }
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
cktname_stmt    : BLANK CKTNAME BLANK id_list EOL               { add_circuit_names(); }
                ;
input_stmt      : BLANK INPUT BLANK id_list EOL                 { declare_inputs(); }
                ;
output_stmt     : BLANK OUTPUT BLANK id_list EOL                { declare_outputs(); }
                ;
io_stmt         : BLANK IO BLANK id_list EOL                    { declare_ioputs(); }
                ;
zero_stmt       : BLANK ZERO BLANK id_list EOL                  { declare_zeros(); }
                ;
one_stmt        : BLANK ONE BLANK id_list EOL                   { declare_ones(); }
                ;
romword_stmt    : BLANK ROMWORD BLANK id_list EOL               { add_rom_word(); }
                ;
plaword_stmt    : BLANK PLAWORD BLANK id_list EOL               { add_pla_word(); }
                ;
wire_stmt       : BLANK WIRE BLANK ID wire_name_mark COMMA attr_list EOL { add_wire_attributes(); }
                ;
fault_stmt      : BLANK FAULT BLANK ID fault_gate_mark COMMA ID fault_pin_mark COMMA ID fault_kind_mark EOL
                                                                { add_fault_statement(); }
                | BLANK FAULT BLANK ID fault_gate_mark COMMA ID fault_pin_mark COMMA ID fault_kind_mark COMMA ID fault_text_mark EOL
                                                                { add_fault_statement_with_text(); }
                ;
gate_stmt       : BLANK ID BLANK gate_type_mark gate_inputs COMMA gate_outputs COMMA attr_list EOL
                                                                { add_gate_statement_with_attributes(); }
                | BLANK ID BLANK gate_type_mark gate_inputs COMMA gate_outputs EOL
                                                                { add_gate_statement(); }
                ;
gate_inputs     : ID                                            { take_single_input(); }
                | LPAREN id_list RPAREN                         { take_input_list(); }
                ;
gate_outputs    : ID                                            { take_single_output(); }
                | LPAREN id_list RPAREN                         { take_output_list(); }
                ;
id_list         : ID                                            { start_id_list(); }
                | id_list COMMA ID                              { extend_id_list(); }
                ;
attr_list       : attr_list COMMA ID EQUALS attr_name_mark ID   { append_value_attribute(); }
                | attr_list COMMA ID EQUALS attr_name_mark LPAREN id_list RPAREN { append_list_attribute(); }
                | ID EQUALS attr_name_mark ID                   { start_attributes_with_value(); }
                | ID EQUALS attr_name_mark LPAREN id_list RPAREN { start_attributes_with_list(); }
                ;
gate_type_mark  : %empty                                        { keep_gate_type(); }
                ;
attr_name_mark  : %empty                                        { keep_attribute_name(); }
                ;
wire_name_mark  : %empty                                        { keep_wire_name(); }
                ;
fault_gate_mark : %empty                                        { keep_fault_gate(); }
                ;
fault_pin_mark  : %empty                                        { keep_fault_pin(); }
                ;
fault_kind_mark : %empty                                        { keep_fault_kind(); }
                ;
fault_text_mark : %empty                                        { keep_fault_text(); }
                ;

%%

/* The specified one-line message, then a located one that names the
   token and what could stand there. */
static int yyreport_syntax_error(const yypcontext_t* context)
{
    yyerror("syntax error");
    yysymbol_kind_t kinds[YYNTOKENS];
    const int count = yypcontext_expected_tokens(context, kinds, YYNTOKENS);
    std::vector<std::string> expected;
    for (int i = 0; i < count; ++i) expected.emplace_back(yysymbol_name(kinds[i]));
    const yysymbol_kind_t got = yypcontext_token(context);
    explain_syntax_error(got == YYSYMBOL_YYEOF ? std::string() : yysymbol_name(got), expected);
    return 0;
}
