// Numbers read from a description, checked against the range a construct
// supports before any arithmetic is done on them.
#pragma once

#include <optional>
#include <string>

// The integer at the start of `text`, read as the C library reads one
// (leading blanks and a sign accepted, reading stops at the first character
// that is no digit of `base`, 0 when there is none), when it lies in
// [low, high]; nothing when it lies outside, also past the range of long.
std::optional<int> bounded_number(const std::string& text, long low, long high, int base = 10);
