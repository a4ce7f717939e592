// Files found relative to the running program, so that an installed copy
// uses the library and the tools installed with it, wherever the
// installation lies.
#pragma once

#include <string>

// The folder holding the running program's executable (symbolic links
// resolved); empty when it cannot be told.
std::string executable_directory();

// The path of `relative` (taken from the executable's folder) when such a
// file exists there; otherwise empty.
std::string beside_executable(const std::string& relative);

// The path of the folder `relative` (taken from the executable's folder)
// when it exists; otherwise empty.
std::string folder_beside_executable(const std::string& relative);

// The outside program `name`: its path when an executable of that name
// stands next to the running program, otherwise the bare name (looked up on
// PATH when it is run).
std::string sibling_program(const std::string& name);
