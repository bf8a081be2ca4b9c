#pragma once
// One copy of the game at a time on a data folder: two would write through the same ".tmp"
// files and replace each other's save and settings. The lock is an exclusive `flock` on the
// file "lock" there; the system releases it however the process ends.
namespace quillmoor::shell {

class DataFolderLock {
public:
    // Takes the lock without waiting. When another process holds it the start is refused
    // ("Quillmoor is already running: ...", status 1); fatal when the file cannot be opened
    // or locked, with the system's reason. Changes no file but "lock", which it creates if it is missing.
    DataFolderLock();
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    int fd_;
};

}  // namespace quillmoor::shell
