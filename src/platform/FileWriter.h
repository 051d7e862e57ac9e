// The one way the program and the bench write a file.
//
// The bytes go to a new file beside the target (same folder, so the rename
// below never crosses file systems); every write, the sync to the disk and
// the close are checked, and only then is the new file renamed over the old
// one. A failure at any step removes the new file and leaves the old one as
// it was, byte for byte. Buffered writers cannot promise that: a library
// that keeps small writes in a buffer may learn of a full disk only when it
// flushes, and some report the flush's failure nowhere, so the bytes here go
// straight to the descriptor.
//
// A target that is write-protected (no write permission bit at all, or one
// this process may not write) is refused, not replaced; a replaced file keeps
// its permission bits (and, for root, its owner). A symbolic link is written
// through: the file it points to is replaced and the link stays.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quon {

struct FileWriteResult {
    bool ok = false;
    // Why it failed, in words for the user ("No space left on device", "the
    // file is write-protected"); empty on success.
    std::string reason;
    explicit operator bool() const { return ok; }
};

// Replaces (or creates) `target` with `bytes` as described above.
FileWriteResult tryWriteFile(const std::filesystem::path& target, std::string_view bytes);

// "Cannot save "PATH": REASON." for the recognition side's messages.
std::string fileWriteMessage(const std::filesystem::path& target, const std::string& reason);

// Writes all of `bytes` to an open descriptor and syncs it to the disk,
// retrying interrupted and partial writes. Empty on success, else the reason.
// (The step of tryWriteFile that meets a full disk; tests run it on
// /dev/full.)
std::string writeAllAndSync(int fd, std::string_view bytes);

} // namespace quon
