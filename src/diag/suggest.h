// "did you mean" suggestions: the known word nearest to a misspelt one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Edit distance without regard to case; a swap of two neighbouring
// characters counts as one edit.
int edit_distance(std::string_view a, std::string_view b);

// The candidate nearest to `word` within a third of its length (at least
// one edit), other than `word` itself; empty when there is none or when
// the word is shorter than three characters.
std::string nearest_word(std::string_view word, const std::vector<std::string>& candidates);

// "; did you mean 'xor'?" for the nearest candidate, else "".
std::string did_you_mean(std::string_view word, const std::vector<std::string>& candidates);
