#pragma once
// The faults found while reading one file, logged at level Error: past a bound the rest
// are counted without a line each, so that a file of junk cannot flood the log.
#include <cstddef>
#include <string>
#include <string_view>

namespace quillmoor::util {

class FaultLog {
public:
    // Faults logged one by one; one more line then says the rest are skipped.
    static constexpr std::size_t MAX_LOGGED = 20;

    // `file` names the file in that last line ("save", "settings"); it must outlive this.
    explicit FaultLog(std::string_view file) : file_(file) {}

    void fault(const std::string& message);

private:
    std::string_view file_;
    std::size_t faults_ = 0;
};

}  // namespace quillmoor::util
