// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/input_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexor::files {

namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Refuses what is no regular file of at most maxBytes; Read when the file may be read.
InputFile Checked(const struct stat& st, std::size_t maxBytes) {
    InputFile file;
    if (!S_ISREG(st.st_mode)) {
        file.status = InputStatus::NotRegular;
        file.why = KindOf(st.st_mode);
    } else if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        file.status = InputStatus::TooLarge;
        file.why = std::to_string(maxBytes);
    } else {
        file.status = InputStatus::Read;
    }
    return file;
}

InputFile Failed(InputStatus status, int error) {
    InputFile file;
    file.status = status;
    file.why = std::strerror(error);
    return file;
}

} // namespace

InputFile ReadInputFile(const std::string& path, std::size_t maxBytes) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR || path.empty()) return InputFile{};
        return Failed(InputStatus::Unreadable, error);
    }
    if (InputFile refused = Checked(st, maxBytes); refused.status != InputStatus::Read) return refused;

    // The path may have been replaced since: the open file is checked again.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        return Failed(error == ENOENT ? InputStatus::Missing : InputStatus::Unreadable, error);
    }
    InputFile file;
    if (::fstat(fd, &st) != 0) {
        file = Failed(InputStatus::Unreadable, errno);
    } else if (file = Checked(st, maxBytes); file.status == InputStatus::Read) {
        // One byte more than taken, so that a file that grew meanwhile is seen as too large.
        file.contents.resize(static_cast<std::size_t>(st.st_size) + 1);
        std::size_t got = 0;
        while (got < file.contents.size()) {
            const ssize_t n = ::read(fd, file.contents.data() + got, file.contents.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                file = Failed(InputStatus::Unreadable, errno);
                break;
            }
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
            if (got > maxBytes) {
                file.status = InputStatus::TooLarge;
                file.why = std::to_string(maxBytes);
                break;
            }
            if (got == file.contents.size()) file.contents.resize(std::min(got * 2, maxBytes + 1));
        }
        if (file.status == InputStatus::Read) {
            file.contents.resize(got);
        } else {
            file.contents.clear();
        }
    }
    ::close(fd);
    return file;
}

std::string InputProblem(const std::string& path, const InputFile& file) {
    switch (file.status) {
    case InputStatus::Read:
        return {};
    case InputStatus::Missing:
        return path + " does not exist";
    case InputStatus::NotRegular:
        if (file.why.starts_with("not ")) return path + " is " + file.why;
        return path + " is " + file.why + ", not a regular file";
    case InputStatus::TooLarge:
        return path + " is larger than " + file.why + " bytes";
    case InputStatus::Unreadable:
        return path + " cannot be read: " + file.why;
    }
    return {};
}

} // namespace vexor::files
