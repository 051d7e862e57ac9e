// The game read from an SGF tree: the second layer of game-record reading.
//
// The record's bytes are decoded first, whole, by what the record says of
// its characters (decodeRecordText); the tree is parsed from the UTF-8 text.
// Only the main line is read (the first variation of every branching). Of
// each property the whole identifier is looked up, case-sensitively, in the
// table of 40 name pairs (short and long spelling); every other property is
// skipped with all its values, so labels (LB) or overtime stones (OB, OW)
// never become moves. What the table's properties do:
//   B, W        moves; an empty value is a pass; a letter outside a..t is
//               taken as t, and a point with a t in it is a pass (20, 20).
//               The first move's colour is the colour that moves first (PL
//               says it for a record without moves, the options for one
//               that says nothing). When a later move's colour is not the
//               colour its slot has, a pass (20, 20) is put in first, so
//               the colours survive. At most 498 slots, placeholders
//               included.
//   AB, AW      setup stones, taken only before the first move; at most 100
//               per colour are kept, and the rest are reported once.
//   PB PW DT EV RO PC KM US   texts of the game information.
//   BR, WR      ranks; RE result (its first letter decides the winner; a
//               result naming none, a draw say, is kept whole, no winner);
//   HA handicap; SO source, page and diagram (after the last ", p. ");
//   GT game time (the text is kept, the four times read when the value has
//   the form "W: h.mm, B: h.mm").
//   SZ          the board's size: a record of any size but 19 is refused
//               with a message naming its size.
// The game information starts empty: nothing of the game before carries
// over. Each property read is remembered as read (GameInfo::AsRead), and
// the other game-information properties of the record (its copyright, game
// name, rules, ...) are kept to be written back (GameInfo::Kept).
// A number that does not parse leaves its field empty. Passes at the end of
// the main line are dropped unless linear input is running. A text that
// ends before any move or setup stone is refused: it is no game, and
// reading it would replace the current game with nothing.
//
// Reading never touches the tables: the result is applied by
// commitSgfGame() only when the whole read succeeded.
#pragma once

#include "model/GameInfo.h"
#include "model/Recotypes.h"

#include <string>
#include <utility>
#include <vector>

namespace quon {

struct SgfReadOptions {
    // Who moves first when the record does not say (the options' "First
    // move"): 1 Black, 2 White.
    int32_t FirstMoveColour = 1;
    bool LinearInput = false; // LinearInputState: trailing passes stay
};

struct SgfReadResult {
    bool Ok = false;
    std::string Error; // the message for the user when !Ok

    std::vector<MoveRecord> Moves; // slot 1 first
    std::vector<bool> Placeholder; // per slot: put in to keep the colours
    std::vector<StonePoint> Black; // setup stones
    std::vector<StonePoint> White;
    int32_t FirstMoveColour = 1; // who moves first in this game
    GameInfo Info;               // the record's game information
    // The game-information properties of the record as read (short name,
    // value as UTF-8), in order; for reports and tests.
    std::vector<std::pair<std::string, std::string>> InfoProperties;
    std::string Charset; // what the record's bytes were read as
    // What was read but repaired, for one message after the read.
    std::vector<std::string> Notices;

    int32_t moveCount() const { return static_cast<int32_t>(Moves.size()); }
};

inline constexpr int32_t MaxReadMoves = 498;
inline constexpr int32_t MaxSetupStones = 100;

// Pair number 1..40 of an identifier in the property table, 0 when unknown.
int sgfPropertyPair(const std::string& ident);
// The short spelling of an identifier of the table ("PlayerBlack" gives
// "PB"); any other identifier as it is.
std::string sgfShortName(const std::string& ident);

// Reads the bytes of an SGF or MGT file.
SgfReadResult readSgfGame(const std::string& bytes, const SgfReadOptions& options);

// Reads the bytes of a QCR file: refused when they do not unscramble to the
// text of a game record (any file opened as QCR by mistake), else read as
// readSgfGame reads the record they stand for. The empty EV that begins the
// record of a game without an event is its frame: like any empty value it
// holds nothing.
SgfReadResult readQcrGame(const std::string& fileBytes, const SgfReadOptions& options);

// Writes a successful read into MoveTable, MoveCount, SetupStones and
// FirstMoveColour (the game information goes to the dialog, which the
// caller fills).
void commitSgfGame(const SgfReadResult& read);

// The game-information properties a record keeps without a field for them,
// written back as they were read.
bool isKeptInfoProperty(const std::string& ident);

} // namespace quon
