// The recognition commands in the running program: the correction dialog
// beside the stone with the board mark, AutoRecognition by Ctrl+R on a real
// corpus page ending with the game on the game window, and the two "Go to
// next" commands.
#include "app/ui/Debug1Window.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ProgramRecognitionHost.h"
#include "model/RecognitionLog.h"
#include "model/ui/Board.h"
#include "model/ui/MoveCorrection1Window.h"
#include "model/ui/OptionsWindow.h"
#include "model/ui/RadioGroup.h"
#include "model/ui/VGameWindow.h"
#include "platform/ui/Registry.h"
#include "recognize/BezierFigures.h"
#include "recognize/GameAssembly.h"

#include "common/CorpusRun.h"
#include "common/ui/AppFixture.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <cstdio>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

using namespace quon;

namespace {

// Preset texts per point.
class PresetReader : public StoneTextSource {
  public:
    std::map<std::pair<int, int>, std::string> texts;
    StoneReadResult read(int32_t mode) override
    {
        StoneReadResult r;
        if (mode != 0)
            return r;
        const auto it = texts.find({Reco.CurPointX, Reco.CurPointY});
        if (it == texts.end())
            return r;
        r.Text = it->second;
        r.Failure = isNumberText(r.Text) ? StoneReadFailure::None : StoneReadFailure::CutTooFew;
        for (char ch : r.Text)
            r.Digits.push_back(StoneDigit{ch - '0', false});
        return r;
    }
    bool readSplit(std::string& text) override
    {
        text.clear();
        return true;
    }
};

// Answers every correction dialog that comes up with `act`, until stopped.
class DialogAnswerer {
  public:
    explicit DialogAnswerer(std::function<void()> act) : act_(std::move(act))
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (MoveCorrection1 && MoveCorrection1->isVisible())
                act_();
        });
        timer_.start();
    }

  private:
    std::function<void()> act_;
    QTimer timer_;
};

class RecognitionCommands : public test::AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        startProgram();
    }
    void stone(int c, int r, const std::string& text)
    {
        BC& p = Reco.GridPoints[c][r];
        p.Typ = TypBlackNumbered;
        p.Est = 85;
        p.Coord = p.CoordC = IntPoint{c * 40, r * 40};
        reader.texts[{c, r}] = text;
    }
    // A new game of moves 1 to 12 along row 10, all but `missing`.
    void newGameWithout(int missing, ProgramRecognitionHost& host)
    {
        DiagramStart start;
        quon::NewDia(1, start, host, nullptr);
        for (int m = 1; m <= 12; ++m)
            if (m != missing)
                stone(m + 3, 10, std::to_string(m));
    }
    PresetReader reader;
};

