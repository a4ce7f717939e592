// Numbers read from a description, checked against the range a construct
// supports before any arithmetic is done on them.
#pragma once

#include <optional>
#include <string>

// The decimal (base 10) or C-style (base 0: 0x hex, leading 0 octal)
// integer that makes up all of `text`, when it lies in [low, high];
// nothing when the text is not such a number or lies outside.
std::optional<int> bounded_number(const std::string& text, long low, long high, int base = 10);
