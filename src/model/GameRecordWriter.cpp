#include "model/GameRecordWriter.h"

#include "model/QcrFormat.h"
#include "model/SgfTree.h"

#include <cctype>
#include <cstring>

namespace quon {

namespace {

// 1 to 21 map to 'a' to 'u' (96 + 1 is 'a'); any other value, 0 included, is written as 't'.
char coordLetter(int v) { return v >= 1 && v <= 21 ? static_cast<char>(96 + v) : 't'; }

// A value keeps its line breaks (a game comment, or a name a record broke
// over two lines, written back as read); other control characters become
// spaces.
std::string prop(const std::string& name, const std::string& value)
{
    return name + "[" + escapeSgfValue(plainValueText(value, true)) + "]";
}

// Appends the stones of one colour, ten to a line; `line` carries the
// unfinished line over to the next colour.
void stoneLines(const char* name, const std::vector<StonePoint>& stones, std::string& line,
                std::vector<std::string>& lines)
{
    int inLine = 0;
    for (const StonePoint& p : stones) {
        line += std::string(name) + "[" + coordLetter(p.X) + coordLetter(p.Y) + "]";
        if (++inLine == 10) {
            lines.push_back(line);
            line.clear();
            inLine = 0;
        }
    }
}

} // namespace

std::vector<std::string> composeGameRecordLines(const GameRecordContent& c)
{
    const GameInfo& g = c.Info;
    std::vector<std::string> lines;
    // A QCR record begins with EV whatever the game holds: it is the frame
    // the file leaves out.
    lines.push_back("(;" + prop("EV", recordInfoValue(g, "EV").value_or("")));
    // The charset line follows EV on its own line in every record.
    lines.push_back(RecordCharset);
    // EV is skipped here because it opened the first line. A property whose value is nullopt
    // leaves no line at all.
    for (const char* name : InfoPropertyOrder)
        if (std::strcmp(name, "EV") != 0)
            if (const auto value = recordInfoValue(g, name))
                lines.push_back(prop(name, *value));
    bool copyright = false;
    for (const auto& [ident, value] : g.Kept) {
        lines.push_back(prop(ident, value));
        copyright = copyright || ident == "CP";
    }
    if (g.Created && !copyright)
        lines.push_back(RecordCopyright);
    // The ';' closes the root node on whatever line came last; at least two lines exist at this
    // point.
    lines.back() += ";";

    std::string line;
    stoneLines("AB", c.Black, line, lines);
    stoneLines("AW", c.White, line, lines);
    // Stones are written for every diagram type; only the moves depend on it.
    const bool withMoves = c.DiagramType != DiaPosition;
    const bool stones = !c.Black.empty() || !c.White.empty();
    // Without setup stones, the root's ';' already opens the first move's node, so no extra ';' is
    // needed. Without moves, the stones end the last node.
    if (withMoves && stones && !c.Moves.empty()) {
        // The moves go into a node of their own after the setup stones.
        if (line.empty() && !lines.empty())
            lines.back() += ";";
        else
            line += ";";
    }
    // A partly filled line of stones is pushed before the moves, so moves never share a line with
    // stones.
    if (!line.empty()) {
        lines.push_back(line);
        line.clear();
    }
    if (withMoves) {
        const size_t n = c.Moves.size();
        for (size_t k = 1; k <= n; ++k) {
            const MoveRecord& m = c.Moves[k - 1];
            // Parity decides the colour. With FirstMoveColour 1, move 1 gives (0 + 1) % 2 = 1,
            // Black, and move 2 gives White; with 0, move 1 is White.
            line += (static_cast<int32_t>(k) - 1 + c.FirstMoveColour) % 2 == 1 ? "B[" : "W[";
            line += coordLetter(m.X);
            line += coordLetter(m.Y);
            // Each move is a node of its own; the last needs no ';' because ')' closes the tree.
            line += k < n ? "];" : "]";
            // Moves 1-10 fill the first line and 11-20 the second, and a shorter rest goes on a
            // last line.
            if (k % 10 == 0) {
                lines.push_back(line);
                line.clear();
            }
        }
        if (!line.empty())
            lines.push_back(line);
    }

    // The log is one C property: the header opens it, each log line is escaped on its own line,
    // and a lone ']' closes it.
    if (c.InsertLog && !c.LogLines.empty()) {
        lines.push_back(RecordLogHeader);
        for (const std::string& l : c.LogLines)
            lines.push_back(escapeSgfValue(l));
        lines.push_back("]");
    }
    lines.push_back(")");
    return lines;
}

std::string joinRecordLines(const std::vector<std::string>& lines)
{
    std::string text;
    // The last line also gets CR LF.
    for (const std::string& l : lines)
        text += l + "\r\n";
    return text;
}

std::string qcrBytesFromRecordText(const std::string& text)
{
    const size_t head = std::strlen(QcrHead);
    const size_t tail = std::strlen(QcrTail);
    // A text shorter than head and tail together gives empty bytes rather than a negative-length
    // cut.
    if (text.size() < head + tail)
        return {};
    return ScrambleQcr(text.substr(head, text.size() - head - tail));
}

EmptySlots findEmptySlots(const std::vector<MoveRecord>& moves, const std::vector<bool>& recordPasses)
{
    EmptySlots slots;
    for (size_t k = 0; k < moves.size(); ++k) {
        const auto number = static_cast<int32_t>(k + 1);
        // Numbers are 1-based. A slot is tested as a double before it is tested as empty, and a
        // move beyond the end of recordPasses counts as no pass.
        if (moves[k] == DoubleMove)
            slots.Doubles.push_back(number);
        else if (moves[k] == EmptyMove && !(k < recordPasses.size() && recordPasses[k]))
            slots.Missing.push_back(number);
    }
    return slots;
}

namespace {
std::string numberRanges(const std::vector<int32_t>& numbers)
{
    std::string text;
    for (size_t i = 0; i < numbers.size();) {
        size_t j = i;
        // Only steps of exactly one join a run: {3, 57, 58, 59, 60} gives "3, 57-60".
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1)
            ++j;
        text += (text.empty() ? "" : ", ") + std::to_string(numbers[i]);
        if (j > i)
            text += "-" + std::to_string(numbers[j]);
        i = j + 1;
    }
    return text;
}
} // namespace