TEST_F(RecognitionCommands, CorrectionDialogStandsBesideTheMarkedStone)
{
    DiagramStart start;
    ProgramRecognitionHost host(*Form1);
    quon::NewDia(1, start, host, nullptr);
    for (int m = 1; m <= 30; ++m)
        if (m != 12 && m != 25)
            stone((m - 1) % 19 + 1, (m - 1) / 19 + 1, std::to_string(m));
    stone(15, 3, "eee");
    stone(4, 16, "eee");
    stone(16, 17, "eee");

    struct Seen {
        QPoint pos;
        QPoint expected;
        QRect frame;  // the dialog's frame as shown
        QRect screen; // the room the screen gives
        QStringList items;
        QString question;
        QString field; // the number field as the question opens
        CellValue mark = 0;
    };
    std::vector<Seen> seen;
    int step = 0;
    DialogAnswerer answerer([&] {
        Seen s;
        s.pos = MoveCorrection1->pos();
        s.frame = MoveCorrection1->frameGeometry();
        s.screen = MoveCorrection1->screen()->availableGeometry();
        s.question = MoveCorrection1->Label1->text();
        s.field = MoveCorrection1->RxSE1->text().trimmed();
        for (int i = 0; i < MoveCorrection1->cbNoMove->count(); ++i)
            s.items << MoveCorrection1->cbNoMove->itemText(i);
        const int cols[] = {15, 4, 16}, rows[] = {3, 16, 17};
        const QPoint centre = VGame->Board()->GamePointCenter(cols[step], rows[step]);
        s.expected = VGame->Board()->mapToGlobal(centre) + QPoint(30, 50); // right of and below the stone
        s.mark = VGame->Board()->GetPoint(cols[step], rows[step]);
        seen.push_back(s);
        switch (step++) {
        case 0:
            MoveCorrection1->RxSE1->setValue(25);
            QTest::mouseClick(MoveCorrection1->Button1, Qt::LeftButton);
            break;
        case 1:
            QTest::mouseClick(MoveCorrection1->Button3, Qt::LeftButton);
            break;
        default:
            QTest::mouseClick(MoveCorrection1->Button2, Qt::LeftButton);
        }
    });
    GameAssembly run(host, reader, OptionsSnapshot{});
    run.RecoFullGame();

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].question, "Bad move (15,3)=(2-5,3). Input correct number:");
    EXPECT_EQ(seen[1].question, "Bad move (4,16)=(4-4,4). Input correct number:");
    for (const Seen& s : seen) {
        // Beside the stone, moved only as far as keeps it on the screen.
        if (s.screen.contains(QRect(s.expected, s.frame.size())))
            EXPECT_EQ(s.pos, s.expected);
        else
            EXPECT_TRUE(s.screen.contains(s.frame)) << s.pos.x() << "," << s.pos.y();
        EXPECT_EQ(s.mark, TGameController::CorrectionMarker);
    }
    // Each question opens with an empty field, whatever the last answer was.
    for (const Seen& s : seen)
        EXPECT_EQ(s.field, "");
    // The missed moves, the last first; an answered one leaves the list.
    EXPECT_EQ(seen[0].items, (QStringList{"25", "12"}));
    EXPECT_EQ(seen[1].items, (QStringList{"12"}));
    EXPECT_EQ(Reco.MoveTable[25], (MoveRecord{15, 3}));
    EXPECT_EQ(VGame->Game().Moves()[25].X, 15);
    // No mark is left, and the game stands at the first gap.
    EXPECT_EQ(VGame->Board()->GetPoint(4, 16), 0);
    EXPECT_EQ(VGame->MoveNumber(), 12);
    EXPECT_TRUE(VGame->isVisible());
    EXPECT_EQ(Reco.GameSaved, 0);
}

TEST_F(RecognitionCommands, CorrectionDialogAtTheScreensEdgeStaysOnItClearOfTheStone)
{
    ProgramRecognitionHost host(*Form1);
    newGameWithout(7, host);
    // Stones in the four corners of the board, the game window in the
    // screen's bottom right-hand corner.
    const int corners[][2] = {{19, 19}, {19, 1}, {1, 19}, {1, 1}};
    for (const auto& p : corners)
        stone(p[0], p[1], "eee");
    const QRect screen = Form1->screen()->availableGeometry();
    VGame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(VGame));
    VGame->move(screen.bottomRight() - QPoint(VGame->frameGeometry().width(), VGame->frameGeometry().height()) +
                QPoint(1, 1));

    struct Seen {
        QString question;
        QPoint stone;
        QRect frame;
    };
    std::vector<Seen> seen;
    DialogAnswerer answerer([&] {
        Seen s{MoveCorrection1->Label1->text(), {}, MoveCorrection1->frameGeometry()};
        int c = 0, r = 0;
        std::sscanf(s.question.toLatin1().constData(), "Bad move (%d,%d)", &c, &r);
        s.stone = VGame->Board()->mapToGlobal(VGame->Board()->GamePointCenter(c, r));
        seen.push_back(s);
        QTest::mouseClick(MoveCorrection1->Button2, Qt::LeftButton);
    });
    GameAssembly run(host, reader, OptionsSnapshot{});
    run.RecoFullGame();

    ASSERT_EQ(seen.size(), 4u);
    for (const Seen& s : seen) {
        SCOPED_TRACE(s.question.toStdString());
        // Wholly on the screen, the stone asked about in sight and near.
        EXPECT_TRUE(screen.contains(s.frame))
            << s.frame.x() << "," << s.frame.y() << " " << s.frame.width() << "x" << s.frame.height();
        EXPECT_FALSE(s.frame.contains(s.stone)) << s.stone.x() << "," << s.stone.y();
        EXPECT_TRUE(s.frame.adjusted(-60, -60, 60, 60).contains(s.stone)) << s.stone.x() << "," << s.stone.y();
    }
}

