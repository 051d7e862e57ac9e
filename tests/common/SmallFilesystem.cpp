/*
 * Runs test bodies in a forked child, so that mounts and namespaces stay out of the test process.
 * inChildProcess forks, lets prepare set the child up, runs the body and sends its text back
 * through a pipe that the parent reads to the end before waiting. Exit code 77 from the child
 * means prepare failed and becomes nullopt. FileSizeLimit lowers the file-size limit for its
 * lifetime, then restores it together with the old SIGXFSZ handler.
 */
#include "common/SmallFilesystem.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quon::test {

namespace {

bool writeText(const char* file, const std::string& text)
{
    // Without O_CREAT, only existing files open, such as the /proc files written here; a short
    // write counts as a failure.
    const int fd = open(file, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return ok;
}

// A mount namespace of this process's own: directly as root, else inside a
// user namespace where this user is root.
bool ownMountNamespace()
{
    if (geteuid() == 0 && unshare(CLONE_NEWNS) == 0)
        return true;
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    // The kernel requires setgroups to say deny before an unprivileged process may write gid_map;
    // the result of this write is not checked.
    writeText("/proc/self/setgroups", "deny");
    // Maps uid and gid 0 inside the namespace to this user, one id each.
    return writeText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
           writeText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}

constexpr int CannotPrepare = 77;

} // namespace

std::optional<std::string> inChildProcess(const std::function<bool()>& prepare,
                                          const std::function<std::string()>& body)
{
    int report[2];
    if (pipe(report) != 0)
        return std::nullopt;
    // Flushed before the fork, so output buffered in the parent is not written a second time by
    // the child.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        close(report[0]);
        // _exit skips the exit handlers and destructors that the child inherited from the test
        // process.
        if (!prepare())
            _exit(CannotPrepare);
        const std::string failure = body();
        (void)!write(report[1], failure.data(), failure.size());
        _exit(0);
    }
    // The parent closes its write end so that read returns 0 once the child's end closes; reading
    // before waitpid keeps a long report from blocking the child on a full pipe.
    close(report[1]);
    std::string failure;
    char buffer[512];
    ssize_t n = 0;
    while ((n = read(report[0], buffer, sizeof buffer)) > 0)
        failure.append(buffer, static_cast<size_t>(n));
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == CannotPrepare)
        return std::nullopt;
    // A signal or any exit code other than 0 becomes a failure text carrying the raw status.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child process ended abnormally (status " + std::to_string(status) + ")";
    return failure;
}

std::optional<std::string> inSmallFilesystem(const std::filesystem::path& folder, size_t bytes,
                                             const std::function<std::string()>& body)
{
    const auto mountIt = [&] {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
        // Making the whole tree private first keeps the new tmpfs from propagating to other
        // namespaces; mode=0777 lets the mapped user write in it.
        return ownMountNamespace() && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
    };
    return inChildProcess(mountIt, body);
}

bool remountReadOnly(const std::filesystem::path& folder)
{
    return mount("tmpfs", folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

void fillUp(const std::filesystem::path& folder)
{
    const std::string filler = (folder / "filler").string();
    const int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    // Big pieces first, then single bytes, until the last page is used.
    for (size_t piece : {size_t{65536}, size_t{4096}, size_t{1}}) {
        // Each piece size writes until a write comes up short, then the smaller pieces fill what
        // the bigger ones could not.
        const std::string block(piece, 'f');
        while (write(fd, block.data(), block.size()) == static_cast<ssize_t>(block.size())) {
        }
    }
    close(fd);
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    // SIGXFSZ is ignored before the limit drops, so a write past the limit cannot kill the
    // process.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit lower = old_;
    // Only the soft limit changes; the hard limit stays as it was.
    lower.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lower);
}

FileSizeLimit::~FileSizeLimit()
{
    // Restored in reverse order: the limit first, then the signal handler.
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
}

bool permissionsDoNotBite() { return geteuid() == 0; }

} // namespace quon::test
