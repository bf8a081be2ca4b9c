// Linked into every fuzz target: the readers log each fault they meet, and a million inputs
// would fill the disk with a log file, so the fuzzers log to standard output alone (which
// libFuzzer's -close_fd_mask=1 closes).
#include "util/log.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quillmoor::util::log_to_standard_output_only();
    return 0;
}
