/*
 * Counts every fault but logs only the first 20 messages, then one closing notice at the 21st and
 * nothing afterwards.
 */
#include "util/fault_log.hpp"

#include "util/log.hpp"

namespace quillmoor::util {

void FaultLog::fault(const std::string& message) {
    ++faults_;
    if (faults_ <= MAX_LOGGED) {
        log(Level::Error, message);
    } else if (faults_ == MAX_LOGGED + 1) {
        log(Level::Error, "Too many damaged " + std::string(file_) + " lines; the rest are skipped without a word");
    }
}

}  // namespace quillmoor::util