std::string emptySlotsQuestion(const EmptySlots& slots)
{
    std::string text;
    // Singular or plural follows the count of move numbers, not the count of runs.
    if (!slots.Missing.empty())
        text += (slots.Missing.size() == 1 ? "Move " : "Moves ") + numberRanges(slots.Missing) +
                (slots.Missing.size() == 1 ? " has no stone" : " have no stone");
    if (!slots.Doubles.empty())
        text += std::string(text.empty() ? "" : "; ") + (slots.Doubles.size() == 1 ? "move " : "moves ") +
                numberRanges(slots.Doubles) + (slots.Doubles.size() == 1 ? " is" : " are") + " claimed by two stones";
    // When only doubles are listed, the text starts with "moves" and is capitalised here.
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    // Missing {12} and Doubles {30, 31} give "Move 12 has no stone; moves 30-31 are claimed by two
    // stones. Saved now, they become passes. Save the game anyway?"
    return text + ". Saved now, " + (slots.Missing.size() + slots.Doubles.size() == 1 ? "it becomes a pass" : "they become passes") +
           ". Save the game anyway?";
}

bool gameHasUnsavedMoves()
{
    // SetupStones[1] and [2] are the black and white setup stones, as gameRecordContentFromTables
    // reads them.
    return Reco.GameSaved == 0 &&
           (Reco.MoveCount > 0 || Reco.SetupStones[1].Count > 0 || Reco.SetupStones[2].Count > 0);
}

GameRecordContent gameRecordContentOf(const SgfReadResult& read)
{
    GameRecordContent c;
    // DiagramType and InsertLog keep their defaults, so the moves are written and no log is added.
    c.Info = read.Info;
    c.FirstMoveColour = read.FirstMoveColour;
    c.Moves = read.Moves;
    c.Black = read.Black;
    c.White = read.White;
    return c;
}

GameRecordContent gameRecordContentFromTables(const GameInfo& info)
{
    GameRecordContent c;
    c.Info = info;
    c.DiagramType = Reco.DiagramType;
    c.FirstMoveColour = Reco.FirstMoveColour;
    // MoveTable is read from index 1, and at most MaxMoves moves are taken, whatever MoveCount
    // holds.
    for (int32_t m = 1; m <= Reco.MoveCount && m <= MaxMoves; ++m)
        c.Moves.push_back(Reco.MoveTable[m]);
    c.Black.assign(Reco.SetupStones[1].begin(), Reco.SetupStones[1].end());
    c.White.assign(Reco.SetupStones[2].begin(), Reco.SetupStones[2].end());
    return c;
}

} // namespace quon