TEST_F(RecognitionCommands, WhatDidNotFitIsListedInTheRecognitionLog)
{
    ProgramRecognitionHost host(*Form1);
    newGameWithout(7, host);
    stone(3, 3, "eee");
    DialogAnswerer cancel([] { QTest::mouseClick(MoveCorrection1->Button2, Qt::LeftButton); });
    GameAssembly run(host, reader, OptionsSnapshot{});
    run.RecoFullGame();

    // The Recognition menu shows the log, the debug switches staying off.
    QAction* log = Form1->item("RecognitionLog1");
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(log->isVisible());
    EXPECT_TRUE(log->isEnabled());
    EXPECT_TRUE(Form1->menu("MGo1")->menuAction()->isVisible());
    log->trigger();
    ASSERT_TRUE(Debug1->isVisible());
    EXPECT_TRUE(Debug1->ListBox1->isVisible());
    QStringList lines;
    for (int i = 0; i < Debug1->ListBox1->count(); ++i)
        lines << Debug1->ListBox1->item(i)->text();
    EXPECT_TRUE(lines.contains("Missed move #7")) << lines.join(" | ").toStdString();
    EXPECT_TRUE(lines.contains("Recognition Mistake, move #eee (3,3)")) << lines.join(" | ").toStdString();
    // Each line reads whole.
    for (const QString& line : lines)
        EXPECT_LE(Debug1->ListBox1->fontMetrics().horizontalAdvance(line), Debug1->ListBox1->viewport()->width())
            << line.toStdString();
    EXPECT_FALSE(Form1->DebugWindow1->isChecked());
}

TEST_F(RecognitionCommands, ARecognisedCorpusPageExportsAsPictures)
{
    const std::filesystem::path page = std::filesystem::path(QUON_CORPUS_DIR) / "book" / "gooe_ag_fanhui_g1_c50_d1.bmp";
    if (!std::filesystem::exists(page))
        GTEST_SKIP() << "no corpus page at " << page;
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    ASSERT_TRUE(Form1->openPageFile(QString::fromStdString(page.string())));
    Options->SENdias->setValue(1);
    Options->seNDia->setValue(1);
    DialogAnswerer cancel([] { QTest::mouseClick(MoveCorrection1->Button2, Qt::LeftButton); });
    Form1->item("AutoRecognition1")->trigger();
    ASSERT_EQ(Reco.DiagramsDone, 1);

    // Each numbered point shows its last move.
    std::set<std::pair<int, int>> numbered;
    for (int m = 1; m <= Reco.MoveCount; ++m)
        if (isPlaced(Reco.MoveTable[m]))
            numbered.insert({Reco.MoveTable[m].X, Reco.MoveTable[m].Y});
    EXPECT_GE(numbered.size(), 47u);

    const QString emf = dir.filePath("page.emf"), svg = dir.filePath("page.svg"), bmp = dir.filePath("page.bmp");
    dialogs.script.file(emf).file(bmp);
    Form1->item("EMFfile1")->trigger();
    Form1->item("BMPfile1")->trigger();
    EXPECT_EQ(Reco.LastPictureFile, bmp.toStdString());
    const QImage picture(bmp);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.depth(), 1);

    const QString tool = QStandardPaths::findExecutable("emf2svg-conv");
    if (tool.isEmpty())
        GTEST_SKIP() << "emf2svg-conv is not installed (package emf2svg)";
    QProcess p;
    p.start(tool, {"-i", emf, "-o", svg});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QFile f(svg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString s = QString::fromUtf8(f.readAll());
    EXPECT_EQ(s.count("<text"), static_cast<qsizetype>(numbered.size()));
    EXPECT_TRUE(s.contains("[50]"));
}

