#include "model/SgfGameReader.h"

#include "model/QcrFormat.h"
#include "model/SgfTree.h"
#include "model/TextCodec.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace quon {

namespace {

// The 40 name pairs (short spelling, long spelling) the reader knows.
struct NamePair {
    const char* Short;
    const char* Long;
};
constexpr NamePair SgfPropertyNames[40] = {
    {"B", "Black"},        {"W", "White"},        {"C", "Comment"},   {"GC", "GameComment"}, {"N", "Node"},
    {"PB", "PlayerBlack"}, {"PW", "PlayerWhite"}, {"NB", "NB"},       {"NW", "NW"},          {"BR", "BlackRank"},
    {"WR", "WhiteRank"},   {"AB", "AddBlack"},    {"AW", "AddWhite"}, {"GM", "GaMe"},        {"RE", "REsult"},
    {"DT", "DaTe"},        {"TW", "TW"},          {"TB", "TB"},       {"EV", "EVent"},       {"RO", "ROund"},
    {"PC", "PlaCe"},       {"HA", "HAndicap"},    {"US", "US"},       {"GN", "GameName"},    {"TM", "TiMe"},
    {"VW", "VieW"},        {"RS", "RS"},          {"RU", "RU"},       {"CP", "CoPyright"},   {"KM", "KoMi"},
    {"SO", "SOurce"},      {"FF", "FileFormat"},  {"RG", "RG"},       {"SC", "SC"},          {"BL", "BL"},
    {"WL", "WL"},          {"AE", "AddEmpty"},    {"SZ", "SiZe"},     {"SY", "SY"},          {"GT", "GameTime"},
};

enum Pair : int {
    PairB = 1,
    PairW = 2,
    PairPB = 6,
    PairPW = 7,
    PairBR = 10,
    PairWR = 11,
    PairAB = 12,
    PairAW = 13,
    PairRE = 15,
    PairDT = 16,
    PairEV = 19,
    PairRO = 20,
    PairPC = 21,
    PairHA = 22,
    PairUS = 23,
    PairKM = 30,
    PairSO = 31,
    PairGT = 40,
};

constexpr const char* TooManyMoves = "Too many moves in the game ";
constexpr const char* BadMove = "Game - Bad! Move No ";
constexpr const char* NoGame = "This is not a game record, or one cut short before its first move or stone: "
                               "nothing was read.";

// A letter's value: "a" is 1 ... "t" is 20; anything else counts as "t".
uint8_t letterValue(char c) { return c >= 'a' && c <= 't' ? static_cast<uint8_t>(c - 'a' + 1) : NoMoveCoord; }

std::optional<int32_t> parseDecimal(const std::string& text)
{
    const std::string s = trimmedText(text);
    if (s.empty() || s.size() > 9)
        return std::nullopt;
    int32_t v = 0;
    for (const char c : s) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// The game information is one-line texts: a line break or a tab inside a
// value becomes a space, as in the dialog's edits.
std::string singleLine(const std::string& v) { return trimmedText(plainValueText(v, false)); }

// A value as the record keeps it and writes it back: its line breaks kept,
// other control characters spaces, and trimmed after that, as reading the
// saved record trims it.
std::string valueAsKept(const SgfProperty& p) { return trimmedText(plainValueText(sgfValueText(p.Values.front()), true)); }

void setIfNumber(int32_t& field, const std::string& text)
{
    if (const auto v = parseDecimal(text))
        field = *v;
}

class GameReader {
  public:
    explicit GameReader(const SgfReadOptions& options) : options_(options)
    {
        r_.Info = GameInfo::forRecord();
        r_.FirstMoveColour = options.FirstMoveColour;
    }

    SgfReadResult read(const std::string& bytes)
    {
        RecordText decoded = decodeRecordText(bytes);
        r_.Charset = decoded.Charset;
        if (!decoded.Notice.empty())
            r_.Notices.push_back(decoded.Notice);
        SgfParseResult parsed = parseSgfTree(decoded.Utf8);
        if (parsed.Error) {
            r_.Error = "Cannot read the game record: " + parsed.Error->message();
            return r_;
        }
        const SgfTree& tree = parsed.Tree;
        for (const int32_t n : tree.mainLine())
            for (const SgfProperty& p : tree.Nodes[static_cast<size_t>(n)].Properties)
                if (!property(p))
                    return r_;
        if (!options_.LinearInput)
            while (!r_.Moves.empty() && r_.Moves.back() == EmptyMove) {
                r_.Moves.pop_back();
                r_.Placeholder.pop_back();
            }
        if (tooManyStones_)
            r_.Notices.push_back("The record has more than 100 setup stones of one colour; only the first 100 "
                                 "of each colour were read.");
        if (tree.Truncated && r_.Moves.empty() && r_.Black.empty() && r_.White.empty()) {
            // A text cut short before anything of a game (an empty file, a
            // text that is no record) would otherwise replace the game
            // with nothing.
            fail(NoGame);
            return r_;
        }
        if (tree.Truncated)
            r_.Notices.push_back("The game record ends early; it was read up to where it ends.");
        if (r_.Moves.empty() && toPlay_ != 0)
            r_.FirstMoveColour = toPlay_;
        clampToRanges(r_.Info);
        for (auto& [name, read] : r_.Info.AsRead)
            read.Composed = composeInfoProperty(r_.Info, name);
        r_.Ok = true;
        return r_;
    }

  private:
    int32_t slotColour(int32_t slot) const { return ((slot + r_.FirstMoveColour) % 2) + 1; }

    bool store(MoveRecord m, bool placeholder)
    {
        if (r_.moveCount() >= MaxReadMoves) {
            fail(TooManyMoves);
            return false;
        }
        r_.Moves.push_back(m);
        r_.Placeholder.push_back(placeholder);
        return true;
    }

    void fail(const std::string& message)
    {
        r_.Error = message;
        r_.Ok = false;
    }

    bool move(int32_t colour, const std::string& value)
    {
        MoveRecord m = EmptyMove;
        if (!value.empty()) {
            m.X = letterValue(value[0]);
            m.Y = value.size() > 1 ? letterValue(value[1]) : NoMoveCoord;
            if (m.X == NoMoveCoord || m.Y == NoMoveCoord)
                m = EmptyMove;
        }
        if (r_.Moves.empty())
            r_.FirstMoveColour = colour; // the record's first move decides
        if (slotColour(r_.moveCount() + 1) != colour && !store(EmptyMove, true))
            return false;
        return store(m, false);
    }

    bool setupPoint(std::vector<StonePoint>& list, uint8_t x, uint8_t y)
    {
        if (x > 20 || y > 20 || x < 1 || y < 1) {
            fail(BadMove + std::to_string(r_.moveCount()));
            return false;
        }
        if (x == NoMoveCoord || y == NoMoveCoord)
            return true; // "t" is off the board: nothing to place
        if (static_cast<int32_t>(list.size()) >= MaxSetupStones) {
            tooManyStones_ = true;
            return true;
        }
        list.push_back({x, y});
        return true;
    }

    static uint8_t setupLetter(char c) { return c >= 'a' && c <= 't' ? static_cast<uint8_t>(c - 'a' + 1) : 0; }

    bool setup(std::vector<StonePoint>& list, const SgfProperty& p)
    {
        for (const std::string& raw : p.Values) {
            const std::string v = sgfValueText(raw);
            if (v.size() == 5 && v[2] == ':') {
                // A rectangle of points, given by two corners.
                const uint8_t x1 = setupLetter(v[0]), y1 = setupLetter(v[1]);
                const uint8_t x2 = setupLetter(v[3]), y2 = setupLetter(v[4]);
                if (!x1 || !y1 || !x2 || !y2)
                    return setupPoint(list, 0, 0);
                for (uint8_t x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
                    for (uint8_t y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
                        if (!setupPoint(list, x, y))
                            return false;
            } else if (v.size() == 2) {
                if (!setupPoint(list, setupLetter(v[0]), setupLetter(v[1])))
                    return false;
            } else if (!setupPoint(list, 0, 0)) {
                return false;
            }
        }
        return true;
    }

    void rank(const std::string& value, std::string& asRead, int32_t& number, std::string& letters)
    {
        asRead = value;
        if (value.empty())
            return;
        if (value[0] >= '1' && value[0] <= '9') {
            number = value[0] - '0';
            letters = value.substr(1);
        } else {
            number = 0; // a rank without a number ("NR", "Meijin") has none
            letters = value;
        }
    }

    void result(const std::string& value)
    {
        GameInfo& g = r_.Info;
        const char first = value.empty() ? '\0' : value[0];
        if (first != 'B' && first != 'b' && first != 'W' && first != 'w') {
            // A draw, a void game, "+R" with its winner left out: no winner,
            // and the text is written back as it was read.
            g.rgResult = WinnerNone;
            g.EResult = value;
            return;
        }
        g.rgResult = first == 'B' || first == 'b' ? WinnerBlack : WinnerWhite;
        size_t from = 1;
        // Every "+" after the winner: the writer puts one back, so a text
        // that began with one would grow or shrink on every save.
        while (from < value.size() && value[from] == '+')
            ++from;
        g.EResult = value.substr(from);
    }

    // The fields of a property come from its last value alone: a second
    // value that does not parse leaves them empty, not as the first left
    // them, so the record saved reads back the same.
    void source(const std::string& v)
    {
        GameInfo& g = r_.Info;
        const GameInfo empty = GameInfo::forRecord();
        g.ESourcePage = empty.ESourcePage;
        g.seNPage = empty.seNPage;
        g.seNDia = empty.seNDia;
        const size_t comma = v.rfind(',');
        if (comma != std::string::npos) {
            g.ESourcePage = v.substr(comma + 1);
            g.ESource = trimmedText(v.substr(0, comma)); // as the writer writes it
        } else {
            g.ESource = v;
        }
        const std::string mark = ", p. ";
        const size_t at = v.rfind(mark);
        if (at == std::string::npos)
            return;
        const std::string range = v.substr(at + mark.size());
        const size_t dash = range.find('-');
        setIfNumber(g.seNPage, range.substr(0, dash));
        if (dash != std::string::npos)
            setIfNumber(g.seNDia, range.substr(dash + 1));
    }

    void gameTime(const std::string& v)
    {
        GameInfo& g = r_.Info;
        g.eGameTime = v;
        // Only the text is saved, so the times come from it alone.
        const GameTimes t = parseGameTime(v);
        g.seWGameTimeH = t.WhiteHours;
        g.seWGameTimeM = t.WhiteMinutes;
        g.seBGameTimeH = t.BlackHours;
        g.seBGameTimeM = t.BlackMinutes;
    }

    // SZ: the game board has 19 x 19 points; a record of another size is
    // refused before anything of it is used.
    bool boardSize(const std::string& v)
    {
        const size_t colon = v.find(':');
        const auto columns = parseDecimal(v.substr(0, colon));
        const auto rows = colon == std::string::npos ? columns : parseDecimal(v.substr(colon + 1));
        if (columns == 19 && rows == 19)
            return true;
        if (columns && rows)
            fail("The game is on a " + std::to_string(*columns) + " x " + std::to_string(*rows) +
                 " board; only games on a 19 x 19 board can be opened. Nothing was read.");
        else
            fail("The record's board size \"" + v +
                 "\" is no size; only games on a 19 x 19 board can be opened. Nothing was read.");
        return false;
    }

    // PL before the first move: who moves first in a record without moves.
    void player(const std::string& v)
    {
        if (!r_.Moves.empty() || v.empty())
            return;
        if (v[0] == 'B' || v[0] == 'b')
            toPlay_ = 1;
        else if (v[0] == 'W' || v[0] == 'w')
            toPlay_ = 2;
    }

    void keep(const std::string& ident, const std::string& value)
    {
        auto& kept = r_.Info.Kept;
        auto it = std::find_if(kept.begin(), kept.end(), [&](const auto& k) { return k.first == ident; });
        if (it == kept.end())
            kept.emplace_back(ident, value);
        else
            it->second = value; // the last value counts, as for every property
        r_.InfoProperties.emplace_back(ident, value);
    }

    bool property(const SgfProperty& p)
    {
        if (p.Values.empty())
            return true;
        const std::string ident = sgfShortName(p.Ident);
        if (isKeptInfoProperty(ident)) {
            // An empty value holds nothing: it is not kept.
            const std::string v = valueAsKept(p);
            if (v.empty())
                return true;
            if (ident == "PL") {
                // Who is to play at a later node belongs to that node, as
                // its comment does: the record's root never had it.
                if (!r_.Moves.empty())
                    return true;
                player(v);
            }
            if (ident == "SZ" && !boardSize(v))
                return false;
            keep(ident, v);
            return true;
        }
        const int pair = sgfPropertyPair(p.Ident);
        if (pair == 0)
            return true;
        if (pair == PairB || pair == PairW)
            return move(pair == PairB ? 1 : 2, sgfValueText(p.Values.front()));
        if (pair == PairAB || pair == PairAW) {
            if (!r_.Moves.empty())
                return true; // setup stones only before the first move
            return setup(pair == PairAB ? r_.Black : r_.White, p);
        }
        // The field gets the value on one line; the record keeps it as read.
        const std::string asRead = valueAsKept(p);
        const std::string v = singleLine(asRead);
        // An empty value holds nothing: its field stays empty, and it is not
        // written back (the empty EV that frames a QCR record among them).
        if (v.empty())
            return true;
        GameInfo& g = r_.Info;
        switch (pair) {
        case PairPB:
            g.EBlack = v;
            break;
        case PairPW:
            g.EWhite = v;
            break;
        case PairDT:
            g.EDate = v;
            break;
        case PairEV:
            g.eTourn = v;
            break;
        case PairRO:
            g.eRound = v;
            break;
        case PairPC:
            g.ePlace = v;
            break;
        case PairKM:
            g.EKomi = v;
            break;
        case PairUS:
            g.EUser = v;
            break;
        case PairBR:
            rank(v, g.eRat_B, g.seRat_B, g.ERat_B1);
            break;
        case PairWR:
            rank(v, g.eRat_W, g.seRat_W, g.eRat_W1);
            break;
        case PairRE:
            result(v);
            break;
        case PairHA:
            g.seHandicap = 0;
            if (v[0] >= '1' && v[0] <= '9')
                setIfNumber(g.seHandicap, v);
            break;
        case PairSO:
            source(v);
            break;
        case PairGT:
            gameTime(v);
            break;
        default:
            return true; // a property the reader skips
        }
        const char* name = SgfPropertyNames[pair - 1].Short;
        r_.Info.AsRead[name].Value = asRead;
        r_.InfoProperties.emplace_back(name, v);
        return true;
    }

    SgfReadOptions options_;
    SgfReadResult r_;
    bool tooManyStones_ = false;
    int32_t toPlay_ = 0; // PL: 1 Black, 2 White, 0 not given
};

} // namespace

bool isKeptInfoProperty(const std::string& ident)
{
    static const char* const kept[] = {"CP", "GN", "GC", "TM", "RU", "AN", "BT", "WT", "ON", "OT", "PL", "SZ"};
    return std::any_of(std::begin(kept), std::end(kept), [&](const char* k) { return ident == k; });
}

int sgfPropertyPair(const std::string& ident)
{
    for (int i = 0; i < 40; ++i)
        if (ident == SgfPropertyNames[i].Short || ident == SgfPropertyNames[i].Long)
            return i + 1;
    return 0;
}

std::string sgfShortName(const std::string& ident)
{
    const int pair = sgfPropertyPair(ident);
    return pair == 0 ? ident : SgfPropertyNames[pair - 1].Short;
}

SgfReadResult readSgfGame(const std::string& bytes, const SgfReadOptions& options)
{
    return GameReader(options).read(bytes);
}

SgfReadResult readQcrGame(const std::string& fileBytes, const SgfReadOptions& options)
{
    // The writer's text holds nothing but printable bytes and line breaks.
    // Any other file unscrambles to bytes spread over the whole range, so a
    // control byte among them tells it is no record before it is parsed
    // into something that only looks like one.
    const std::string text = UnscrambleQcr(fileBytes);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F) {
            SgfReadResult refused;
            refused.Error = "This is not a QCR game record: its content does not unscramble to the text of a game.";
            return refused;
        }
    }
    return GameReader(options).read(QcrHead + text + ")");
}

void commitSgfGame(const SgfReadResult& read)
{
    Reco.SetupStones[1].clear();
    Reco.SetupStones[2].clear();
    for (const StonePoint& p : read.Black)
        Reco.SetupStones[1].add(p, "SetupStones");
    for (const StonePoint& p : read.White)
        Reco.SetupStones[2].add(p, "SetupStones");
    const int32_t n = std::min<int32_t>(read.moveCount(), MaxMoves);
    for (int32_t m = 1; m <= MaxMoves; ++m)
        Reco.MoveTable[m] = m <= n ? read.Moves[static_cast<size_t>(m - 1)] : EmptyMove;
    Reco.MoveCount = n;
    Reco.FirstMoveColour = read.FirstMoveColour;
}

} // namespace quon
