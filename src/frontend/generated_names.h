// Generated circuit and gate names: "_" , a capital letter and six digits.
#pragma once

#include <string>
#include <string_view>

// True when `name` is an underscore, the capital `letter`, then only
// decimal digits (possibly none).
bool generated_form(std::string_view name, char letter);

// The first name "_<letter>" + the digits of `counter` (six, or more past
// 999999; advanced each try) that the dictionary does not hold.
std::string next_generated_name(char letter, int& counter);
