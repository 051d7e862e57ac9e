/*
 * Holds the single shared instance of the recognition tables and the corner names. It also decides
 * which moves an unplaced stone may be, and resets the tables whole or only the grid.
 */
#include "model/Recotypes.h"

namespace quon {

SharedTables Reco;

const Array1<std::string, 1, 9> CornerNames = [] {
    Array1<std::string, 1, 9> names;
    names[2] = "Left Top";
    names[4] = "Right Top";
    names[6] = "Right Bottom";
    names[8] = "Left Bottom";
    return names;
}();

bool UnplacedStone::mayBe(int32_t move) const
{
    if (move <= movesBefore)
        return false;
    if (digits.empty())
        return true;
    // Example: with digits "1e" and numberOffset 100, move 115 prints "15" and matches, since e
    // stands for any digit. Move 105 prints "5", whose length differs, so it fails.
    const std::string printed = std::to_string(move - numberOffset);
    if (move - numberOffset < 1 || printed.size() != digits.size())
        return false;
    for (size_t i = 0; i < digits.size(); ++i)
        if (digits[i] != 'e' && digits[i] != printed[i])
            return false;
    return true;
}

void resetTablesToStart() { Reco = SharedTables{}; }

void resetGridForNewDiagram(bool keepWindowCorners)
{
    const DiagramRect w = Reco.DiagramWindow;
    for (long c = 1; c <= 19; ++c) {
        for (long r = 1; r <= 19; ++r) {
            BC& p = Reco.GridPoints[c][r];
            const bool corner = keepWindowCorners && (c == w.Left || c == w.Right) && (r == w.Top || r == w.Bottom);
            // Coord and Est are saved before the reset clears the point, so the window corners can
            // get them back.
            const IntPoint keptCoord = p.Coord;
            const int32_t keptEst = p.Est;
            p = BC{};
            p.Typ = TypUndecided;
            p.DenLine = p.DenLine1 = p.Denstone = p.Lsw = -1;
            if (corner) {
                p.Coord = keptCoord;
                p.Est = keptEst;
            }
        }
    }
}

} // namespace quon