TEST_F(RecognitionCommands, CtrlRReadsACorpusPageOntoTheGameWindow)
{
    const std::filesystem::path page = std::filesystem::path(QUON_CORPUS_DIR) / "book" / "gooe_ag_fanhui_g1_c50_d1.bmp";
    if (!std::filesystem::exists(page))
        GTEST_SKIP() << "no corpus page at " << page;
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    test::CorpusTruth truth;
    ASSERT_TRUE(test::readCorpusTruth(std::filesystem::path(page).replace_extension(".json").string(), truth, error));

    ASSERT_TRUE(Form1->openPageFile(QString::fromStdString(page.string())));
    EXPECT_TRUE(Form1->item("AutoRecognition1")->isEnabled());
    EXPECT_FALSE(Form1->item("Recognition1")->isEnabled());
    Options->SENdias->setValue(1);
    Options->seNDia->setValue(1);
    DialogAnswerer cancel([] { QTest::mouseClick(MoveCorrection1->Button2, Qt::LeftButton); });

    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    QTest::keyClick(Form1, Qt::Key_R, Qt::ControlModifier);

    EXPECT_EQ(Options->seNDia->value(), 1);
    EXPECT_TRUE(Form1->item("Recognition1")->isEnabled());
    EXPECT_TRUE(VGame->isVisible());
    EXPECT_EQ(Reco.DiagramsDone, 1);
    // The game window holds every slot of the game and its closing node.
    EXPECT_EQ(VGame->Game().Moves().Size(), static_cast<size_t>(Reco.MoveCount) + 2);
    int right = 0;
    for (int c = 1; c <= 19; ++c)
        for (int r = 1; r <= 19; ++r)
            if (truth.numbered[c - 1][r - 1] && Reco.MoveTable[truth.number[c - 1][r - 1]] ==
                                                    MoveRecord{static_cast<uint8_t>(c), static_cast<uint8_t>(r)})
                ++right;
    // The level this page is read at now; it is to rise, not fall.
    EXPECT_GE(right, 47);
    // The stone sizes learned are in the settings file already: a program
    // killed now keeps them.
    QFile settings(settingsFile());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QString stored = QString::fromUtf8(settings.readAll());
    ASSERT_GT(Reco.StoneSizes[2].Height, 0);
    EXPECT_TRUE(stored.contains("StszBx=dword:" + QString::number(Reco.StoneSizes[1].Width))) << stored.toStdString();
    EXPECT_TRUE(stored.contains("StszWy=dword:" + QString::number(Reco.StoneSizes[2].Height))) << stored.toStdString();
    const int32_t doubles = Reco.DoubleMoves.Count;
    EXPECT_EQ(Reco.MoveCount, 50);

    // Recognition again on the same diagram starts from the prepared grid:
    // its own stones are no double moves.
    Form1->item("Recognition1")->trigger();
    EXPECT_EQ(Reco.DoubleMoves.Count, doubles);
    EXPECT_EQ(Reco.MoveCount, 50);
}

namespace {

// What AutoRecognition made of a page: the state of every point, the
// stone sizes and the moves.
struct Recognised {
    std::vector<int16_t> states;
    StoneSize black, white;
    std::vector<MoveRecord> moves;
    bool operator==(const Recognised&) const = default;
};

} // namespace

