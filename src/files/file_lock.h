// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An exclusive lock on a file shared by several copies of the program (flock). Writers
// replace such a file by renaming a new one over it, so the lock is taken on the file the
// name holds at the moment it is granted: a lock that ends up on a file already replaced is
// dropped and taken again on the new one.

#include <chrono>
#include <string>

namespace vexor::files {

enum class LockStatus {
    Locked,
    Missing, // no such file: nothing to lock
    Busy,    // another program held it for the whole patience
    Failed,  // it cannot be opened or locked
};

class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Waits at most patience for the lock; never blocks longer.
    static FileLock Take(const std::string& path, std::chrono::milliseconds patience);

    LockStatus status() const { return status_; }
    bool locked() const { return status_ == LockStatus::Locked; }
    const std::string& why() const { return why_; } // for Failed
    // Lets the lock go (as the destructor does).
    void release();

private:
    int fd_ = -1;
    LockStatus status_ = LockStatus::Missing;
    std::string why_;
};

} // namespace vexor::files
