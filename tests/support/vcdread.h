// A small reader of Value Change Dump files, for checking the dumps the
// generated simulators write. It reads the subset they use: $date,
// $version, $timescale, nested $scope/$upscope, $var, $enddefinitions,
// #time, $dumpvars ... $end, scalar and binary value changes.
#pragma once

#include <map>
#include <string>
#include <vector>

struct VcdVar {
    std::string path;  // scope names and the variable name, joined by '.'
    int width = 0;
    std::string code;
};

struct VcdFile {
    std::string error;  // empty when the text was read without a fault
    std::string date, version, timescale;
    std::vector<VcdVar> vars;
    std::vector<long> times;  // every #time in order
    // Per identifier code: the changes (time, value) in order.
    std::map<std::string, std::vector<std::pair<long, unsigned long>>> changes;
    // Codes given at #0 inside $dumpvars.
    std::vector<std::string> dumpvars;
    // Changes that repeat the variable's previous value.
    int repeated = 0;

    const VcdVar* find(const std::string& path) const;
    // Value of the variable at `time`: its last change at or before it.
    // -1 when it has none.
    long value(const std::string& path, long time) const;
};

VcdFile read_vcd(const std::string& text);