TEST_F(RecognitionCommands, TwoStartsAndTwoBooksAreEachReadAsOnAFirstStart)
{
    // Two books whose boards have nearly the same pitch and whose stones
    // differ by two pixels: sgf2dg's (43 x 45 px on a 44 x 46 grid) and
    // go.sty's at 10 pt (41 px on a 45 px grid).
    const std::filesystem::path corpus(QUON_CORPUS_DIR);
    const std::filesystem::path bookA = corpus / "pages" / "ag_fanhui_g1_c50_d1.bmp";
    const std::filesystem::path bookB = corpus / "typeset" / "go10_ag_leesedol_g4_c70_d1.bmp";
    if (!std::filesystem::exists(bookA) || !std::filesystem::exists(bookB))
        GTEST_SKIP() << "no corpus pages at " << bookA << " and " << bookB;
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    DialogAnswerer cancel([] { QTest::mouseClick(MoveCorrection1->Button2, Qt::LeftButton); });

    auto recognise = [&](const std::filesystem::path& page) {
        Recognised out;
        EXPECT_TRUE(Form1->openPageFile(QString::fromStdString(page.string())));
        Options->SENdias->setValue(1);
        Options->seNDia->setValue(1);
        Form1->item("AutoRecognition1")->trigger();
        EXPECT_EQ(Reco.CancelFlag, 0) << page;
        for (int c = 1; c <= 19; ++c)
            for (int r = 1; r <= 19; ++r)
                out.states.push_back(Reco.GridPoints[c][r].Typ);
        out.black = Reco.StoneSizes[1];
        out.white = Reco.StoneSizes[2];
        for (int32_t m = 1; m <= Reco.MoveCount; ++m)
            out.moves.push_back(Reco.MoveTable[m]);
        return out;
    };
    // A new process on a fresh machine: the tables at their start values,
    // no settings.
    auto firstStart = [&] {
        stopProgram();
        QFile::remove(settingsFile());
        resetTablesToStart();
        RecoLog.clear();
        startProgram();
    };

    // The first start on a fresh machine writes 60 (0.6 px) for every
    // stone size; they stay when that run ends without its at-exit saves.
    {
        Registry reg;
        ASSERT_TRUE(reg.OpenKey(QuonRegistryKey, false));
        EXPECT_EQ(reg.tryReadInteger("StszBx"), 60);
    }
    stopProgram();
    {
        Registry reg;
        ASSERT_TRUE(reg.OpenKey(QuonRegistryKey, true));
        for (const char* name : {"StszBx", "StszBy", "StszWx", "StszWy"})
            reg.WriteInteger(name, 60);
    }
    resetTablesToStart();
    startProgram();
    ASSERT_EQ(Options->SEstszBx->value(), 60);
    ASSERT_TRUE(Options->CBUsaStSz->isChecked());

    // Second start: book A, then book B with A's sizes in the options.
    const Recognised a = recognise(bookA);
    EXPECT_EQ(Options->SEstszBx->value(), a.black.Width);
    // Book A's game is not saved: the user answers No and reads on.
    dialogs.script.no();
    const Recognised b = recognise(bookB);
    EXPECT_EQ(dialogs.script.texts(), QStringList{"You have unsaved game. Save it now?"});
    EXPECT_EQ(b.moves.size(), 70u);

    // Each book on a first start.
    firstStart();
    const Recognised aFirst = recognise(bookA);
    firstStart();
    const Recognised bFirst = recognise(bookB);
    EXPECT_TRUE(a == aFirst);
    EXPECT_TRUE(b == bFirst);
    EXPECT_NE(a.black, b.black);
}

TEST_F(RecognitionCommands, NothingToRecognizeWithoutAPage)
{
    Form1->AutoRecognition1->setEnabled(true);
    Form1->AutoRecognition1->trigger();
    EXPECT_EQ(dialogs.script.informationTexts(), QStringList{"Nothing to recognize"});
    EXPECT_EQ(Reco.DiagramsDone, 0);
}

TEST_F(RecognitionCommands, APositionGoesOnTheGameWindowAsSetupStones)
{
    Reco.DiagramType = DiaPosition;
    Reco.GridPoints[4][4].Typ = TypBlackStatic;
    Reco.GridPoints[16][4].Typ = TypWhiteStatic;
    Reco.GridPoints[10][10].Typ = TypBlackNumbered;
    Form1->Recognition1->setEnabled(true);
    Form1->Recognition1->trigger();
    EXPECT_EQ(VGame->Board()->GetPoint(4, 4), 1);
    EXPECT_EQ(VGame->Board()->GetPoint(16, 4), 2);
    EXPECT_EQ(VGame->Board()->GetPoint(10, 10), 0);
    EXPECT_TRUE(VGame->isVisible());
    EXPECT_EQ(Reco.SetupStones[1].Count, 1);
    EXPECT_EQ(Reco.SetupStones[2].Count, 1);
    ASSERT_FALSE(RecoLog.lines().empty());
}

