#include "model/ui/RWSGFWindow.h"

#include "model/GameRecordWriter.h"
#include "model/QcrFormat.h"
#include "model/RecognitionLog.h"
#include "model/Recotypes.h"
#include "model/SgfGameReader.h"
#include "model/ui/ExistGmWindow.h"
#include "model/ui/GameRecordLinks.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/SavedFile.h"

#include <QDir>
#include <QFileInfo>

namespace quon {

TRWSGF* RWSGF = nullptr;

TRWSGF::TRWSGF(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("RWSGF");
    setWindowTitle(QString::fromUtf8("RWSGF"));
}

namespace {
// A record that does not say who moves first is played as the options say.
SgfReadOptions currentReadOptions()
{
    return SgfReadOptions{gameRecordSettings().FirstMoveColour, Reco.LinearInputState == 1};
}
} // namespace

int TRWSGF::ReadSgf(const std::string& bytes) { return applyRead(readSgfGame(bytes, currentReadOptions())); }

int TRWSGF::ReadQcr(const std::string& fileBytes) { return applyRead(readQcrGame(fileBytes, currentReadOptions())); }

bool TRWSGF::MayDiscardGame()
{
    if (!gameHasUnsavedMoves())
        return true;
    switch (Dialogs::current().questionWithCancel("You have unsaved game. Save it now?")) {
    case Dialogs::Answer::Yes:
        return SaveGame();
    case Dialogs::Answer::No:
        return true;
    case Dialogs::Answer::Cancel:
        break;
    }
    return false;
}

void TRWSGF::StartNewGame()
{
    recordPasses_.clear();
    // The log tells of the game before: saved with this one, it would be
    // taken for this game's.
    RecoLog.clear();
    if (ExistGm)
        ExistGm->setInfo(GameInfo{});
}

int TRWSGF::applyRead(const SgfReadResult& read)
{
    if (!read.Ok) {
        Dialogs::current().information(QString::fromStdString(read.Error));
        return ReadFailed;
    }
    if (!MayDiscardGame())
        return ReadFailed;
    commitSgfGame(read);
    RecoLog.clear(); // no recognition made this game
    recordPasses_.assign(read.Moves.size(), false);
    for (size_t k = 0; k < read.Moves.size(); ++k)
        recordPasses_[k] = read.Moves[k] == EmptyMove;
    // The game is as its file holds it.
    Reco.GameSaved = 1;
    if (ExistGm)
        ExistGm->setInfo(read.Info);
    if (!read.Notices.empty()) {
        QStringList notes;
        for (const std::string& n : read.Notices)
            notes << QString::fromStdString(n);
        Dialogs::current().information(notes.join('\n'));
    }
    return Reco.MoveCount;
}

std::string TRWSGF::ScrambleQcr(const std::string& text) { return quon::ScrambleQcr(text); }
std::string TRWSGF::UnscrambleQcr(const std::string& bytes) { return quon::UnscrambleQcr(bytes); }

bool TRWSGF::SaveGame() { return WriteGameRecord(); }

bool TRWSGF::WriteGameRecord()
{
    GameRecordContent content = gameRecordContentFromTables(ExistGm ? ExistGm->info() : GameInfo{});
    // During linear input the typed moves are in the table only.
    if (Reco.LinearInputState != 1)
        content.Moves = gameMoveList();
    if (content.DiagramType != DiaPosition) {
        const EmptySlots empty = findEmptySlots(content.Moves, recordPasses_);
        if (!empty.empty() && !Dialogs::current().question(QString::fromStdString(emptySlotsQuestion(empty))))
            return false;
    }

    const GameRecordSettings settings = gameRecordSettings();
    FileDialogSpec spec;
    spec.key = "SaveDialog1";
    spec.defaultExt = "QCR";
    spec.filter = "QCR files|*.QCR|All Files|*.*";
    spec.confirmOverwrite = false; // asked below, about the name the file gets
    if (!settings.AutoSaveFolder.isEmpty() && QDir(settings.AutoSaveFolder).exists())
        spec.fileName = settings.AutoSaveFolder + "/";
    const QString chosen = Dialogs::current().saveFile(spec);
    if (chosen.isEmpty())
        return false;

    // The name is made final before the question, so the file asked about is
    // the file written.
    const QString target = QFileInfo(QString::fromStdString(finalQcrFileName(chosen.toStdString()))).absoluteFilePath();
    if (QFileInfo::exists(target) &&
        !Dialogs::current().question("Do you really want to rewrite " + QFileInfo(target).fileName() + "?"))
        return false;

    content.InsertLog = settings.InsertLogInComments;
    content.LogLines = RecoLog.lines();
    const std::string bytes = qcrBytesFromRecordText(joinRecordLines(composeGameRecordLines(content)));

    // A save that fails leaves the old file whole, the game unsaved and the
    // queue as it was.
    const FileWriteResult written =
        tryWriteFile(target, QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!written) {
        Dialogs::current().information(
            QStringLiteral("Cannot save the game record \"%1\": %2.").arg(target, QString::fromStdString(written.reason)));
        return false;
    }
    Reco.GameSaved = 1;
    queueGameFile(target);
    return true;
}

} // namespace quon
