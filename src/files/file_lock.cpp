// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vexor::files {

namespace {

constexpr std::chrono::milliseconds PollInterval{10};

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

FileLock::~FileLock() {
    release();
}

FileLock::FileLock(FileLock&& other) noexcept : fd_(other.fd_), status_(other.status_), why_(std::move(other.why_)) {
    other.fd_ = -1;
    other.status_ = LockStatus::Missing;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = other.fd_;
        status_ = other.status_;
        why_ = std::move(other.why_);
        other.fd_ = -1;
        other.status_ = LockStatus::Missing;
    }
    return *this;
}

void FileLock::release() {
    if (fd_ >= 0) ::close(fd_); // closing lets the lock go
    fd_ = -1;
    if (status_ == LockStatus::Locked) status_ = LockStatus::Missing;
}

FileLock FileLock::Take(const std::string& path, std::chrono::milliseconds patience) {
    FileLock lock;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            const int error = errno;
            if (error == ENOENT || error == ENOTDIR) return lock;
            lock.status_ = LockStatus::Failed;
            lock.why_ = std::strerror(error);
            return lock;
        }
        bool granted = false;
        for (;;) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                granted = true;
                break;
            }
            if (errno != EWOULDBLOCK && errno != EINTR) {
                lock.status_ = LockStatus::Failed;
                lock.why_ = std::strerror(errno);
                ::close(fd);
                return lock;
            }
            if (std::chrono::steady_clock::now() >= deadline) break;
            std::this_thread::sleep_for(PollInterval);
        }
        if (!granted) {
            ::close(fd);
            lock.status_ = LockStatus::Busy;
            return lock;
        }
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && SameFile(held, named)) {
            lock.fd_ = fd;
            lock.status_ = LockStatus::Locked;
            return lock;
        }
        // The file was replaced while this waited: the lock is on the old one.
        ::close(fd);
        if (std::chrono::steady_clock::now() >= deadline) {
            lock.status_ = LockStatus::Busy;
            return lock;
        }
    }
}

} // namespace vexor::files
