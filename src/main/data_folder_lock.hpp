#pragma once
// One copy of the game at a time on a data folder: two would write through the same ".tmp"
// files and replace each other's save and settings. The lock is an exclusive `flock` on the
// file "lock" there; the system releases it however the process ends, and the fatal hook
// lets go of it before its box.
#include <optional>
#include <string>

namespace quillmoor::shell {

class DataFolderLock {
public:
    // Takes the lock without waiting. When another process holds it the start is refused
    // ("Quillmoor is already running: ...", status 1); a file that cannot be opened is fatal,
    // with the system's reason. A file system that cannot lock at all (NFS without its lock
    // daemon) only earns a warning: the game plays on without the lock. Changes no file but
    // "lock", which it creates if it is missing.
    DataFolderLock();
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Why the folder is not locked, for the log; taken before the log's first line, so that a
    // second copy cannot truncate the first one's log, it is logged by start-up after them.
    const std::optional<std::string>& warning() const { return warning_; }

    // Lets go of the lock this process holds, if any, at once and for every copy of its
    // descriptor: for the fatal hook, before its box, which a player may leave up or which
    // may outlive a killed game, so that the next start is not turned away. The object
    // still owns its descriptor, now unlocked.
    static void release_held();

private:
    int fd_;
    std::optional<std::string> warning_;
};

}  // namespace quillmoor::shell
