// The game-information dialog with its history lists, and the record
// reader and writer of TRWSGF as the user meets them.
#include "model/GameRecordWriter.h"
#include "model/QcrFormat.h"
#include "model/RecordComparison.h"
#include "model/RecognitionLog.h"
#include "model/Recotypes.h"
#include "model/ui/ExistGmWindow.h"
#include "model/ui/GameRecordLinks.h"
#include "model/ui/RWSGFWindow.h"
#include "platform/ui/Dialogs.h"

#include "common/SmallFilesystem.h"
#include "common/ui/WhenModal.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using namespace quon;

namespace {

QStringList items(const QComboBox* box)
{
    QStringList l;
    for (int i = 0; i < box->count(); ++i)
        l << box->itemText(i);
    return l;
}

void writeText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class GameRecordWindows : public testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        resetTablesToStart();
        RecoLog.clear();
        GameFileQueue.clear();
        Reco.StartFolder = dir.path().toStdString();
        setGameRecordSettingsSource([this] { return settings; });
    }
    void TearDown() override
    {
        ExistGm = nullptr;
        RWSGF = nullptr;
        setGameRecordSettingsSource(nullptr);
        resetTablesToStart();
    }
    // The dialog and the record window as globals, as the program has them.
    void makeWindows()
    {
        info = std::make_unique<TExistGm>();
        rw = std::make_unique<TRWSGF>();
        ExistGm = info.get();
        RWSGF = rw.get();
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    GameRecordSettings settings{QString(), false};
    std::unique_ptr<TExistGm> info;
    std::unique_ptr<TRWSGF> rw;
};

TEST_F(GameRecordWindows, HistoryListsSurviveARestart)
{
    writeText(path("ProNames.txt"), "Zed\r\nadam\nMia\n");
    writeText(path("ProTourns.txt"), "Kisei\n");
    makeWindows();
    EXPECT_EQ(items(info->EBlack), (QStringList{"adam", "Mia", "Zed"}));
    EXPECT_EQ(items(info->EWhite), (QStringList{"adam", "Mia", "Zed"}));
    EXPECT_EQ(info->ePlace->count(), 0); // its file is missing

    ScopedDialogs dialogs;
    dialogs.script.file(path("game")); // the save dialog of "Save Game"
    info->EBlack->setEditText("Lee");
    info->EWhite->setEditText("lee");
    info->eTourn->setEditText("Kisei");
    info->ePlace->setEditText("Seoul");
    info->eRound->setEditText("   ");
    info->show();
    QTest::mouseClick(info->Button1, Qt::LeftButton);
    EXPECT_FALSE(info->isVisible());
    EXPECT_EQ(dialogs.script.shown().size(), 1u);
    // New names go to the top of both player lists, compared case-sensitively.
    EXPECT_EQ(items(info->EBlack), (QStringList{"lee", "Lee", "adam", "Mia", "Zed"}));
    EXPECT_EQ(items(info->EWhite), (QStringList{"lee", "Lee", "adam", "Mia", "Zed"}));
    EXPECT_EQ(info->EBlack->currentText(), "Lee");
    EXPECT_EQ(info->EWhite->currentText(), "lee");
    EXPECT_EQ(items(info->eTourn), QStringList{"Kisei"});
    EXPECT_EQ(items(info->ePlace), QStringList{"Seoul"});
    EXPECT_EQ(info->eRound->count(), 0); // blanks are no history
    // The lists are written as soon as they change, not only at the end.
    EXPECT_EQ(readBytes(path("ProPlaces.txt")), "Seoul\n");
    EXPECT_TRUE(QFile::exists(path("ProRounds.txt")));

    info->FormDestroy();
    EXPECT_EQ(readBytes(path("ProPlaces.txt")), "Seoul\n");
    info = std::make_unique<TExistGm>();
    EXPECT_EQ(items(info->EWhite), (QStringList{"adam", "lee", "Lee", "Mia", "Zed"}));
    EXPECT_EQ(items(info->ePlace), QStringList{"Seoul"});
}

