#pragma once
// `solver --check`: the optimum of every map board with and without each of its features,
// and its difficulty against the map, from a stored table of figures that is recomputed
// for the boards whose hash no longer matches.
#include <cstddef>
#include <string>

#include "main/catalogue.hpp"

namespace quillmoor::solver {

struct CheckOptions {
    std::string table;          // the stored figures
    bool write = false;         // rewrite the table with every board's figures
    bool recompute = false;     // ignore the table and search every board again
    std::size_t budget = 4000000;
    unsigned threads = 1;
};

// Prints the table; answers the process's exit code: 1 when a designed board breaks a
// rule, when a stored solution is longer than its board's optimum, or the table is unreadable.
int run_check(const shell::Catalogue& catalogue, const CheckOptions& options);

}  // namespace quillmoor::solver
