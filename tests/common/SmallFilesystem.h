// Real file-system failures for the tests of saving: a tiny file system that
// can be filled or made read-only, and a file size limit.
#pragma once

#include <sys/resource.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace quon::test {

// Runs `body` in a forked copy of this process, after `prepare` has set the
// child up; the text the body returns is the result. nullopt when `prepare`
// fails (the caller skips). The body must not use Qt.
std::optional<std::string> inChildProcess(const std::function<bool()>& prepare,
                                          const std::function<std::string()>& body);

// Runs `body` in a child process that sees a fresh tmpfs of `bytes` bytes
// mounted on `folder` (an empty folder), in a mount namespace of its own so
// that no other process sees it. The body returns "" when its checks held,
// else what went wrong; that text is the result. nullopt when no file system
// can be mounted here (neither root nor user namespaces): the caller skips.
// The body must not use Qt: it runs in a forked copy of the test.
std::optional<std::string> inSmallFilesystem(const std::filesystem::path& folder, size_t bytes,
                                             const std::function<std::string()>& body);
// Inside the body: makes the small file system read-only.
bool remountReadOnly(const std::filesystem::path& folder);
// Inside the body: fills the file system holding `folder` until not one more
// byte fits.
void fillUp(const std::filesystem::path& folder);

// While it lives, no file of this process may grow beyond `bytes`: a write
// past that fails with EFBIG from the kernel (SIGXFSZ is ignored meanwhile,
// so the write fails instead of the process being killed).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

// True when permission bits do not stop this process (it runs as root).
bool permissionsDoNotBite();

} // namespace quon::test
