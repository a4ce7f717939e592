// The C compilers the generated event-driven simulators must build with:
// gcc as cktevent runs it, gcc with the checks of current compilers turned
// into errors, gcc with optimisation, and clang-16 (when installed).
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

struct CCompiler {
    const char* what;
    std::vector<std::string> command;
};

inline std::vector<CCompiler> event_c_compilers()
{
    const std::vector<std::string> strict{"-std=gnu99",
                                          "-Werror=implicit-int",
                                          "-Werror=implicit-function-declaration",
                                          "-Werror=int-conversion",
                                          "-Werror=incompatible-pointer-types",
                                          "-Werror=return-type"};
    std::vector<CCompiler> compilers{{"gcc", {"gcc"}}};
    std::vector<std::string> gcc_strict{"gcc"};
    gcc_strict.insert(gcc_strict.end(), strict.begin(), strict.end());
    compilers.push_back({"gcc, strict", gcc_strict});
    compilers.push_back({"gcc -O2", {"gcc", "-O2"}});
    if (std::system("command -v clang-16 >/dev/null 2>&1") == 0) {
        std::vector<std::string> clang{"clang-16"};
        clang.insert(clang.end(), strict.begin(), strict.end());
        compilers.push_back({"clang-16, strict", clang});
    }
    return compilers;
}
