// The C file is written under a temporary name in its own folder and only
// renamed to its real name when the run succeeds, so that a failed or
// interrupted run leaves no empty or half-written file behind.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// The buffer of the streams the C text goes to: large, so that a large
// file is written in few calls.
constexpr std::size_t text_buffer_size = std::size_t{1} << 20;

// Creates the temporary beside `path` and returns its stream; null, with
// errno telling why, when the folder does not allow it. One pending file at
// a time; it is removed at exit unless committed.
std::FILE* open_pending(const std::string& path);

// Closes the pending file and gives it its real name; false (errno set)
// when that fails. Does nothing when no file is pending.
bool commit_pending();

// Closes and removes the pending file, if any.
void discard_pending();
