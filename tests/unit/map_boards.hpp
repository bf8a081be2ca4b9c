#pragma once
// Which catalogue boards stand on the overworld map, and the stored solution of each
// (tests/data/solutions.txt): shared by the catalogue tests and the solver.
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace quillmoor::testing {

// The catalogue ids that stand on no map point: never reached by play, so never solved.
inline const std::set<std::string> OFF_MAP = {"2",  "71", "92", "70", "31", "25", "k5", "11",
                                              "35", "22", "73", "k2", "77", "26", "62"};

// Id → its solution as text, one token per move ("0hL 1bU"); empty when the file cannot
// be read.
inline std::map<std::string, std::string> stored_solutions() {
    std::map<std::string, std::string> out;
    std::ifstream in(QM_SOURCE_DIR "/tests/data/solutions.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::size_t space = line.find(' ');
        out[line.substr(0, space)] = space == std::string::npos ? "" : line.substr(space + 1);
    }
    return out;
}

}  // namespace quillmoor::testing
