// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/append_line.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vexor::files {

namespace {

constexpr std::chrono::milliseconds PollInterval{5};

std::string Reason(int error) {
    return std::strerror(error);
}

// Closes the descriptor (and so lets the lock go) on every path.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

std::string AppendLine(const std::string& path, std::string_view header, std::string_view line,
                       std::chrono::milliseconds patience) {
    // O_NONBLOCK: a FIFO without a reader fails at once instead of holding the program.
    Descriptor file;
    file.fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (file.fd < 0) return Reason(errno);
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) return Reason(errno);
    if (!S_ISREG(st.st_mode)) return "it is not a regular file";

    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (::flock(file.fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) return Reason(errno);
        if (std::chrono::steady_clock::now() >= deadline) return "another copy of the program holds it";
        std::this_thread::sleep_for(PollInterval);
    }
    if (::fstat(file.fd, &st) != 0) return Reason(errno);
    std::string text;
    if (st.st_size == 0) text = header;
    text += line;
    if (!WriteAll(file.fd, text)) {
        const int error = errno;
        // What a full disk let through is taken back, so that the file never holds half a line.
        if (::ftruncate(file.fd, st.st_size) != 0) return Reason(error) + " (the file may end in a torn line)";
        return Reason(error);
    }
    if (::fsync(file.fd) != 0) return Reason(errno);
    return {};
}

} // namespace vexor::files
