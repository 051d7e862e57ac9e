// Window TRWSGF (instance RWSGF): it has no controls and carries the
// game-record operations: reading SGF, MGT and QCR text into the tables and
// the game-information dialog, and saving the current game as a QCR file.
#pragma once

#include <QString>
#include <QWidget>

#include <string>
#include <vector>

namespace quon {

struct SgfReadResult;

class TRWSGF : public QWidget {
    Q_OBJECT

  public:
    explicit TRWSGF(QWidget* parent = nullptr);

    // The result of a read that changed nothing: the file could not be read
    // (its message shown), or the user kept the game that was there.
    // Distinct from every move count.
    static constexpr int ReadFailed = -1;

    // Reads the bytes of an SGF or MGT file. A game with unsaved moves is
    // not replaced without the unsaved-game question (MayDiscardGame). On
    // success the moves, setup stones, the first move's colour and the game
    // information replace what was there (the game counts as saved),
    // anything repaired or doubtful is said in one message, and the result
    // is MoveCount. Else the result is ReadFailed and nothing changed.
    int ReadSgf(const std::string& bytes);
    // The same for the bytes of a QCR file; a file that is no QCR record is
    // refused with a message and changes nothing.
    int ReadQcr(const std::string& fileBytes);

    // Asked before anything discards the current game: when it has unsaved
    // moves (or stones), "You have unsaved game. Save it now?" with Yes, No
    // and Cancel. True when the game may go: it was saved, it had nothing
    // unsaved, or the answer was No. False keeps it: Cancel, or a save that
    // was cancelled or failed.
    bool MayDiscardGame();
    // A new game begins in the program: the game information of the last
    // game is forgotten (every field empty, the program's recorder).
    void StartNewGame();

    static std::string ScrambleQcr(const std::string& text);
    static std::string UnscrambleQcr(const std::string& bytes);

    // Saves the current game; false when cancelled or failed.
    bool SaveGame();
    // Says which moves are empty (they would be saved as passes) and lets
    // the user go back; asks for the file, composes the record, writes it
    // (through a temporary file, so a failed write keeps the old file),
    // marks the game saved and queues the file for mail.
    bool WriteGameRecord();

  private:
    int applyRead(const SgfReadResult& read);

    // Per move, whether the record the game was read from has a pass there:
    // such a move is no empty slot.
    std::vector<bool> recordPasses_;
};

extern TRWSGF* RWSGF;

} // namespace quon
