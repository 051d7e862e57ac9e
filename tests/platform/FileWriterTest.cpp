// The one way files are written: on real full, read-only and size-limited
// file systems, over protected files and through links.
#include "platform/FileWriter.h"

#include "common/SmallFilesystem.h"
#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quon;
using namespace quon::test;
namespace fs = std::filesystem;

namespace {

// Reads the whole file as raw bytes, with no newline translation. If the file cannot be opened,
// the stream fails and the result is an empty string.
std::string readAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is closed at the end of the statement, so the bytes are on disk before the
// writer under test runs.
void put(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

// Masking with 07777 drops the file-type bits and keeps the permission, setuid, setgid and sticky
// bits, so the result compares directly with values such as 0640. If stat fails, st stays zeroed
// and the result is 0.
mode_t modeOf(const fs::path& file)
{
    struct stat st {};
    stat(file.c_str(), &st);
    return st.st_mode & 07777;
}

// Every name in the folder: a failed save leaves no half-written file behind.
std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    // Sorting makes the comparison independent of directory order, which is why each expected list
    // is given in sorted order.
    std::sort(names.begin(), names.end());
    return names;
}

const std::string Old(1300, 'o'); // a saved record of about this size
const std::string New(10000, 'n'); // more than one page of the small disk

} // namespace

TEST(FileWriter, ReplacesAFileKeepingItsPermissionsAndCreatesNewOnes)
{
    TempFolder tmp;
    const fs::path kept = tmp.path() / "kept.QCR";
    put(kept, Old);
    chmod(kept.c_str(), 0640);
    // The file is replaced with the 10000-byte New, and its 0640 mode is expected to stay instead
    // of being reset.
    ASSERT_TRUE(tryWriteFile(kept, New));
    EXPECT_EQ(readAll(kept), New);
    EXPECT_EQ(modeOf(kept), 0640u);

    const fs::path fresh = tmp.path() / "fresh.dgr";
    // The umask can only be read by setting it, so it is restored at once. With a mask of 022, a
    // new file is expected to get 0666 & ~022, which is 0644.
    const mode_t mask = umask(022);
    umask(mask);
    ASSERT_TRUE(tryWriteFile(fresh, ""));
    EXPECT_EQ(readAll(fresh), "");
    EXPECT_EQ(modeOf(fresh), 0666u & ~mask);
    // Only the two target files remain, so no temporary file is left in the folder.
    EXPECT_EQ(namesIn(tmp.path()), (std::vector<std::string>{"fresh.dgr", "kept.QCR"}));
}

TEST(FileWriter, WritesThroughALinkAndLeavesTheLink)
{
    TempFolder tmp;
    fs::create_directory(tmp.path() / "real");
    put(tmp.path() / "real" / "game.QCR", Old);
    // The link target is relative and resolves against the link's folder, giving
    // tmp/real/game.QCR.
    fs::create_symlink("real/game.QCR", tmp.path() / "link.QCR");
    ASSERT_TRUE(tryWriteFile(tmp.path() / "link.QCR", New));
    // The link must still be a link afterwards, with the new content written into the file it
    // points to.
    EXPECT_TRUE(fs::is_symlink(tmp.path() / "link.QCR"));
    EXPECT_EQ(readAll(tmp.path() / "real" / "game.QCR"), New);
}

TEST(FileWriter, RefusesWhatItMustNotReplace)
{
    TempFolder tmp;
    const fs::path locked = tmp.path() / "locked.BzP";
    put(locked, Old);
    chmod(locked.c_str(), 0444);
    fs::create_directory(tmp.path() / "folder.dgr");
    struct Case {
        fs::path target;
        const char* reason;
    } cases[] = {
        // Refused even for root, who could write it: its owner protected it.
        {locked, "the file is write-protected"},
        {tmp.path() / "folder.dgr", "it is a folder"},
        {tmp.path() / "no" / "such" / "folder.txt", "No such file or directory"},
        {"/dev/null", "it is not a regular file"},
    };
    for (const Case& c : cases) {
        // Each refusal must return the exact reason text shown in its case.
        const FileWriteResult r = tryWriteFile(c.target, New);
        EXPECT_FALSE(r.ok) << c.target;
        EXPECT_EQ(r.reason, c.reason) << c.target;
    }
    // After all the refusals, the protected file keeps both its content and its 0444 mode, and no
    // stray file is left.
    EXPECT_EQ(readAll(locked), Old);
    EXPECT_EQ(modeOf(locked), 0444u);
    EXPECT_EQ(namesIn(tmp.path()), (std::vector<std::string>{"folder.dgr", "locked.BzP"}));
    // The message wraps the path in quotes, adds the reason and ends with a period.
    EXPECT_EQ(fileWriteMessage(locked, "the file is write-protected"),
              "Cannot save \"" + locked.string() + "\": the file is write-protected.");
}

