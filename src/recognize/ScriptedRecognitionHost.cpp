/*
 * Stands in for a windowed host. It records logs, questions and texts in public vectors and
 * answers dialogs from scripted fields. It holds the game on its own board, acting as the game's
 * window host.
 */
#include "recognize/ScriptedRecognitionHost.h"

#include "model/GameRecordWriter.h"

#include "platform/DataFiles.h"

#include <algorithm>

namespace quon {

// board_ is declared before game_, so it already exists when game_ is built on it.
ScriptedRecognitionHost::ScriptedRecognitionHost() : game_(board_, *this) {}

uint32_t ScriptedRecognitionHost::ticks() { return tickCount(); }

void ScriptedRecognitionHost::removeNoMove(int32_t number)
{
    // Only the first occurrence is removed; a number not in the list is ignored.
    const auto it = std::find(noMoveList.begin(), noMoveList.end(), number);
    if (it != noMoveList.end())
        noMoveList.erase(it);
}

void ScriptedRecognitionHost::markPoint(int col, int row, bool on)
{
    // Rules are off around SetPoint so the marker is written directly, and TakeError is called
    // after they are back on.
    board_.SetRulesFlag(false);
    board_.SetPoint(col, row, on ? TGameController::CorrectionMarker : 0);
    board_.SetRulesFlag(true);
    board_.TakeError();
}

CorrectionAnswer ScriptedRecognitionHost::askCorrection(const std::string& question, int col, int row)
{
    questions.push_back(question);
    // The board value at the point is recorded while the question is asked, so a test can check
    // the marker was set.
    markedValues.push_back(board_.GetPoint(col, row));
    return answer ? answer(question, col, row) : CorrectionAnswer{};
}

bool ScriptedRecognitionHost::mayDiscardGame()
{
    // Without unsaved moves the game may go without asking. Yes counts a save and returns
    // saveSucceeds, No returns true, Cancel returns false.
    if (!gameHasUnsavedMoves())
        return true;
    saveQuestions.push_back("You have unsaved game. Save it now?");
    if (saveAnswer == SaveAnswer::Yes) {
        ++saves;
        return saveSucceeds;
    }
    return saveAnswer == SaveAnswer::No;
}

void ScriptedRecognitionHost::setGridCell(int col, int row, const std::string& text)
{
    // Cells outside 0..18 are ignored.
    if (col >= 0 && col < 19 && row >= 0 && row < 19)
        gridCells[col][row] = text;
}

} // namespace quon
