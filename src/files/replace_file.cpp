// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/replace_file.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace vexor::files {

namespace {

// A temporary is named NAME.vexor-tmp.PID.NUMBER: the writer's process id tells whether its
// writer still runs.
constexpr std::string_view TemporaryTag = ".vexor-tmp.";

std::string Reason(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a chain of symbolic links ends at (path itself when it is no link); it need not
// exist. Empty when the chain does not end.
std::string FinalTarget(std::string path) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::string target(4096, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return {};
        target.resize(static_cast<std::size_t>(n));
        path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
    }
    return {};
}

// The process id in a temporary's name, or 0 when name is no temporary.
pid_t WriterOf(std::string_view name) {
    const auto tag = name.rfind(TemporaryTag);
    if (tag == std::string_view::npos || tag == 0) return 0;
    std::string_view rest = name.substr(tag + TemporaryTag.size());
    const auto dot = rest.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 >= rest.size()) return 0;
    long long pid = 0;
    for (const char c : rest.substr(0, dot)) {
        if (c < '0' || c > '9' || pid > 100000000) return 0;
        pid = pid * 10 + (c - '0');
    }
    for (const char c : rest.substr(dot + 1))
        if (c < '0' || c > '9') return 0;
    return static_cast<pid_t>(pid);
}

bool WriterGone(pid_t pid) {
    if (pid == ::getpid()) return true; // this process writes one file at a time
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Removes the stale temporaries in folder; only those of the file named only, when given.
void RemoveStale(const std::string& folder, const std::string& only) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        const pid_t pid = WriterOf(name);
        if (pid <= 0) continue;
        if (!only.empty() && !(name.starts_with(only) && name.substr(only.size()).starts_with(TemporaryTag))) continue;
        if (WriterGone(pid)) ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

// Opens a new, unique file beside path. The mode is left to the umask, as for any new file.
int OpenTemporary(const std::string& path, std::string& tempPath) {
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        tempPath =
            path + std::string(TemporaryTag) + std::to_string(::getpid()) + "." + std::to_string(random() % 1000000u);
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable: a power loss after this leaves the new file under its name,
// not the old one. The file is already in place, so a folder that cannot be synced (some file
// systems refuse) is no failure.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Termination signals held back while a temporary file exists; they are delivered as soon as
// it is renamed or removed.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, signal);
        ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
    }
    ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t previous_{};
};

// keepMode: the permissions of the file replaced, which the new contents keep.
std::string WriteTemporaryAndRename(const std::string& target, std::string_view contents, const mode_t* keepMode) {
    const SignalsHeld held;
    std::string tempPath;
    const int fd = OpenTemporary(target, tempPath);
    if (fd < 0) return Reason("cannot create the file", errno);
    if (keepMode != nullptr) (void)::fchmod(fd, *keepMode);
    if (!WriteAll(fd, contents) || ::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(tempPath.c_str());
        return Reason("cannot write the file", error);
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(tempPath.c_str());
        return Reason("cannot write the file", error);
    }
    if (std::rename(tempPath.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(tempPath.c_str());
        return Reason("cannot replace the file", error);
    }
    return {};
}

} // namespace

bool IsTemporaryName(std::string_view name) {
    return WriterOf(name) > 0;
}

void RemoveStaleTemporaries(const std::string& folder) {
    RemoveStale(folder, {});
}

std::string ReplaceFileContents(const std::string& path, std::string_view contents) {
    const std::string target = FinalTarget(path);
    if (target.empty()) return Reason("cannot follow the link", ELOOP);
    mode_t mode = 0;
    bool existed = false;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return "not a regular file, left as it is";
        // Write permission for nobody is read-only even for root, who passes every access test.
        if ((st.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)
            return "the file is read-only, left as it is";
        mode = st.st_mode & 07777;
        existed = true;
    }
    const std::string folder = FolderOf(target);
    RemoveStale(folder, NameOf(target));
    std::string problem = WriteTemporaryAndRename(target, contents, existed ? &mode : nullptr);
    if (!problem.empty()) return problem;
    SyncFolder(folder);
    return {};
}

} // namespace vexor::files
