#include "platform/FileWriter.h"

#include <cerrno>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quon {

namespace {

namespace fs = std::filesystem;

std::string errnoText(int e) { return std::generic_category().message(e); }

// Follows symbolic links to the file they name (which need not exist yet),
// so that saving through a link replaces the linked file, not the link.
bool resolveLinks(fs::path& path, std::string& reason)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        std::error_code ec;
        const fs::path next = fs::read_symlink(path, ec);
        if (ec) {
            reason = ec.message();
            return false;
        }
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    reason = errnoText(ELOOP);
    return false;
}

// A new file beside the target, hidden, that no one else has opened.
int createSibling(const fs::path& target, fs::path& sibling, std::string& reason)
{
    thread_local std::mt19937 random{std::random_device{}()};
    std::string stem = target.filename().string();
    if (stem.size() > 200) // the sibling's name must stay within a name's length limit
        stem.resize(200);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    static const char Digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix(8, 'x');
        for (char& c : suffix)
            c = Digits[random() % (sizeof Digits - 1)];
        sibling = folder / ("." + stem + ".saving-" + suffix);
        // 0666 less the umask: the permissions any new file of this user gets.
        const int fd = open(sibling.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST) {
            reason = errnoText(errno);
            return -1;
        }
    }
    reason = errnoText(EEXIST);
    return -1;
}

// Why an existing file may not be replaced, or empty when it may.
std::string refusalOf(const fs::path& target, const struct stat& st)
{
    if (S_ISDIR(st.st_mode))
        return "it is a folder";
    if (!S_ISREG(st.st_mode))
        return "it is not a regular file";
    // Root may write anything, so the permission bits are looked at too: a
    // file nobody may write is one its owner protected on purpose.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return "the file is write-protected";
    if (access(target.c_str(), W_OK) != 0) {
        if (errno == EACCES || errno == EPERM)
            return "the file is write-protected";
        return errnoText(errno);
    }
    return {};
}

} // namespace

std::string writeAllAndSync(int fd, std::string_view bytes)
{
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errnoText(errno);
        }
        if (n == 0)
            return errnoText(EIO);
        p += n;
        left -= static_cast<size_t>(n);
    }
    while (fsync(fd) != 0) {
        if (errno != EINTR)
            return errnoText(errno);
    }
    return {};
}

FileWriteResult tryWriteFile(const fs::path& targetIn, std::string_view bytes)
{
    FileWriteResult result;
    if (targetIn.empty() || !targetIn.has_filename()) {
        result.reason = "no file name";
        return result;
    }
    fs::path target = targetIn;
    if (!resolveLinks(target, result.reason))
        return result;

    struct stat old {};
    const bool exists = stat(target.c_str(), &old) == 0;
    if (exists) {
        result.reason = refusalOf(target, old);
        if (!result.reason.empty())
            return result;
    }

    fs::path sibling;
    const int fd = createSibling(target, sibling, result.reason);
    if (fd < 0)
        return result;
    auto fail = [&](const std::string& reason) {
        unlink(sibling.c_str());
        result.reason = reason;
        return result;
    };

    if (exists) {
        // The new file takes the old one's owner (only root can give it) and
        // permission bits.
        if (geteuid() == 0 && (old.st_uid != geteuid() || old.st_gid != getegid()))
            (void)fchown(fd, old.st_uid, old.st_gid);
        if (fchmod(fd, old.st_mode & 07777) != 0) {
            const int e = errno;
            close(fd);
            return fail(errnoText(e));
        }
    }
    const std::string writeError = writeAllAndSync(fd, bytes);
    if (!writeError.empty()) {
        close(fd);
        return fail(writeError);
    }
    // Some file systems report a failed write-back only here.
    if (close(fd) != 0 && errno != EINTR)
        return fail(errnoText(errno));
    if (rename(sibling.c_str(), target.c_str()) != 0)
        return fail(errnoText(errno));

    // The rename itself reaches the disk with the folder; a folder that
    // cannot be synced (some file systems refuse) still holds the new file.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)fsync(dir);
        close(dir);
    }
    result.ok = true;
    return result;
}

std::string fileWriteMessage(const fs::path& target, const std::string& reason)
{
    return "Cannot save \"" + target.string() + "\": " + reason + ".";
}

} // namespace quon
