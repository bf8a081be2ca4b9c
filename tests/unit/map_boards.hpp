#pragma once
// Which catalogue boards stand on the overworld map, and the stored solution of each
// (tests/data/solutions.txt): shared by the catalogue tests and the solver.
#include <charconv>
#include <cstddef>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "util/vec2.hpp"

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

// One move of a stored solution: which snake, which of its heads, and the step (y grows
// upward).
struct Step {
    std::size_t snake;
    bool back_head;
    util::Vec2 dir;
};

// A stored solution as moves; none when a token is not a snake index, "h" (head) or "b"
// (back head), and one of "U", "D", "L", "R".
inline std::optional<std::vector<Step>> parse_steps(std::string_view text) {
    std::vector<Step> steps;
    std::istringstream in{std::string(text)};
    for (std::string token; in >> token;) {
        if (token.size() < 3) return std::nullopt;
        Step step{};
        const char* index_end = token.data() + token.size() - 2;
        auto [end, error] = std::from_chars(token.data(), index_end, step.snake);
        if (error != std::errc() || end != index_end) return std::nullopt;
        char head = token[token.size() - 2];
        if (head != 'h' && head != 'b') return std::nullopt;
        step.back_head = head == 'b';
        switch (token.back()) {
            case 'U': step.dir = {0, 1}; break;
            case 'D': step.dir = {0, -1}; break;
            case 'L': step.dir = {-1, 0}; break;
            case 'R': step.dir = {1, 0}; break;
            default: return std::nullopt;
        }
        steps.push_back(step);
    }
    return steps;
}

}  // namespace quillmoor::testing
