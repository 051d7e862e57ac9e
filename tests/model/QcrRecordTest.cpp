// QCR files and the record writer: the key, scrambling, file names, the
// composed text, and round trips through the reader, on hand-made games and
// on the corpus games.
#include "common/Sha256.h"
#include "model/GameRecordWriter.h"
#include "model/QcrFormat.h"
#include "model/RecordComparison.h"
#include "model/SgfGameReader.h"
#include "model/SgfTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace quon;

namespace {

// Builds n bytes as (i*7+3) mod 256; because 7 is odd, every run of 256 bytes holds each byte
// value once. For example, i=0 gives 3, i=1 gives 10, i=36 gives 255 and i=37 wraps to 6.
std::string allBytes(size_t n)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>((i * 7 + 3) % 256);
    return s;
}

TEST(QcrKey, IsPinnedAndHasNoZeroByte)
{
    // The key table is copied into a string so that it can be hashed and scanned for zero bytes.
    const std::string key(QcrKeyTable.begin(), QcrKeyTable.end());
    // Every QCR file ever saved depends on these bytes.
    EXPECT_EQ(test::sha256Hex(key), "8043f1705c55427e38922705bce51acd2ca54898be1a26860368ea9e294051b4");
    // With no zero byte in the key, scrambling changes every byte of the text, since adding a key
    // byte of zero would leave a byte as it was.
    EXPECT_EQ(std::count(key.begin(), key.end(), '\0'), 0);
    // Checks the hash helper itself on a fixed input. If the pin above fails, the fault is then in
    // the key table and not in the hashing.
    EXPECT_EQ(test::sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(QcrScramble, RoundTripsEveryLengthAroundTheKeyPeriod)
{
    // Covers the empty text, one byte, each side of the key length of 608 (the checks below show
    // that length), twice that length plus one, and a long text.
    for (const size_t n : {0u, 1u, 607u, 608u, 609u, 1217u, 5000u}) {
        const std::string text = allBytes(n);
        const std::string scrambled = ScrambleQcr(text);
        // Scrambling never changes the length, so positions in the text and in the scrambled bytes
        // match one to one.
        ASSERT_EQ(scrambled.size(), n);
        EXPECT_EQ(UnscrambleQcr(scrambled), text) << n;
        if (n > 100) {
            EXPECT_NE(scrambled, text);
        }
    }
    // Byte 609 is scrambled with the key's first byte again.
    const std::string zeros(609, '\0');
    // Scrambling zeros gives back the key bytes themselves, so each position shows which key byte
    // it uses. Index 607 uses the last key byte and index 608 starts over at the first.
    const std::string s = ScrambleQcr(zeros);
    EXPECT_EQ(static_cast<uint8_t>(s[608]), QcrKeyTable[0]);
    EXPECT_EQ(static_cast<uint8_t>(s[607]), QcrKeyTable[607]);
    // 0xff scrambles to key[0] - 1, so the key byte is added modulo 256: 0xff + k wraps to k - 1.
    EXPECT_EQ(static_cast<uint8_t>(ScrambleQcr(std::string(1, '\xff'))[0]), static_cast<uint8_t>(QcrKeyTable[0] - 1));
}

TEST(QcrFileName, FinalNameIsDecidedBeforeAnythingIsAsked)
{
    struct C {
        const char* chosen;
        const char* final;
    };
    // An extension is replaced by .QCR, and an existing .qcr in either case is kept. A dot in a
    // directory name or at the start of a hidden name is not an extension. "Game 1.5" loses ".5"
    // as its extension, and a trailing dot is replaced too.
    for (const C c : {C{"game", "game.QCR"}, C{"/tmp/a.b.sgf", "/tmp/a.b.QCR"}, C{"/tmp/x.qcr", "/tmp/x.qcr"},
                      C{"x.QCR", "x.QCR"}, C{"/tmp/dir.v2/game", "/tmp/dir.v2/game.QCR"},
                      C{"/tmp/.hidden", "/tmp/.hidden.QCR"}, C{"Game 1.5", "Game 1.QCR"}, C{"end.", "end.QCR"}})
        EXPECT_EQ(finalQcrFileName(c.chosen), c.final) << c.chosen;
}

// Fills every field the writer turns into a property. The source padded with spaces is written
// trimmed, followed by page 12 and diagram 3 as "p. 12-3". Rank 8 with "d" is written as "8d".
GameInfo fullInfo()
{
    GameInfo g;
    g.eTourn = "Honinbo";
    g.eRound = "Game 3";
    g.EWhite = "Go Seigen";
    g.EBlack = "Kitani Minoru";
    g.seRat_W = 8;
    g.eRat_W1 = "d";
    g.seRat_B = 7;
    g.ERat_B1 = "d";
    g.EKomi = "4.5";
    g.seHandicap = 0;
    g.EDate = "1939-09-28";
    g.ePlace = "Kamakura";
    g.rgResult = WinnerBlack;
    g.EResult = "2";
    g.EUser = "QO";
    g.ESource = " Go World ";
    g.seNPage = 12;
    g.seNDia = 3;
    g.eGameTime = "W: 1. 5, B: 0. 0";
    return g;
}

// Each pair of letters a..s maps to 1..19 by subtracting 96, since 'a' is 97, so "qd" gives {17,
// 4}. "--" gives EmptyMove, which the writer puts down as tt.
std::vector<MoveRecord> movesOf(const std::string& points)
{
    std::vector<MoveRecord> moves;
    std::istringstream in(points);
    std::string p;
    while (in >> p)
        moves.push_back(p == "--" ? EmptyMove
                                  : MoveRecord{static_cast<uint8_t>(p[0] - 96), static_cast<uint8_t>(p[1] - 96)});
    return moves;
}

// Adds a newline after every line, the last one included, so that golden texts can be written with
// \n. joinRecordLines uses \r\n instead.
std::string joined(const std::vector<std::string>& lines)
{
    std::string s;
    for (const auto& l : lines)
        s += l + "\n";
    return s;
}

TEST(RecordWriter, GoldenTextOfAFullGame)
{
    GameRecordContent c;
    c.Info = fullInfo();
    c.Moves = movesOf("qd dc pq oc cp qo pe eq do dp co bn cn bm dn fo fp go ep gp -- qj jq cj jj");
    // DoubleMove is written as W[tu], the last move of the expected text.
    c.Moves.push_back(DoubleMove);
    // clang-format off
    const char* expected =
        "(;EV[Honinbo]\n"
        "CA[UTF-8]\n"
        "RO[Game 3]\n"
        "PW[Go Seigen]\n"
        "PB[Kitani Minoru]\n"
        "WR[8d]\n"
        "BR[7d]\n"
        "KM[4.5]\n"
        "DT[1939-09-28]\n"
        "PC[Kamakura]\n"
        "RE[B+2]\n"
        "US[QO]\n"
        "SO[Go World, p. 12-3]\n"
        "GT[W: 1. 5, B: 0. 0]\n"
        "CP[Game recognized with Quon OCR];\n"
        "B[qd];W[dc];B[pq];W[oc];B[cp];W[qo];B[pe];W[eq];B[do];W[dp];\n"
        "B[co];W[bn];B[cn];W[bm];B[dn];W[fo];B[fp];W[go];B[ep];W[gp];\n"
        "B[tt];W[qj];B[jq];W[cj];B[jj];W[tu]\n"
        ")\n";
    // clang-format on
    const auto lines = composeGameRecordLines(c);
    EXPECT_EQ(joined(lines), expected);

    const std::string text = joinRecordLines(lines);
    // joinRecordLines ends each line with \r\n, the last line included.
    EXPECT_EQ(text.substr(0, 16), "(;EV[Honinbo]\r\nC");
    EXPECT_EQ(text.substr(text.size() - 3), ")\r\n");
    const std::string bytes = qcrBytesFromRecordText(text);
    // The QCR bytes are the text without its first 5 characters "(;EV[" and its last 3 characters
    // ")\r\n", scrambled. That makes them 8 bytes shorter than the text.
    ASSERT_EQ(bytes.size(), text.size() - 8);
    EXPECT_EQ(UnscrambleQcr(bytes), text.substr(5, text.size() - 8));
}

TEST(RecordWriter, WhiteFirstAndResultWithItsOwnPlus)
{
    GameRecordContent c;
    // "+R" already begins with its plus, so only the winner's letter is put in front of it, giving
    // W+R.
    c.Info.EResult = "+R";
    c.Info.rgResult = WinnerWhite;
    // FirstMoveColour 2 gives White the first move, and the colours alternate from there.
    c.FirstMoveColour = 2;
    c.Moves = movesOf("pd dd");
    const auto lines = composeGameRecordLines(c);
    EXPECT_EQ(lines[2], "RE[W+R]");
    EXPECT_EQ(lines[5], "W[pd];B[dd]");
}

// A game begun in the program and given nothing: its record holds its
// moves, the frame, the character set, the recorder and the program's
// copyright line, and no invented date, komi, result, ranks or source.
TEST(RecordWriter, NothingInventedForAGameGivenNothing)
{
    GameRecordContent c;
    c.Moves = movesOf("pd dd");
    // Default GameInfo adds US[QO] and the program's CP line.
    EXPECT_EQ(joined(composeGameRecordLines(c)),
              "(;EV[]\nCA[UTF-8]\nUS[QO]\nCP[Game recognized with Quon OCR];\nB[pd];W[dd]\n)\n");
    // A game read from a record carries neither, unless the record had them.
    c.Info = GameInfo::forRecord();
    // Info made with forRecord writes neither US nor CP.
    EXPECT_EQ(joined(composeGameRecordLines(c)), "(;EV[]\nCA[UTF-8];\nB[pd];W[dd]\n)\n");
    // Kept properties come after US in the order given, and their values are written as they
    // stand, newline included.
    c.Info.Kept = {{"CP", "(c) GoGoD"}, {"GC", "two\nlines"}};
    c.Info.EUser = "JF";
    EXPECT_EQ(joined(composeGameRecordLines(c)),
              "(;EV[]\nCA[UTF-8]\nUS[JF]\nCP[(c) GoGoD]\nGC[two\nlines];\nB[pd];W[dd]\n)\n");
}

TEST(RecordWriter, PositionWritesStonesTenToALinePerColour)
{
    GameRecordContent c;
    c.DiagramType = DiaPosition;
    c.Moves = movesOf("pd dd"); // not written for a position
    for (int i = 1; i <= 12; ++i)
        c.Black.push_back({i, 1});
    for (int i = 1; i <= 3; ++i)
        c.White.push_back({i, 2});
    const auto lines = composeGameRecordLines(c);
    // Seven lines: EV, CA, US and CP, then two lines of stones and the closing bracket.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[4], "AB[aa]AB[ba]AB[ca]AB[da]AB[ea]AB[fa]AB[ga]AB[ha]AB[ia]AB[ja]");
    // A line ends after the tenth stone of a colour. Black's eleventh and twelfth stones share the
    // next line with all three white stones.
    EXPECT_EQ(lines[5], "AB[ka]AB[la]AW[ab]AW[bb]AW[cb]");
    EXPECT_EQ(lines[6], ")");
}

TEST(RecordWriter, GameRecordKeepsItsSetupStonesInANodeOfTheirOwn)
{
    GameRecordContent c;
    c.Black = {{4, 16}, {16, 4}};
    c.Moves = movesOf("-- cn gq");
    auto lines = composeGameRecordLines(c);
    // The setup stones end with ";", which closes their own node, and the moves begin on the next
    // line. Point {4, 16} is written as dp.
    EXPECT_EQ(lines[4], "AB[dp]AB[pd];");
    EXPECT_EQ(lines[5], "B[tt];W[cn];B[gq]");

    for (int i = 1; i <= 10; ++i)
        c.White.push_back({i, 19});
    // The tenth white stone closes the line the black stones began.
    lines = composeGameRecordLines(c);
    EXPECT_EQ(lines[4], "AB[dp]AB[pd]AW[as]AW[bs]AW[cs]AW[ds]AW[es]AW[fs]AW[gs]AW[hs]AW[is]AW[js];");
    EXPECT_EQ(lines[5], "B[tt];W[cn];B[gq]");
}

TEST(RecordWriter, LogAsCommentOnlyWhenAskedAndNotEmpty)
{
    GameRecordContent c;
    c.Moves = movesOf("pd");
    c.LogLines = {"Number of Moves: 1", "odd ] line \\"};
    // Without InsertLog the record has six lines, whatever the log holds.
    EXPECT_EQ(composeGameRecordLines(c).size(), 6u);
    c.InsertLog = true;
    const auto lines = composeGameRecordLines(c);
    // The comment adds four lines: a header, the two log lines and a closing bracket.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[5], "C[Quon OCR Recognition Log:");
    EXPECT_EQ(lines[6], "Number of Moves: 1");
    // A "]" and a "\" in a log line each get a backslash before them.
    EXPECT_EQ(lines[7], "odd \\] line \\\\");
    EXPECT_EQ(lines[8], "]");
    c.LogLines.clear();
    // An empty log writes no comment even when one is asked for.
    EXPECT_EQ(composeGameRecordLines(c).size(), 6u);
}

// The reading of a saved record, as Open QCR game does it (the options say
// the other colour moves first: the record decides).
SgfReadResult readBack(const GameRecordContent& c)
{
    const std::string bytes = qcrBytesFromRecordText(joinRecordLines(composeGameRecordLines(c)));
    // 3 - c.FirstMoveColour swaps 1 and 2, so a right colour can only come from the record itself.
    return readQcrGame(bytes, SgfReadOptions{3 - c.FirstMoveColour, false});
}

TEST(RecordRoundTrip, InformationEscapesAndColoursSurvive)
{
    for (const int first : {1, 2}) {
        GameRecordContent c;
        c.Info = fullInfo();
        c.Info.ESource = "Kido, p. 3";
        c.Info.EBlack = "Black ] \\ (name)";
        // A UTF-8 place name with a non-ASCII letter, so the round trip also checks multibyte
        // text.
        c.Info.ePlace = "K\xc3\xb6ln";
        c.Info.EResult = "by time";
        c.Info.rgResult = WinnerWhite;
        c.FirstMoveColour = first;
        c.Moves = movesOf("pd dd -- qq pp");
        c.Black = {{4, 4}};
        c.White = {{16, 16}, {3, 17}};
        const SgfReadResult r = readBack(c);
        ASSERT_TRUE(r.Ok) << r.Error;
        EXPECT_EQ(r.Moves, c.Moves) << "first move colour " << first;
        EXPECT_EQ(r.FirstMoveColour, first);
        EXPECT_EQ(r.Black, c.Black);
        EXPECT_EQ(r.White, c.White);
        // Read back, the program's copyright line is the record's own.
        EXPECT_FALSE(r.Info.Created);
        EXPECT_EQ(r.Info.Kept, (std::vector<std::pair<std::string, std::string>>{{"CP", "Game recognized with Quon OCR"}}));
        GameInfo expected = c.Info;
        expected.Created = false;
        expected.Kept = r.Info.Kept;
        expected.AsRead = r.Info.AsRead;
        // The page and diagram appended on saving come back split off into ESourcePage, and the
        // source keeps the text it was given.
        expected.ESource = "Kido, p. 3";
        expected.ESourcePage = " p. 12-3";
        // Ranks come back joined into one string. The game time "W: 1. 5, B: 0. 0" comes back as 1
        // hour 5 minutes for White and 0 hours 0 minutes for Black.
        expected.eRat_B = "7d";
        expected.eRat_W = "8d";
        expected.seWGameTimeH = 1;
        expected.seWGameTimeM = 5;
        expected.seBGameTimeH = 0;
        expected.seBGameTimeM = 0;
        EXPECT_EQ(r.Info, expected);
    }
}

// ---- The corpus games --------------------------------------------------------

std::filesystem::path gamesFolder() { return std::filesystem::path(QUON_CORPUS_DIR) / "games"; }

std::vector<std::filesystem::path> corpusGames()
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With an error_code, a missing folder ends the loop with no files, so the corpus tests skip
    // instead of throwing.
    for (const auto& e : std::filesystem::directory_iterator(gamesFolder(), ec))
        if (e.path().extension() == ".sgf")
            files.push_back(e.path());
    // Sorting keeps the order, and the front and back files used later, the same whatever order
    // the directory lists them in.
    std::sort(files.begin(), files.end());
    return files;
}

std::string fileBytes(const std::filesystem::path& p)
{
    // Read in binary so that line ends and other bytes reach the readers unchanged.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A reading of the corpus records that shares nothing with the reader: these
// records are main lines of ";B[xy]" and ";W[xy]" nodes after one root node
// that may hold AB[..][..].
struct PlainReading {
    std::vector<std::pair<char, std::string>> moves;
    std::vector<std::string> black;
};

PlainReading plainReading(const std::string& sgf)
{
    PlainReading p;
    // Only two letters a..s are taken as a move, so a pass written as tt is not a move in this
    // reading.
    static const std::regex move(";\\s*([BW])\\[([a-s]{2})\\]");
    for (auto it = std::sregex_iterator(sgf.begin(), sgf.end(), move); it != std::sregex_iterator(); ++it)
        p.moves.emplace_back((*it)[1].str()[0], (*it)[2].str());
    // Only the first AB list is read; white setup stones are not read at all.
    static const std::regex ab("AB((?:\\[[a-s]{2}\\]\\s*)+)");
    std::smatch m;
    if (std::regex_search(sgf, m, ab)) {
        static const std::regex point("\\[([a-s]{2})\\]");
        const std::string list = m[1].str();
        for (auto it = std::sregex_iterator(list.begin(), list.end(), point); it != std::sregex_iterator(); ++it)
            p.black.push_back((*it)[1].str());
    }
    return p;
}

// Moves of a read as the plain reading writes them, placeholders left out.
std::vector<std::pair<char, std::string>> coloured(const SgfReadResult& r, int first)
{
    std::vector<std::pair<char, std::string>> out;
    for (size_t i = 0; i < r.Moves.size(); ++i) {
        // A placeholder is skipped, but its slot still counts, so the colours of the moves after
        // it stay in step.
        if (r.Placeholder[i])
            continue;
        const int slot = static_cast<int>(i) + 1;
        // With first=1, slot 1 gives ((1+1)%2)+1 = 1, so Black, and slot 2 gives White. With
        // first=2, slot 1 gives ((1+2)%2)+1 = 2, so White.
        const char colour = ((slot + first) % 2) + 1 == 1 ? 'B' : 'W';
        const MoveRecord& m = r.Moves[i];
        out.emplace_back(colour, std::string{static_cast<char>(96 + m.X), static_cast<char>(96 + m.Y)});
    }
    return out;
}

TEST(CorpusGames, SavedRecordsKeepEveryPropertyAndInventNone)
{
    const auto files = corpusGames();
    if (files.empty())
        GTEST_SKIP() << "no corpus games in " << gamesFolder();
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string sgf = fileBytes(file);
        const PlainReading plain = plainReading(sgf);
        // The options say White moves first; every record says who does.
        const SgfReadResult first = readSgfGame(sgf, SgfReadOptions{2, false});
        ASSERT_TRUE(first.Ok) << first.Error;
        EXPECT_EQ(coloured(first, first.FirstMoveColour), plain.moves);
        // Counts the placeholders; a count of zero passes the check.
        EXPECT_FALSE(std::count(first.Placeholder.begin(), first.Placeholder.end(), true));
        std::vector<std::string> black;
        for (const StonePoint& s : first.Black)
            black.push_back({static_cast<char>(96 + s.X), static_cast<char>(96 + s.Y)});
        EXPECT_EQ(black, plain.black);
        EXPECT_TRUE(first.Notices.empty());

        // The read game is saved as QCR bytes, those bytes are turned back into SGF, and every
        // property is compared with the corpus file.
        const std::string qcr =
            qcrBytesFromRecordText(joinRecordLines(composeGameRecordLines(gameRecordContentOf(first))));
        const RecordDifference d = compareRecords(recordProperties(sgf), recordProperties(qcrFileToSgf(qcr)));
        EXPECT_EQ(d.Lost, std::vector<std::string>{});
        EXPECT_EQ(d.Invented, std::vector<std::string>{});
        EXPECT_EQ(d.Changed, std::vector<std::string>{});
        EXPECT_TRUE(d.MovesSame);
        EXPECT_TRUE(d.SetupSame);

        // The QCR bytes are read directly too, with the opposite colour given in the options, and
        // every result must match the first reading.
        const SgfReadResult second = readQcrGame(qcr, SgfReadOptions{3 - first.FirstMoveColour, false});
        ASSERT_TRUE(second.Ok) << second.Error;
        EXPECT_EQ(second.Moves, first.Moves);
        EXPECT_EQ(second.FirstMoveColour, first.FirstMoveColour);
        EXPECT_EQ(second.Black, first.Black);
        EXPECT_EQ(second.White, first.White);
        EXPECT_EQ(second.Info, first.Info);
    }
}

// The comparison the corpus test relies on sees what it must.
TEST(RecordComparison, FindsWhatWasLostInventedOrChanged)
{
    const RecordProperties original =
        recordProperties("(;GM[1]CA[UTF-8]PB[Lee]BR[NR]SO[Go4Go.net]EV[]AB[dd][pp];B[pd];W[tt];B[dd])");
    ASSERT_TRUE(original.Ok);
    EXPECT_EQ(original.Moves, (std::vector<std::string>{"B pd", "W tt", "B dd"}));
    EXPECT_EQ(original.Setup, (std::vector<std::string>{"B dd", "B pp"}));
    const RecordDifference d =
        compareRecords(original, recordProperties("(;EV[]CA[UTF-8]PlayerBlack[Lee]BR[9NR]KM[5.5]AB[pp][dd];B[pd];B[dd])"));
    EXPECT_EQ(d.Lost, std::vector<std::string>{"SO[Go4Go.net]"});
    EXPECT_EQ(d.Invented, std::vector<std::string>{"KM[5.5]"});
    EXPECT_EQ(d.Changed, std::vector<std::string>{"BR: NR -> 9NR"});
    // Only the pass W[tt] is missing, so the moves differ but are the same apart from passes.
    EXPECT_FALSE(d.MovesSame);
    EXPECT_TRUE(d.MovesSameButPasses);
    EXPECT_TRUE(d.SetupSame);
    // A record compared with itself shows no difference of any kind.
    EXPECT_TRUE(compareRecords(original, original).none());
}

// Every prefix and many one-byte corruptions of a real record are read
// without a fault: either the moves the text holds or a clear message.
TEST(CorpusGames, PrefixesAndCorruptionsNeverFault)
{
    const auto files = corpusGames();
    if (files.empty())
        GTEST_SKIP() << "no corpus games in " << gamesFolder();
    // Only the first and last files are used, because every prefix of each file is read.
    for (const auto& file : {files.front(), files.back()}) {
        SCOPED_TRACE(file.filename().string());
        const std::string sgf = fileBytes(file);
        const SgfReadResult whole = readSgfGame(sgf, SgfReadOptions{1, true});
        ASSERT_TRUE(whole.Ok);
        for (size_t n = 0; n <= sgf.size(); ++n) {
            const SgfReadResult r = readSgfGame(sgf.substr(0, n), SgfReadOptions{1, true});
            if (!r.Ok) {
                EXPECT_FALSE(r.Error.empty());
                continue;
            }
            // A prefix that reads successfully gives a leading part of the whole file's moves,
            // never more moves or different ones.
            ASSERT_LE(r.Moves.size(), whole.Moves.size()) << n;
            EXPECT_TRUE(std::equal(r.Moves.begin(), r.Moves.end(), whole.Moves.begin())) << n;
        }
        // Every third byte is replaced in turn by the brackets, the escape character, the node
        // separator and a byte that is never valid in UTF-8.
        for (size_t i = 0; i < sgf.size(); i += 3)
            for (const char c : {'(', ')', '[', ']', '\\', ';', '\xff'}) {
                std::string broken = sgf;
                broken[i] = c;
                const SgfReadResult r = readSgfGame(broken, {});
                EXPECT_TRUE(r.Ok || !r.Error.empty());
                // Even a broken record never yields more than MaxReadMoves moves.
                EXPECT_LE(r.moveCount(), MaxReadMoves);
            }
        // A QCR file cut short, or with a wrong byte, reads the same way.
        GameRecordContent c;
        // Only the moves are written, so the QCR text has just the default header.
        c.Moves = whole.Moves;
        const std::string bytes = qcrBytesFromRecordText(joinRecordLines(composeGameRecordLines(c)));
        // Every seventh length is tried, from no bytes up to the whole file.
        for (size_t n = 0; n <= bytes.size(); n += 7) {
            const SgfReadResult r = readQcrGame(bytes.substr(0, n), {});
            EXPECT_TRUE(r.Ok || !r.Error.empty());
        }
    }
}

} // namespace
