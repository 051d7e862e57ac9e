// quon-bench records RECORD...: what saving keeps of a game record. Each
// record is read as Open SGF game reads it, its game composed and scrambled
// as Save Game writes it (without a file: the write itself is not what is
// measured), and the copy compared with the original, property by property,
// by a reading that shares nothing with the game reader. The copy is also
// opened again as Open QCR game does.
#include "BenchCommon.h"
#include "Commands.h"

#include "model/GameRecordWriter.h"
#include "model/QcrFormat.h"
#include "model/RecordComparison.h"
#include "model/SgfGameReader.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace quon::bench {

namespace {

std::string jsonList(const std::vector<std::string>& items)
{
    std::string j = "[";
    for (size_t i = 0; i < items.size(); ++i)
        j += (i ? ", " : "") + jsonString(items[i]);
    return j + "]";
}

} // namespace

int recordsCommand(int argc, char** argv)
{
    std::map<std::string, int> count;
    for (int i = 2; i < argc; ++i) {
        const std::string file = argv[i];
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ++count["records"];
        std::string line = "{\"file\": " + jsonString(file);
        const SgfReadResult read = readSgfGame(bytes, SgfReadOptions{1, false});
        if (!read.Ok) {
            const bool size = read.Error.find("board; only games on a 19 x 19") != std::string::npos;
            ++count[size ? "refused_board_size" : "refused_other"];
            std::printf("%s, \"read\": false, \"error\": %s}\n", line.c_str(), jsonString(read.Error).c_str());
            continue;
        }
        ++count["read"];
        const std::string qcr =
            qcrBytesFromRecordText(joinRecordLines(composeGameRecordLines(gameRecordContentOf(read))));
        const RecordProperties original = recordProperties(bytes);
        const RecordProperties copy = recordProperties(qcrFileToSgf(qcr));
        const RecordDifference d = compareRecords(original, copy);
        const SgfReadResult again = readQcrGame(qcr, SgfReadOptions{1, false});
        // What of the game opened again differs from the game read, if anything.
        const char* reopened = !again.Ok                                  ? "refused"
                               : again.Moves != read.Moves                ? "moves differ"
                               : !(again.Info == read.Info)               ? "information differs"
                               : again.Black != read.Black || again.White != read.White ? "setup differs"
                               : !read.Moves.empty() && again.FirstMoveColour != read.FirstMoveColour
                                   ? "first colour differs"
                                   : "same";
        const bool reread = std::string(reopened) == "same";
        const char* moves = d.MovesSame ? "same" : d.MovesSameButPasses ? "passes" : "differ";
        count[std::string("moves_") + moves] += 1;
        count["info_same"] += d.Lost.empty() && d.Invented.empty() && d.Changed.empty();
        count["properties_lost"] += static_cast<int>(d.Lost.size());
        count["properties_invented"] += static_cast<int>(d.Invented.size());
        count["properties_changed"] += static_cast<int>(d.Changed.size());
        count["setup_same"] += d.SetupSame;
        count["reopened_same"] += reread;
        count["with_notice"] += !read.Notices.empty();
        std::string notices;
        for (const std::string& n : read.Notices)
            notices += (notices.empty() ? "" : " ") + n;
        std::printf("%s, \"read\": true, \"charset\": %s, \"notice\": %s, \"lost\": %s, \"invented\": %s, "
                    "\"changed\": %s, \"moves\": \"%s\", \"setup_same\": %s, \"reopened\": \"%s\"}\n",
                    line.c_str(), jsonString(read.Charset).c_str(), jsonString(notices).c_str(),
                    jsonList(d.Lost).c_str(), jsonList(d.Invented).c_str(), jsonList(d.Changed).c_str(), moves,
                    d.SetupSame ? "true" : "false", reopened);
    }
    std::string summary = "{\"summary\": {";
    bool first = true;
    for (const auto& [name, n] : count) {
        summary += (first ? "" : ", ") + jsonString(name) + ": " + std::to_string(n);
        first = false;
    }
    std::printf("%s}}\n", summary.c_str());
    return 0;
}

} // namespace quon::bench
