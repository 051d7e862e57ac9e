// The main window's digit-set commands: loading at first activation, the
// reload of the default set and the load of a user's set.
#include "app/ui/App.h"
#include "app/ui/MainWindow.h"
#include "common/ui/Waiting.h"
#include "model/Recotypes.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Registry.h"
#include "recognize/BezierFigures.h"
#include "recognize/ui/DigitSetLoading.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>

using namespace quon;

namespace {

// Builds a packet of `figures` figures that all have the same digit, with Modif numbered 1..n, so
// tests can tell which file was loaded; figures are indexed from 1, the newest at NFigs.
TBezPacket setOf(int figures, int digit)
{
    TBezPacket p;
    for (int i = 0; i < figures; ++i) {
        p.AddFigure();
        p.Figures[p.NFigs].Digit = digit;
        p.Figures[p.NFigs].Modif = i + 1;
        p.Figures[p.NFigs].NewCurve({{{10, 10}, {20, 20}, {30, 30}, {40, 40}}});
    }
    return p;
}

void writeSet(const QString& file, const TBezPacket& p)
{
    // Writes the packet's serialised bytes raw, with no check that the write succeeded.
    std::ofstream out(file.toStdString(), std::ios::binary);
    out << p.toBytes();
}

// Each test runs in a fresh temporary folder that is both the current directory and the registry's
// storage; the start folder must equal it, so a Digits.BzP written there is the one a reload
// finds.
class DigitSetCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // The current directory is process-wide, so it is saved here and restored in TearDown.
        oldCurrent_ = QDir::currentPath();
        Registry::setStorageFile(dir_.filePath("registry.ini"));
        QDir::setCurrent(dir_.path());
        // Tables and the packet are emptied before the windows are created, so no set from an
        // earlier test remains.
        resetTablesToStart();
        DigitPacket.Clear();
        App::createWindows();
        ASSERT_NE(Form1, nullptr);
        ASSERT_EQ(Reco.StartFolder, dir_.path().toStdString());
    }
    void TearDown() override
    {
        App::destroyWindows();
        DigitPacket.Clear();
        QDir::setCurrent(oldCurrent_);
    }
    QString file(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
    QString oldCurrent_;
};

} // namespace

