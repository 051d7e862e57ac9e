// The promise of the game-record readers: a refused record says why and
// touches no table; a record that was read, saved as the program saves it
// and opened again, is the same game with the same information, nothing
// added.
#pragma once

#include "FuzzPromise.h"

#include "model/GameRecordWriter.h"
#include "model/Recotypes.h"
#include "model/SgfGameReader.h"

#include <string>

namespace quon::fuzz {

// The tables a read may change, to see that a read by itself changes none.
struct TableSnapshot {
    int32_t moveCount = Reco.MoveCount;
    MoveRecord first = Reco.MoveTable[1];
    MoveRecord last = Reco.MoveTable[MaxMoves];
    int32_t black = Reco.SetupStones[1].Count;
    int32_t white = Reco.SetupStones[2].Count;
    bool operator==(const TableSnapshot&) const = default;
};

inline std::string infoText(const GameInfo& g)
{
    std::string t = "PB=" + g.EBlack + " PW=" + g.EWhite + " BR=" + std::to_string(g.seRat_B) + g.ERat_B1 +
                    " WR=" + std::to_string(g.seRat_W) + g.eRat_W1 + " RE=" + std::to_string(g.rgResult) + "/" +
                    g.EResult + " DT=" + g.EDate + " KM=" + g.EKomi + " HA=" + std::to_string(g.seHandicap) +
                    " SO=" + g.ESource + "|" + std::to_string(g.seNPage) + "-" + std::to_string(g.seNDia) +
                    " EV=" + g.eTourn + " RO=" + g.eRound + " PC=" + g.ePlace + " US=" + g.EUser +
                    " GT=" + g.eGameTime + " " + std::to_string(g.seWGameTimeH) + ":" +
                    std::to_string(g.seWGameTimeM) + "/" + std::to_string(g.seBGameTimeH) + ":" +
                    std::to_string(g.seBGameTimeM) + " read:";
    for (const auto& [name, read] : g.AsRead)
        t += " " + name + "=" + read.Value + "|" + read.Composed;
    t += " kept:";
    for (const auto& [name, value] : g.Kept)
        t += " " + name + "=" + value;
    return t;
}

// The record's bytes as Save Game writes them for what was read.
inline std::string savedQcr(const SgfReadResult& read)
{
    return qcrBytesFromRecordText(joinRecordLines(composeGameRecordLines(gameRecordContentOf(read))));
}

// Reads `input` with `readFirst`, then checks the promise for it.
template <typename Read> void checkRecordPromise(const std::string& input, Read readFirst)
{
    for (const int32_t first : {1, 2}) {
        const SgfReadOptions options{first, false};
        const TableSnapshot before;
        const SgfReadResult read = readFirst(input, options);
        promise(TableSnapshot{} == before, "reading leaves the tables to the commit");
        if (!read.Ok) {
            promise(!read.Error.empty(), "a refused record says why");
            continue;
        }
        promise(read.moveCount() <= MaxReadMoves, "at most 498 moves are read");
        promise(read.Black.size() <= MaxSetupStones && read.White.size() <= MaxSetupStones,
                "at most 100 setup stones of a colour are read");
        const SgfReadResult again = readQcrGame(savedQcr(read), options);
        promise(again.Ok, "a saved record opens again", again.Error);
        promise(again.Moves == read.Moves, "a saved record holds the moves read");
        promise(read.Moves.empty() || again.FirstMoveColour == read.FirstMoveColour,
                "a saved record says who moves first");
        promise(again.Black == read.Black && again.White == read.White, "a saved record holds the setup stones read");
        promise(again.Info == read.Info, "a saved record holds the game information read, as read",
                "read:  " + infoText(read.Info) + "\nagain: " + infoText(again.Info));
    }
}

} // namespace quon::fuzz
