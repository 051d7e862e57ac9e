/*
 * Reads and writes a file holding one text entry per line. Each entry read keeps its raw bytes
 * next to the UTF-8 text that recordTextToUtf8 makes of them. historyListBytes writes those bytes
 * back unchanged and writes from the text only for entries without bytes. addToHistory puts a new
 * entry at the front of a plain string list and refuses blank or repeated entries.
 */
#include "model/HistoryList.h"

#include "model/TextCodec.h"
#include "platform/FileWriter.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace quon {

std::vector<HistoryEntry> parseHistoryList(const std::string& bytes)
{
    std::vector<HistoryEntry> entries;
    size_t i = 0;
    while (i < bytes.size()) {
        // CR and LF both end a line and empty pieces are skipped, so "a\r\nb" gives "a" and "b"
        // with no entry between them.
        const size_t end = bytes.find_first_of("\r\n", i);
        const size_t stop = end == std::string::npos ? bytes.size() : end;
        if (stop > i) {
            std::string line = bytes.substr(i, stop - i);
            entries.push_back({recordTextToUtf8(line), std::move(line)});
        }
        i = stop + 1;
    }
    return entries;
}

std::string historyListBytes(const std::vector<HistoryEntry>& entries, const char* lineEnd)
{
    std::string out;
    for (const HistoryEntry& e : entries) {
        if (!e.Bytes.empty()) {
            out += e.Bytes;
        } else {
            std::string text = e.Text;
            // A line break inside the text would split the entry in two when the list is read
            // back, so both kinds become spaces.
            std::replace(text.begin(), text.end(), '\r', ' ');
            std::replace(text.begin(), text.end(), '\n', ' ');
            out += text;
        }
        // Every entry, the last included, ends with lineEnd.
        out += lineEnd;
    }
    return out;
}

std::vector<HistoryEntry> loadHistoryList(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened reads as an empty list.
    if (!in)
        return {};
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return parseHistoryList(bytes);
}

bool saveHistoryList(const std::filesystem::path& file, const std::vector<HistoryEntry>& entries, std::string* error,
                     const char* lineEnd)
{
    const FileWriteResult written = tryWriteFile(file, historyListBytes(entries, lineEnd));
    // The message is filled only on failure and only when the caller gave a place for it.
    if (!written && error)
        *error = fileWriteMessage(file, written.reason);
    return written.ok;
}

bool addToHistory(std::vector<std::string>& list, const std::string& entry)
{
    // all_of is true on an empty string, so "" counts as blank, as do texts made only of spaces or
    // control bytes.
    const bool blank =
        std::all_of(entry.begin(), entry.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
    if (blank || std::find(list.begin(), list.end(), entry) != list.end())
        return false;
    // The newest entry goes first, and the list is not shortened here.
    list.insert(list.begin(), entry);
    return true;
}

} // namespace quon