TEST_F(DigitSetCommands, FirstActivationLoadsTheDefaultSetOnce)
{
    ScopedDialogs dialogs;
    // After creation the default set is only pending; loading waits for the first activation.
    ASSERT_EQ(Reco.DigitsPending, 1);
    Form1->show();
    QApplication::setActiveWindow(Form1);
    ASSERT_TRUE(test::waitFor([] { return Reco.DigitsPending == 0; }));
    // The program's own set (no Digits.BzP in the start folder).
    TBezPacket shipped;
    std::string error;
    ASSERT_TRUE(shipped.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    EXPECT_EQ(DigitPacket.NFigs, shipped.NFigs);
    EXPECT_GE(DigitPacket.NFigs, 10);
    EXPECT_TRUE(dialogs.script.shown().empty()) << dialogs.script.texts().join("\n").toStdString();

    // A later activation does not load again.
    DigitPacket.Clear();
    Form1->hide();
    Form1->show();
    QApplication::setActiveWindow(Form1);
    ASSERT_TRUE(test::waitForPostedWork()); // what the activation left for later has run
    // Zero shows that nothing refilled the packet that was cleared above.
    EXPECT_EQ(DigitPacket.NFigs, 0);
}

TEST_F(DigitSetCommands, ReloadTakesTheStartFolderFirst)
{
    ScopedDialogs dialogs;
    writeSet(file("Digits.BzP"), setOf(3, 5));
    Form1->item("ReloadDigits1")->trigger();
    EXPECT_EQ(DigitPacket.NFigs, 3);
    // A Modif of 2 on figure 2 shows the packet came from this file and not from the shipped set.
    EXPECT_EQ(DigitPacket.Figures[2].Modif, 2);
    EXPECT_TRUE(dialogs.script.shown().empty());
}

TEST_F(DigitSetCommands, ABrokenDefaultSetIsReportedAndTheOldSetKept)
{
    ScopedDialogs dialogs;
    DigitPacket = setOf(2, 7);
    const std::string good = setOf(4, 1).toBytes();
    {
        std::ofstream out(file("Digits.BzP").toStdString(), std::ios::binary);
        // Dropping the last six bytes cuts the file inside the fourth figure, which the message
        // must name.
        out << good.substr(0, good.size() - 6);
    }
    Form1->item("ReloadDigits1")->trigger();
    ASSERT_EQ(dialogs.script.informationTexts().size(), 1);
    const QString text = dialogs.script.informationTexts().first();
    EXPECT_TRUE(text.contains("Digits.BzP")) << text.toStdString();
    EXPECT_TRUE(text.contains("ends inside figure 4")) << text.toStdString();
    EXPECT_EQ(DigitPacket.NFigs, 2);
    EXPECT_EQ(DigitPacket.Figures[1].Digit, 7);
}

TEST_F(DigitSetCommands, LoadUserSetAsksForABzPFile)
{
    // The figure counts 4, 6 and 5 tell which of the three files was loaded.
    writeSet(file("mine.BzP"), setOf(4, 3));
    writeSet(file("mine.bzp"), setOf(6, 3));
    writeSet(file("mine.Bez"), setOf(5, 3));
    {
        ScopedDialogs dialogs;
        dialogs.script.file(file("mine.BzP"));
        Form1->item("LoadSetofdigits1")->trigger();
        ASSERT_EQ(dialogs.script.fileDialogs.size(), 1u);
        EXPECT_EQ(dialogs.script.fileDialogs[0].defaultExt, "BzP");
        EXPECT_EQ(dialogs.script.fileDialogs[0].filter, "BzP files|*.BzP");
        EXPECT_EQ(DigitPacket.NFigs, 4);
        EXPECT_TRUE(dialogs.script.informationTexts().empty());
    }
    {
        // The extension in any letter case.
        ScopedDialogs dialogs;
        dialogs.script.file(file("mine.bzp"));
        Form1->item("LoadSetofdigits1")->trigger();
        EXPECT_TRUE(dialogs.script.informationTexts().empty());
        EXPECT_EQ(DigitPacket.NFigs, 6);
    }
    {
        ScopedDialogs dialogs;
        dialogs.script.file(file("mine.Bez"));
        Form1->item("LoadSetofdigits1")->trigger();
        // DigitPacket lives across the blocks, so after the rejected .Bez file it still holds the
        // 6 figures of the previous load.
        EXPECT_EQ(dialogs.script.informationTexts(), QStringList{"Wrong file format."});
        EXPECT_EQ(DigitPacket.NFigs, 6);
    }
    {
        ScopedDialogs dialogs;
        // Cancelling shows nothing, raises no unscripted dialog and leaves the set as it was.
        dialogs.script.cancel();
        Form1->item("LoadSetofdigits1")->trigger();
        EXPECT_TRUE(dialogs.script.informationTexts().empty());
        EXPECT_EQ(dialogs.script.unexpected(), 0);
        EXPECT_EQ(DigitPacket.NFigs, 6);
    }
}

TEST(DigitSetDialogs, SavingProposesTheSuffixTheLoaderAccepts)
{
    EXPECT_EQ(digitSetSaveDialog().defaultExt, "BzP");
    EXPECT_EQ(digitSetSaveDialog().filter, "Bezier curves Packet |*.BzP");
    EXPECT_EQ(digitSetOpenDialog().filter, "Bezier curves Packet |*.BzP|Bezier curve|*.Bez");
    // A bare name gets the default suffix: "digits" becomes "digits.BzP".
    EXPECT_EQ(withDefaultExtension("digits", digitSetSaveDialog().defaultExt), "digits.BzP");
}
