/*
 * Helpers shared by the bench commands: they load a page image into the recognition tables, write
 * output files with a stderr report on failure, escape strings for JSON and take medians.
 */
#include "BenchCommon.h"

#include "model/PackedPage.h"
#include "model/Recotypes.h"
#include "platform/FileWriter.h"
#include "platform/ui/PageFile.h"

#include <QString>

#include <algorithm>
#include <cstdio>

namespace quon::bench {

bool loadBenchPage(const char* path, std::string& error)
{
    LoadedPage page = loadPageFile(QString::fromLocal8Bit(path));
    if (!page.ok()) {
        error = page.error.toStdString();
        return false;
    }
    // The tables are reset only after the file has loaded, so a failed load leaves the previous
    // page's tables as they were.
    resetTablesToStart();
    installPage(monoRows(page.mono));
    return true;
}

bool writeOutput(const std::filesystem::path& file, const std::string& bytes)
{
    const FileWriteResult written = tryWriteFile(file, bytes);
    if (!written)
        std::fprintf(stderr, "%s\n", fileWriteMessage(file, written.reason).c_str());
    return written.ok;
}

std::string jsonString(const std::string& s)
{
    std::string out = "\"";
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

double median(std::vector<double> v)
{
    // An empty sample gives 0 rather than failing.
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    // An odd count takes the middle value; an even count averages the two middle ones, e.g. {1, 3,
    // 5, 7} gives (3 + 5) / 2 = 4.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace quon::bench