TEST(FileWriter, AFullDiskAndAReadOnlyDiskLeaveTheOldFile)
{
    TempFolder tmp;
    const fs::path mountPoint = tmp.path() / "disk";
    fs::create_directory(mountPoint);
    const fs::path game = mountPoint / "game.QCR";
    // inSmallFilesystem returns no value when no small file system can be mounted. Otherwise it
    // returns the lambda's string, where an empty string means every check passed and any other
    // text names the first stage that failed.
    const auto failure = inSmallFilesystem(mountPoint, 64 * 1024, [&]() -> std::string {
        put(game, Old);
        // fillUp leaves a file named "filler" that takes up the free space, as the expected list
        // of names below shows.
        fillUp(mountPoint);
        FileWriteResult r = tryWriteFile(game, New);
        if (r.ok || r.reason != "No space left on device")
            return "full: " + r.reason;
        if (readAll(game) != Old)
            return "full: the old file changed";
        if (namesIn(mountPoint) != std::vector<std::string>{"filler", "game.QCR"})
            return "full: a file was left behind";
        // Room for a part of the new file: the write starts and fails midway.
        fs::resize_file(mountPoint / "filler", fs::file_size(mountPoint / "filler") - 4096);
        // With 4096 bytes free, part of the 10000-byte New fits, so the write fails midway, yet
        // the old content must still read back unchanged.
        r = tryWriteFile(game, New);
        if (r.ok || readAll(game) != Old)
            return "nearly full: " + r.reason;

        // The filler is removed before remounting, so the failures below come from the read-only
        // mount and not from a lack of space.
        fs::remove(mountPoint / "filler");
        if (!remountReadOnly(mountPoint))
            return "cannot remount read-only";
        r = tryWriteFile(game, New);
        if (r.ok || r.reason != "Read-only file system")
            return "read-only: " + r.reason;
        // Creating a file that does not exist yet on the read-only disk is refused with the same
        // reason.
        r = tryWriteFile(mountPoint / "other.QCR", New);
        if (r.ok || r.reason != "Read-only file system")
            return "read-only, new file: " + r.reason;
        return readAll(game) == Old ? "" : "read-only: the old file changed";
    });
    if (!failure)
        GTEST_SKIP() << "no small file system can be mounted here (needs root or user namespaces)";
    EXPECT_EQ(*failure, "");
}

TEST(FileWriter, AFileSizeLimitLeavesTheOldFile)
{
    TempFolder tmp;
    const fs::path game = tmp.path() / "game.QCR";
    put(game, Old);
    {
        // The limit lasts only until the closing brace. New, at 10000 bytes, exceeds 2000 while
        // Old, at 1300, does not, and the checks after the block run without the limit.
        FileSizeLimit limit(2000);
        const FileWriteResult r = tryWriteFile(game, New);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.reason, "File too large");
    }
    EXPECT_EQ(readAll(game), Old);
    EXPECT_EQ(namesIn(tmp.path()), std::vector<std::string>{"game.QCR"});
}

TEST(FileWriter, AWriteTheDeviceCannotTakeIsReported)
{
    // Each byte reaches the descriptor directly: nothing waits in a buffer
    // whose failed flush could go unnoticed.
    const int fd = open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        GTEST_SKIP() << "no /dev/full here";
    // Every write to /dev/full fails with "No space left on device", so this checks that the
    // failure reported by writeAllAndSync carries that reason.
    EXPECT_EQ(writeAllAndSync(fd, "x"), "No space left on device");
    close(fd);
}

TEST(FileWriter, AFolderWithoutWritePermissionKeepsItsFile)
{
    TempFolder tmp;
    const fs::path folder = tmp.path() / "shut";
    fs::create_directory(folder);
    put(folder / "ProNames.txt", "Lee\n");
    chmod((folder / "ProNames.txt").c_str(), 0666);
    // The file itself stays writable (0666), but the 0555 folder lets no entry be created in it.
    // The test expects "Permission denied" and unchanged content, not a write into the file in
    // place.
    chmod(folder.c_str(), 0555);
    // The folder above must be searchable so that the other user can reach the folder.
    chmod(tmp.path().c_str(), 0755);
    auto attempt = [&] {
        const FileWriteResult r = tryWriteFile(folder / "ProNames.txt", "Kim\n");
        return r.ok ? std::string("written") : r.reason;
    };
    // Root passes every permission check: then the attempt runs as nobody.
    const auto reason = permissionsDoNotBite()
                            ? inChildProcess([] { return setgid(65534) == 0 && setuid(65534) == 0; }, attempt)
                            : std::optional<std::string>(attempt());
    // There is no reason only when the child process could not change user. The folder's write
    // permission is restored on both exits before anything else runs.
    if (!reason) {
        chmod(folder.c_str(), 0755);
        GTEST_SKIP() << "running as root and cannot become another user to test permissions";
    }
    chmod(folder.c_str(), 0755);
    EXPECT_EQ(*reason, "Permission denied");
    EXPECT_EQ(readAll(folder / "ProNames.txt"), "Lee\n");
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"ProNames.txt"});
}
