/*
 * Reads a game record's main line straight from its parsed tree, then compares two such readings
 * property by property. recordProperties decodes the bytes and walks every property of the main
 * line. It turns moves into "B pd" strings and expands setup stones into sorted single points. It
 * also keeps each game-information identifier with its last non-empty value. compareRecords lists
 * the information lost, invented or changed. It then checks moves and setup for equality, once as
 * they are and once with passes dropped.
 */
#include "model/RecordComparison.h"

#include "model/GameInfo.h"
#include "model/SgfGameReader.h"
#include "model/SgfTree.h"
#include "model/TextCodec.h"

#include <algorithm>
#include <iterator>

namespace quon {

namespace {

bool isInfoProperty(const std::string& ident)
{
    // An identifier counts as game information when the game reader keeps it or when
    // InfoPropertyOrder names it.
    return isKeptInfoProperty(ident) || std::any_of(std::begin(InfoPropertyOrder), std::end(InfoPropertyOrder),
                                                    [&](const char* name) { return ident == name; });
}

std::string point(const std::string& value)
{
    // Only two letters, each from a to s, name a board point. Any other value ("", "t", "tt",
    // "st") becomes "tt", so every spelling of a pass compares equal.
    const bool onBoard = value.size() == 2 && value[0] >= 'a' && value[0] <= 's' && value[1] >= 'a' && value[1] <= 's';
    return onBoard ? value : "tt";
}

// The points of one AB or AW value: one point, or a rectangle "aa:cc".
void setupPoints(const std::string& colour, const std::string& value, std::vector<std::string>& out)
{
    // The corners may come in either order: "cc:aa" gives the same nine points as "aa:cc", in the
    // form "B aa".
    if (value.size() == 5 && value[2] == ':') {
        for (char x = std::min(value[0], value[3]); x <= std::max(value[0], value[3]); ++x)
            for (char y = std::min(value[1], value[4]); y <= std::max(value[1], value[4]); ++y)
                out.push_back(colour + " " + std::string{x, y});
        return;
    }
    out.push_back(colour + " " + value);
}

std::vector<std::string> withoutPasses(std::vector<std::string> moves)
{
    // A move reads "B tt", so the text from index 2 on is its point. After point() every pass has
    // this exact form.
    moves.erase(std::remove_if(moves.begin(), moves.end(),
                               [](const std::string& m) { return m.size() > 2 && m.substr(2) == "tt"; }),
                moves.end());
    return moves;
}

} // namespace

RecordProperties recordProperties(const std::string& bytes)
{
    RecordProperties r;
    // On a parse error the result keeps Ok false and carries the parser's message.
    const SgfParseResult parsed = parseSgfTree(decodeRecordText(bytes).Utf8);
    if (parsed.Error) {
        r.Error = parsed.Error->message();
        return r;
    }
    for (const int32_t n : parsed.Tree.mainLine())
        for (const SgfProperty& p : parsed.Tree.Nodes[static_cast<size_t>(n)].Properties) {
            if (p.Values.empty())
                continue;
            // Long spellings map to short ones, so "PlayerBlack" and "PB" share one entry.
            const std::string ident = sgfShortName(p.Ident);
            const std::string value = sgfValueText(p.Values.front());
            if (ident == "B" || ident == "W") {
                r.Moves.push_back(ident + " " + point(value));
            } else if ((ident == "AB" || ident == "AW") && r.Moves.empty()) {
                for (const std::string& v : p.Values)
                    setupPoints(ident.substr(1), sgfValueText(v), r.Setup);
            } else if (isInfoProperty(ident) && !(ident == "PL" && !r.Moves.empty())) {
                // (Whose turn it is at a later node is no property of the game.)
                auto it = std::find_if(r.Info.begin(), r.Info.end(), [&](const auto& e) { return e.first == ident; });
                // An empty value removes the entry an earlier node gave, so the last value
                // decides. A new identifier is appended in order of first appearance, and a repeat
                // overwrites the old value in place.
                if (value.empty()) {
                    if (it != r.Info.end())
                        r.Info.erase(it);
                } else if (it == r.Info.end()) {
                    r.Info.emplace_back(ident, value);
                } else {
                    it->second = value;
                }
            }
        }
    // Sorting makes Setup independent of the order of values and rectangles. Moves keep their game
    // order.
    std::sort(r.Setup.begin(), r.Setup.end());
    r.Ok = true;
    return r;
}

RecordDifference compareRecords(const RecordProperties& original, const RecordProperties& copy)
{
    RecordDifference d;
    const auto find = [](const RecordProperties& r, const std::string& ident) {
        return std::find_if(r.Info.begin(), r.Info.end(), [&](const auto& e) { return e.first == ident; });
    };
    // Each identifier appears at most once in Info. An original entry is lost when the copy lacks
    // its identifier, and changed when the values differ.
    for (const auto& [ident, value] : original.Info) {
        const auto it = find(copy, ident);
        if (it == copy.Info.end())
            d.Lost.push_back(ident + "[" + value + "]");
        else if (it->second != value)
            d.Changed.push_back(ident + ": " + value + " -> " + it->second);
    }
    for (const auto& [ident, value] : copy.Info)
        if (find(original, ident) == original.Info.end())
            d.Invented.push_back(ident + "[" + value + "]");
    d.MovesSame = original.Moves == copy.Moves;
    // This still holds when a copy inserted a pass between two moves of one colour or dropped the
    // closing passes, even though MovesSame is then false.
    d.MovesSameButPasses = withoutPasses(original.Moves) == withoutPasses(copy.Moves);
    d.SetupSame = original.Setup == copy.Setup;
    return d;
}

} // namespace quon