// A Latin-1 history file used to come back with U+FFFD in place of its
// letters, and a CR CR LF line kept a CR in its entry.
TEST_F(GameRecordWindows, HistoryListsKeepTheirBytesAndEncodings)
{
    writeText(path("ProNames.txt"), "M\xFCller\r\r\nK\xC3\xB6nig\r\nZed\r\n");
    makeWindows();
    EXPECT_EQ(items(info->EBlack), (QStringList{QString::fromUtf8("K\xC3\xB6nig"), QString::fromUtf8("M\xC3\xBCller"), "Zed"}));
    ScopedDialogs dialogs;
    dialogs.script.file(path("game"));
    info->EBlack->setEditText(QString::fromUtf8("\xC3\x85sa"));
    QTest::mouseClick(info->Button1, Qt::LeftButton);
    info->FormDestroy();
    // The names read come back byte for byte; the new one is UTF-8.
    EXPECT_EQ(readBytes(path("ProNames.txt")), QByteArray("\xC3\x85sa\nK\xC3\xB6nig\nM\xFCller\nZed\n"));
}

TEST_F(GameRecordWindows, AWriteProtectedHistoryFileIsReportedAndKept)
{
    writeText(path("ProNames.txt"), "Zed\n");
    QFile::setPermissions(path("ProNames.txt"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    makeWindows();
    Reco.GameSaved = 0;
    ScopedDialogs dialogs;
    dialogs.script.file(path("game"));
    info->EBlack->setEditText("Lee");
    QTest::mouseClick(info->Button1, Qt::LeftButton);
    // The game is saved; the one list that cannot be written says so.
    EXPECT_EQ(Reco.GameSaved, 1);
    EXPECT_EQ(dialogs.script.informationTexts(),
              QStringList{"Cannot save \"" + path("ProNames.txt") + "\": the file is write-protected."});
    EXPECT_EQ(readBytes(path("ProNames.txt")), "Zed\n");
    EXPECT_EQ(QFile::permissions(path("ProNames.txt")) & QFile::WriteOwner, 0);
    EXPECT_TRUE(QFile::exists(path("ProTourns.txt")));
}

TEST_F(GameRecordWindows, SaveGameComposesTheGameTime)
{
    makeWindows();
    ScopedDialogs dialogs;
    dialogs.script.cancel().cancel();
    info->seWGameTimeH->setValue(1);
    info->seWGameTimeM->setValue(5);
    info->seBGameTimeH->setValue(0);
    info->seBGameTimeM->setValue(0);
    QTest::mouseClick(info->Button1, Qt::LeftButton);
    EXPECT_EQ(info->eGameTime->text(), "W: 1. 5, B: 0. 0");
    info->seWGameTimeH->setValue(0);
    info->seWGameTimeM->setValue(0);
    QTest::mouseClick(info->Button1, Qt::LeftButton);
    EXPECT_EQ(info->eGameTime->text(), "");
}

TEST_F(GameRecordWindows, MinuteEditRefusesASecondDigitPast59)
{
    makeWindows();
    info->show();
    QLineEdit* line = info->seWGameTimeM->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Delete);
    QTest::keyClicks(line, "65");
    info->seWGameTimeM->interpretText();
    EXPECT_EQ(info->seWGameTimeM->value(), 6);
}

TEST_F(GameRecordWindows, ReadFillsTablesAndDialogOrChangesNothing)
{
    makeWindows();
    ScopedDialogs dialogs;
    EXPECT_EQ(RWSGF->ReadSgf("(;PB[Kim]HA[2]AB[dd][pp];W[qd];B[dq])"), 2);
    EXPECT_EQ(info->EBlack->currentText(), "Kim");
    EXPECT_EQ(info->seHandicap->value(), 2);
    EXPECT_EQ(Reco.SetupStones[1].Count, 2);
    EXPECT_EQ(Reco.MoveTable[1], (MoveRecord{17, 4}));
    EXPECT_EQ(Reco.FirstMoveColour, 2);
    EXPECT_TRUE(dialogs.script.shown().empty());

    const auto tableBefore = Reco.MoveTable;
    for (const char* broken : {"(;PB[Lee];B[pd];W[dd]%)", "(;PB[Lee]AB[zz];B[pd])", "(;PB[Lee]SZ[9];B[cc])"}) {
        EXPECT_EQ(RWSGF->ReadSgf(broken), TRWSGF::ReadFailed);
        EXPECT_EQ(Reco.MoveTable, tableBefore);
        EXPECT_EQ(Reco.MoveCount, 2);
        EXPECT_EQ(Reco.FirstMoveColour, 2);
        EXPECT_EQ(Reco.SetupStones[1].Count, 2);
        EXPECT_EQ(info->EBlack->currentText(), "Kim");
    }
    EXPECT_EQ(dialogs.script.informationTexts(),
              (QStringList{"Cannot read the game record: Unexpected character \"%\" at line 1, column 22",
                           "Game - Bad! Move No 0",
                           "The game is on a 9 x 9 board; only games on a 19 x 19 board can be opened. Nothing "
                           "was read."}));

    // Repairs are said once, after a read that succeeded.
    std::string many = "(;AB";
    for (int i = 0; i < 101; ++i)
        many += std::string("[") + static_cast<char>('a' + i % 19) + static_cast<char>('a' + i / 19) + "]";
    EXPECT_EQ(RWSGF->ReadSgf(many + ")"), 0);
    EXPECT_EQ(Reco.SetupStones[1].Count, 100);
    EXPECT_EQ(dialogs.script.informationTexts().size(), 4);
}

TEST_F(GameRecordWindows, WriteGameRecordSavesQueuesAndAsksForTheFinalName)
{
    makeWindows();
    RWSGF->ReadSgf("(;EV[Cup]PB[Kim]PW[Lee];B[pd];W[dd];B[pp])");
    Reco.GameSaved = 0;
    RecoLog.add("Number of Moves: 3");
    settings.InsertLogInComments = true;
    // An older "a.b.QCR" is what the save will replace, so that is the name asked about.
    writeText(path("a.b.QCR"), "old");
    {
        ScopedDialogs dialogs;
        dialogs.script.file(path("a.b.sgf")).yes();
        EXPECT_TRUE(RWSGF->WriteGameRecord());
        EXPECT_EQ(dialogs.script.texts(), QStringList{"Do you really want to rewrite a.b.QCR?"});
        EXPECT_EQ(dialogs.script.fileDialogs.at(0).filter, "QCR files|*.QCR|All Files|*.*");
        EXPECT_EQ(dialogs.script.fileDialogs.at(0).defaultExt, "QCR");
    }
    const QString saved = QFileInfo(path("a.b.QCR")).absoluteFilePath();
    const QByteArray bytes = readBytes(saved);
    const std::string text = UnscrambleQcr(bytes.toStdString());
    // Read from a record that had no recorder or copyright line: none is added.
    EXPECT_EQ(text.substr(0, 47), "Cup]\r\nCA[UTF-8]\r\nPW[Lee]\r\nPB[Kim];\r\nB[pd];W[dd]");
    EXPECT_NE(text.find("\r\nB[pd];W[dd];B[pp]\r\nC[Quon OCR Recognition Log:\r\nNumber of Moves: 3\r\n]\r\n"),
              std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    EXPECT_EQ(Reco.GameSaved, 1);
    EXPECT_EQ(GameFileQueue, QStringList{saved});

    // The same file again: listed once. A No leaves the file alone.
    {
        ScopedDialogs dialogs;
        dialogs.script.file(path("a.b.QCR")).yes().file(path("a.b.txt")).no().cancel();
        EXPECT_TRUE(RWSGF->WriteGameRecord());
        EXPECT_FALSE(RWSGF->WriteGameRecord());
        EXPECT_FALSE(RWSGF->WriteGameRecord());
        EXPECT_TRUE(dialogs.script.scriptDone());
    }
    EXPECT_EQ(GameFileQueue, QStringList{saved});
    EXPECT_EQ(readBytes(saved), bytes);
    EXPECT_FALSE(QFile::exists(path("a.b.txt")));
}

// Saving over an existing record asks once, about the file the record goes
// to: the toolkit's save dialog used to ask first, about the name as chosen.
TEST_F(GameRecordWindows, SavingOverARecordAsksOnceAboutTheFileWritten)
{
    makeWindows();
    RWSGF->ReadSgf("(;PB[Kim];B[pd];W[dd])");
    writeText(path("a.QCR"), "old");
    QtDialogs real;
    Dialogs::install(&real);
    QObject waiting; // ends the waits below with the test
    QStringList asked;
    quon::test::whenModal<QFileDialog>(
        [&](QFileDialog* d) {
            d->selectFile(path("a.QCR"));
            static_cast<QDialog*>(d)->accept(); // as the Save button does
        },
        &waiting);
    std::function<void()> answerEveryBox = [&] {
        quon::test::whenModal<QMessageBox>(
            [&](QMessageBox* box) {
                asked << box->text();
                box->button(QMessageBox::Yes)->click();
                answerEveryBox();
            },
            &waiting);
    };
    answerEveryBox();
    EXPECT_TRUE(RWSGF->WriteGameRecord());
    Dialogs::install(nullptr);
    EXPECT_EQ(asked, QStringList{"Do you really want to rewrite a.QCR?"});
    EXPECT_NE(readBytes(path("a.QCR")), "old");
}

TEST_F(GameRecordWindows, AFailedSaveKeepsTheOldFileTheGameUnsavedAndTheListsAsTheyWere)
{
    makeWindows();
    RWSGF->ReadSgf("(;PB[Kim]PW[Lee];B[pd];W[dd];B[pp])");
    const QByteArray old(1300, 'o'); // an earlier record under the same name
    writeText(path("locked.QCR"), old);
    QFile::setPermissions(path("locked.QCR"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    writeText(path("full.QCR"), old);
    struct Case {
        QString chosen;
        rlim_t fileSizeLimit; // 0: none
        QString expected;
    } cases[] = {
        {path("missing/folder/game"), 0,
         "Cannot save the game record \"" + path("missing/folder/game.QCR") + "\": No such file or directory."},
        // Refused, not replaced, even where the user could write it.
        {path("locked.QCR"), 0,
         "Cannot save the game record \"" + path("locked.QCR") + "\": the file is write-protected."},
        // A disk that takes the first bytes and refuses the rest (the record
        // of this game, holding nothing invented, is some 60 bytes).
        {path("full.QCR"), 20, "Cannot save the game record \"" + path("full.QCR") + "\": File too large."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        Reco.GameSaved = 0;
        ScopedDialogs dialogs;
        dialogs.script.file(c.chosen);
        if (QFile::exists(c.chosen))
            dialogs.script.yes(); // "Do you really want to rewrite"
        info->EBlack->setEditText("Newcomer");
        info->show();
        {
            std::optional<quon::test::FileSizeLimit> limit;
            if (c.fileSizeLimit)
                limit.emplace(c.fileSizeLimit);
            QTest::mouseClick(info->Button1, Qt::LeftButton); // "Save Game"
        }
        EXPECT_TRUE(dialogs.script.scriptDone());
        EXPECT_EQ(dialogs.script.informationTexts(), QStringList{c.expected});
        EXPECT_EQ(Reco.GameSaved, 0);
        EXPECT_TRUE(GameFileQueue.isEmpty());
        // The name of a game that was not saved enters no list.
        EXPECT_EQ(info->EBlack->findText("Newcomer"), -1);
        EXPECT_FALSE(QFile::exists(path("ProNames.txt")));
    }
    EXPECT_EQ(readBytes(path("locked.QCR")), old);
    EXPECT_EQ(QFile::permissions(path("locked.QCR")) & QFile::WriteOwner, 0);
    EXPECT_EQ(readBytes(path("full.QCR")), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"full.QCR", "locked.QCR"}));
}

// The game information of a saved QCR file, property by property.
std::vector<std::pair<std::string, std::string>> savedInfo(const QString& file)
{
    return recordProperties(qcrFileToSgf(readBytes(file).toStdString())).Info;
}

using Properties = std::vector<std::pair<std::string, std::string>>;

TEST_F(GameRecordWindows, TwoGamesOpenedOneAfterTheOtherShareNothing)
{
    makeWindows();
    ScopedDialogs dialogs;
    RecoLog.add("Missed move #182"); // of a page recognised before
    settings.InsertLogInComments = true;
    ASSERT_EQ(RWSGF->ReadSgf("(;EV[2006 Cup]KM[6.5]DT[2006-05-01]PB[Lee]PW[Cho]BR[9p]WR[8p]RE[W+R]HA[2]"
                             "SO[Go World, p. 3-1]US[JF]CP[(c) GoGoD]GT[W: 1. 0, B: 1. 0]AB[dd][pp];W[pd])"),
              1);
    ASSERT_EQ(RWSGF->ReadSgf("(;PB[Honinbo Shusaku]PW[Gennan Inseki]DT[1846];B[qd];W[dc])"), 2);
    // Every field the second record lacks is empty, not the first game's.
    EXPECT_EQ(info->eTourn->currentText(), "");
    EXPECT_EQ(info->EKomi->text(), "");
    EXPECT_EQ(info->seRat_B->value(), 0);
    EXPECT_EQ(info->seRat_B->text(), " ");
    EXPECT_EQ(info->ERat_B1->text(), "");
    EXPECT_EQ(info->eRat_W->text(), "");
    EXPECT_FALSE(info->rbBlack->isChecked());
    EXPECT_FALSE(info->rbWhite->isChecked());
    EXPECT_EQ(info->EResult->text(), "");
    EXPECT_EQ(info->seHandicap->value(), 0);
    EXPECT_EQ(info->ESource->currentText(), "");
    EXPECT_EQ(info->seNPage->value(), 0);
    EXPECT_EQ(info->EUser->text(), "");
    EXPECT_EQ(info->eGameTime->text(), "");
    EXPECT_EQ(info->seWGameTimeH->value() + info->seWGameTimeM->value(), 0);

    // Saved from the dialog, the record holds what the game had, nothing more.
    dialogs.script.file(path("shusaku.QCR"));
    info->show();
    QTest::mouseClick(info->Button1, Qt::LeftButton);
    EXPECT_TRUE(dialogs.script.scriptDone());
    EXPECT_EQ(savedInfo(path("shusaku.QCR")),
              (Properties{{"PW", "Gennan Inseki"}, {"PB", "Honinbo Shusaku"}, {"DT", "1846"}}));
    // Nor the log of a recognition made before either game was opened.
    EXPECT_EQ(UnscrambleQcr(readBytes(path("shusaku.QCR")).toStdString()).find("Missed move"), std::string::npos);
}

TEST_F(GameRecordWindows, WhatTheUserChangesIsWrittenAsEnteredTheRestAsRead)
{
    makeWindows();
    ScopedDialogs dialogs;
    ASSERT_EQ(RWSGF->ReadSgf("(;BR[NR]WR[P4\xe6\xae\xb5]RE[W]KM[7.50]GT[2 hours each]US[JF]CP[(c) GoGoD];B[pd])"), 1);
    info->show();
    const auto retype = [](QLineEdit* edit, const char* text) {
        edit->selectAll();
        QTest::keyClicks(edit, text);
    };
    retype(info->EKomi, "6.5");
    dialogs.script.file(path("one.QCR"));
    QTest::mouseClick(info->Button1, Qt::LeftButton);
    EXPECT_EQ(savedInfo(path("one.QCR")), (Properties{{"WR", "P4\xe6\xae\xb5"},
                                                      {"BR", "NR"},
                                                      {"KM", "6.5"},
                                                      {"RE", "W"},
                                                      {"US", "JF"},
                                                      {"GT", "2 hours each"},
                                                      {"CP", "(c) GoGoD"}}));

    // A rank typed anew, a game time set, the result's text: as entered.
    retype(info->ERat_B1, "3d");
    info->seWGameTimeH->setValue(1);
    retype(info->EResult, "R");
    dialogs.script.file(path("two.QCR"));
    QTest::mouseClick(info->Button1, Qt::LeftButton);
    EXPECT_EQ(savedInfo(path("two.QCR")), (Properties{{"WR", "P4\xe6\xae\xb5"},
                                                      {"BR", "3d"},
                                                      {"KM", "6.5"},
                                                      {"RE", "W+R"},
                                                      {"US", "JF"},
                                                      {"GT", "W: 1. 0, B: 0. 0"},
                                                      {"CP", "(c) GoGoD"}}));
    EXPECT_TRUE(dialogs.script.scriptDone());
}

TEST_F(GameRecordWindows, EmptySlotsAreToldBeforeTheGameIsSaved)
{
    makeWindows();
    const MoveRecord p{4, 4};
    for (int m = 1; m <= 8; ++m)
        Reco.MoveTable[m] = {static_cast<uint8_t>(m), static_cast<uint8_t>(m)};
    Reco.MoveTable[3] = EmptyMove;
    Reco.MoveTable[6] = EmptyMove;
    Reco.MoveTable[7] = EmptyMove;
    Reco.MoveTable[5] = DoubleMove;
    Reco.MoveTable[8] = p;
    Reco.MoveCount = 8;
    Reco.GameSaved = 0;
    const char* question = "Moves 3, 6-7 have no stone; move 5 is claimed by two stones. Saved now, they become "
                           "passes. Save the game anyway?";
    {
        ScopedDialogs dialogs;
        dialogs.script.no();
        EXPECT_FALSE(RWSGF->WriteGameRecord());
        EXPECT_EQ(dialogs.script.texts(), QStringList{question});
        EXPECT_TRUE(dialogs.script.fileDialogs.empty()); // back to the game before anything else
        EXPECT_EQ(Reco.GameSaved, 0);
    }
    {
        ScopedDialogs dialogs;
        dialogs.script.yes().file(path("gaps.QCR"));
        EXPECT_TRUE(RWSGF->WriteGameRecord());
        EXPECT_TRUE(QFile::exists(path("gaps.QCR")));
    }
    // The passes of a record read are passes, not gaps.
    ScopedDialogs dialogs;
    ASSERT_EQ(RWSGF->ReadSgf("(;B[pd];W[];B[dd];W[tt];B[pp])"), 5);
    dialogs.script.file(path("passes.QCR"));
    EXPECT_TRUE(RWSGF->WriteGameRecord());
    EXPECT_TRUE(dialogs.script.texts().isEmpty());
}

// Reading a record replaces the game: an unsaved one is asked about first,
// and Cancel anywhere, in the question or in the save it leads to, keeps it.
TEST_F(GameRecordWindows, AnUnsavedGameIsKeptUnlessSavedOrLetGo)
{
    makeWindows();
    struct Step {
        const char* script;
        bool replaced;
        bool saved;
    };
    for (const Step step : {Step{"cancel", false, false}, Step{"yes cancel", false, false}, Step{"no", true, false},
                            Step{"yes file", true, true}}) {
        SCOPED_TRACE(step.script);
        Reco.GameSaved = 1; // the last round's game goes quietly
        {
            ScopedDialogs quiet;
            ASSERT_EQ(RWSGF->ReadSgf("(;PB[Mine];B[pd];W[dd];B[pp])"), 3);
        }
        Reco.GameSaved = 0; // as after an edit
        QFile::remove(path("mine.QCR"));
        ScopedDialogs dialogs;
        for (const QString& answer : QString(step.script).split(' ')) {
            if (answer == "yes")
                dialogs.script.yes();
            else if (answer == "no")
                dialogs.script.no();
            else if (answer == "cancel")
                dialogs.script.cancel();
            else
                dialogs.script.file(path("mine.QCR"));
        }
        const int n = RWSGF->ReadSgf("(;PB[Other];W[qq])");
        EXPECT_TRUE(dialogs.script.scriptDone());
        EXPECT_EQ(dialogs.script.texts().value(0), "You have unsaved game. Save it now?");
        EXPECT_EQ(n, step.replaced ? 1 : TRWSGF::ReadFailed);
        EXPECT_EQ(Reco.MoveCount, step.replaced ? 1 : 3);
        EXPECT_EQ(info->EBlack->currentText(), step.replaced ? "Other" : "Mine");
        EXPECT_EQ(Reco.GameSaved, step.replaced ? 1 : 0);
        EXPECT_EQ(QFile::exists(path("mine.QCR")), step.saved);
    }
}

} // namespace