TEST_F(RecognitionCommands, CtrlRReadsALaterCorpusDiagramAsStonesAndMoves)
{
    // A later diagram read on its own: the stones of the earlier moves carry
    // no number and are the position, the numbered ones are the moves.
    const std::filesystem::path page =
        std::filesystem::path(QUON_CORPUS_DIR) / "book" / "gooebig_park_lee_2015_d50_d3.bmp";
    if (!std::filesystem::exists(page))
        GTEST_SKIP() << "no corpus page at " << page;
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    test::CorpusTruth truth;
    ASSERT_TRUE(test::readCorpusTruth(std::filesystem::path(page).replace_extension(".json").string(), truth, error));

    ASSERT_TRUE(Form1->openPageFile(QString::fromStdString(page.string())));
    Options->SENdias->setValue(1);
    Options->seNDia->setValue(1);
    Options->RGDiaType->button(2)->click();
    ASSERT_EQ(Reco.DiagramType, DiaStonesAndMoves);
    DialogAnswerer cancel([] { QTest::mouseClick(MoveCorrection1->Button2, Qt::LeftButton); });

    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    QTest::keyClick(Form1, Qt::Key_R, Qt::ControlModifier);
    ASSERT_TRUE(VGame->isVisible());

    int plain = 0, setupRight = 0, setupWrong = 0, numbered = 0, movesRight = 0;
    for (int c = 1; c <= 19; ++c)
        for (int r = 1; r <= 19; ++r) {
            const int colour = truth.colour[c - 1][r - 1];
            int setup = 0;
            for (int k = 1; k <= 2; ++k)
                for (const StonePoint& s : Reco.SetupStones[k])
                    setup = s == StonePoint{c, r} ? k : setup;
            if (colour != 0 && !truth.numbered[c - 1][r - 1]) {
                ++plain;
                setupRight += setup == colour;
            } else if (setup != 0) {
                ++setupWrong;
            }
            if (truth.numbered[c - 1][r - 1]) {
                ++numbered;
                movesRight += Reco.MoveTable[truth.number[c - 1][r - 1]] ==
                              MoveRecord{static_cast<uint8_t>(c), static_cast<uint8_t>(r)};
            }
        }
    // The levels this page is read at now; they are to rise, not fall.
    EXPECT_GE(setupRight * 10, plain * 4) << setupRight << " of " << plain;
    EXPECT_LE(setupWrong, 5);
    EXPECT_GE(movesRight * 10, numbered * 8) << movesRight << " of " << numbered;
    // The game window starts from the setup stones.
    VGame->Game().StepBack(0);
    for (const StonePoint& s : Reco.SetupStones[1])
        EXPECT_EQ(VGame->Board()->GetPoint(s.X, s.Y), 1) << s.X << "," << s.Y;
}

TEST_F(RecognitionCommands, NextDoubleMoveAndNextMistake)
{
    Reco.DiagramType = DiaGameRecord;
    for (int m = 1; m <= 500; ++m)
        Reco.MoveTable[m] = EmptyMove;
    Reco.MoveTable[1] = MoveRecord{4, 4};
    Reco.MoveTable[2] = MoveRecord{16, 16};
    Reco.MoveTable[4] = MoveRecord{4, 16};
    Reco.MoveTable[5] = DoubleMove;
    Reco.MoveCount = 5;
    Form1->InitGame();
    Form1->GotonextMistake1Click();
    EXPECT_EQ(VGame->MoveNumber(), 3); // at the empty move 3
    Form1->GotonextDoublemove1Click();
    EXPECT_EQ(VGame->MoveNumber(), 5);
    EXPECT_TRUE(dialogs.script.informationTexts().isEmpty());
    Form1->GotonextDoublemove1Click();
    EXPECT_EQ(VGame->MoveNumber(), 0);
    EXPECT_EQ(dialogs.script.informationTexts(), QStringList{"There are no double moves!"});
}

} // namespace
