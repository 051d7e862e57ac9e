// The correction, go-to-move and move-input dialogs as the user meets them:
// buttons, Enter and Escape, choosing candidates, typing numbers.
#include "model/ui/FMoveNumInputWindow.h"
#include "model/ui/GoToMoveNumberWindow.h"
#include "model/ui/MoveCorrection1Window.h"
#include "platform/ui/Dialogs.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace quon;

namespace {

// Runs the dialog modally and acts on it once it is up; a dialog that the
// action leaves open is closed with -1 right after it, so a test cannot hang.
int runModal(QDialog& dialog, const std::function<void()>& act)
{
    QTimer::singleShot(0, &dialog, [&] {
        act();
        if (dialog.isVisible())
            dialog.done(-1);
    });
    return dialog.exec();
}

QStringList items(const QComboBox* box)
{
    QStringList l;
    for (int i = 0; i < box->count(); ++i)
        l << box->itemText(i);
    return l;
}

// Every text is compared whole, so a changed caption, a lost colon or an added accelerator mark
// fails this test.
TEST(MoveCorrectionDialog, ControlsCarryTheirTexts)
{
    // A default-constructed dialog, never shown, is enough to read the captions.
    TMoveCorrection1 d;
    EXPECT_EQ(d.windowTitle(), "Correction Move #");
    EXPECT_EQ(d.Label1->text(), "Wrong move. Input correct number:");
    EXPECT_EQ(d.Button1->text(), "OK");
    EXPECT_EQ(d.Button3->text(), "No Move");
    EXPECT_EQ(d.Button2->text(), "Cancel");
}

// One dialog object is run six times in turn; each exec starts a new modal loop on it.
TEST(MoveCorrectionDialog, ButtonsEnterAndEscapeGiveTheirResults)
{
    TMoveCorrection1 d;
    d.RxSE1->setValue(12);
    // The four ways out give three codes: Button1 gives 1, Button3 gives 7, and both Button2 and
    // Escape give 2.
    EXPECT_EQ(runModal(d, [&] { QTest::mouseClick(d.Button1, Qt::LeftButton); }), 1);
    EXPECT_EQ(runModal(d, [&] { QTest::mouseClick(d.Button3, Qt::LeftButton); }), 7);
    EXPECT_EQ(runModal(d, [&] { QTest::mouseClick(d.Button2, Qt::LeftButton); }), 2);
    EXPECT_EQ(runModal(d, [&] { QTest::keyClick(&d, Qt::Key_Escape); }), 2);
    // Enter in the number takes what was typed.
    EXPECT_EQ(runModal(d,
                       [&] {
                           // Selecting first makes the typed digits replace the 12 set above, so
                           // the value checked afterwards is exactly 37.
                           d.RxSE1->selectAll();
                           QTest::keyClicks(d.RxSE1, "37");
                           QTest::keyClick(d.RxSE1, Qt::Key_Return);
                       }),
              1);
    EXPECT_EQ(d.RxSE1->value(), 37);
    // A single candidate is placed in the list before Enter is pressed on the combo box.
    d.cbNoMove->addItems({"12"});
    // Enter on the list ends the dialog with 1, like OK, without taking the highlighted candidate.
    EXPECT_EQ(runModal(d, [&] { QTest::keyClick(d.cbNoMove, Qt::Key_Enter); }), 1);
    EXPECT_EQ(d.RxSE1->value(), 37); // Enter in the list chooses nothing
    // The candidate stays in the list because it was not chosen; only a chosen candidate is
    // removed, as the next test shows.
    EXPECT_EQ(items(d.cbNoMove), QStringList{"12"});
}

TEST(MoveCorrectionDialog, EachQuestionStartsWithAnEmptyField)
{
    TMoveCorrection1 d;
    d.RxSE1->setValue(99); // the answer to the question before
    QString shown;
    // The field text is read once the dialog is up, because ShowModal may reset it after this
    // test's setValue.
    QTimer::singleShot(0, &d, [&] {
        shown = d.RxSE1->text();
        d.done(TMoveCorrection1::ResultCancel);
    });
    // ShowModal passes on the ResultCancel code given to done, which must be 2.
    EXPECT_EQ(d.ShowModal(), 2);
    // Trimming ignores padding, so only real leftover content such as "99" fails.
    EXPECT_EQ(shown.trimmed(), "");
}

TEST(MoveCorrectionDialog, OkTakesOnlyAMoveNumberAndSaysWhatItTakes)
{
    // The script records information messages instead of showing them, and informationTexts reads
    // them back.
    ScopedDialogs dialogs;
    const QString range = "Type a move number from 1 to 500.";
    // 1 and 500 are the accepted edges. Empty and 0 get only the range sentence. Numbers above 500
    // get their own number named in front of it, e.g. "501 is not a move number. Type a move
    // number from 1 to 500.".
    const struct {
        const char* typed;
        QString message; // empty: the number is taken
    } cases[] = {
        {"37", ""},
        {"500", ""},
        {"1", ""},
        {"", range},
        {"0", range},
        {"501", "501 is not a move number. " + range},
        {"99999", "99999 is not a move number. " + range},
    };
    // Each case runs twice, once by the OK button and once by Return in the field, and both must
    // end the same way.
    for (const auto& c : cases)
        for (const bool byEnter : {false, true}) {
            // The trace names the pass, e.g. "501 OK", so a failure shows which entry and which
            // way out.
            SCOPED_TRACE(std::string(c.typed) + (byEnter ? " Enter" : " OK"));
            // A new dialog for each pass means nothing typed in an earlier pass is still in the
            // field.
            TMoveCorrection1 d;
            // Replacing the script drops the messages recorded in the previous pass, so each pass
            // sees only its own.
            dialogs.script = ScriptedDialogs{};
            bool open = false;
            QString field;
            const int result = runModal(d, [&] {
                QTest::keyClicks(d.RxSE1, c.typed);
                if (byEnter)
                    QTest::keyClick(d.RxSE1, Qt::Key_Return);
                else
                    QTest::mouseClick(d.Button1, Qt::LeftButton);
                // Visibility and field text must be read inside the action, before the dialog is
                // closed and exec returns.
                open = d.isVisible();
                field = d.RxSE1->text().trimmed();
                // A refused number leaves the dialog open; closing it here with ResultCancel keeps
                // runModal from ending it with -1.
                if (open)
                    d.done(TMoveCorrection1::ResultCancel);
            });
            if (c.message.isEmpty()) {
                EXPECT_EQ(result, 1);
                EXPECT_EQ(d.RxSE1->value(), QString(c.typed).toInt());
                EXPECT_TRUE(dialogs.script.informationTexts().isEmpty());
            } else {
                // Refused with a word; what was typed stays to be mended.
                EXPECT_TRUE(open);
                // The 2 comes from the ResultCancel in the action above, not from the refusal
                // itself.
                EXPECT_EQ(result, 2);
                EXPECT_EQ(dialogs.script.informationTexts(), QStringList{c.message});
                // The field is compared only for numbers above 0, e.g. "501" must still read
                // "501"; for "" and "0" its content is left unchecked.
                if (QString(c.typed).toInt() > 0) {
                    EXPECT_EQ(field, c.typed);
                }
            }
        }
}

TEST(MoveCorrectionDialog, AChosenCandidateIsUsedAndLeavesTheList)
{
    TMoveCorrection1 d;
    // The recognition inserts each missed number at the top; the list keeps
    // that order.
    for (const char* n : {"30", "7", "12"})
        d.cbNoMove->insertItem(0, n);
    // Each insert at index 0 pushes the earlier items down: 30, then 7 above it, then 12 above
    // both.
    ASSERT_EQ(items(d.cbNoMove), (QStringList{"12", "7", "30"}));
    d.cbNoMove->setCurrentIndex(0);
    // From index 0, Down makes "7" current. That counts as choosing it: the dialog ends with 1, 7
    // goes into the number, and "7" leaves the list.
    EXPECT_EQ(runModal(d, [&] { QTest::keyClick(d.cbNoMove, Qt::Key_Down); }), 1);
    EXPECT_EQ(d.RxSE1->value(), 7);
    EXPECT_EQ(items(d.cbNoMove), (QStringList{"12", "30"}));
    // The next question offers only the rest.
    d.cbNoMove->setCurrentIndex(0);
    EXPECT_EQ(runModal(d, [&] { QTest::keyClick(d.cbNoMove, Qt::Key_Down); }), 1);
    EXPECT_EQ(d.RxSE1->value(), 30);
    EXPECT_EQ(items(d.cbNoMove), QStringList{"12"});
}

TEST(MoveCorrectionDialog, EmptyOrUnusableCandidatesKeepTheDialogOpen)
{
    TMoveCorrection1 d;
    d.RxSE1->setValue(5);
    // The candidates are a usable number, an empty entry, one above the 500 limit and one that is
    // not a number.
    d.cbNoMove->addItems({"9", "", "600", "x1"});
    // For each index, the item before it is made current and Down moves onto it, reaching "",
    // "600" and "x1" in turn.
    for (int index : {1, 2, 3}) {
        bool stayedOpen = false;
        const int result = runModal(d, [&] {
            d.cbNoMove->setCurrentIndex(index - 1);
            QTest::keyClick(d.cbNoMove, Qt::Key_Down);
            // None of these ends the dialog, so it must still be visible; Cancel then closes it
            // with 2.
            stayedOpen = d.isVisible();
            QTest::mouseClick(d.Button2, Qt::LeftButton);
        });
        EXPECT_TRUE(stayedOpen) << index;
        EXPECT_EQ(result, 2);
    }
    // The earlier value is untouched, and refused candidates stay in the list in their order.
    EXPECT_EQ(d.RxSE1->value(), 5);
    EXPECT_EQ(items(d.cbNoMove), (QStringList{"9", "", "600", "x1"}));
}

TEST(GoToMoveNumberDialog, LimitsAndLabels)
{
    TGoToMoveNumber d;
    EXPECT_EQ(d.windowTitle(), "Go To Move Number");
    EXPECT_EQ(d.Label1->text(), "Select move number to go to:");
    EXPECT_EQ(d.Label2->text(), "Go to move number:");
    // Before any maximum is set, the range labels read 0 and 1.
    EXPECT_EQ(d.FromNumberLabel->text(), "0");
    EXPECT_EQ(d.ToNumberLabel->text(), "1");
    EXPECT_EQ(d.MoveChooseSlider->maximum(), 1);
    EXPECT_EQ(d.OKButton->text(), "&OK");
    EXPECT_EQ(d.CancelButton->text(), "&Cancel");

    // A maximum of 0 still leaves the upper end at 1 on the label, the slider and the spin edit.
    d.SetMaxNumber(0);
    EXPECT_EQ(d.ToNumberLabel->text(), "1");
    EXPECT_EQ(d.MoveChooseSlider->minimum(), 0);
    EXPECT_EQ(d.MoveChooseSlider->maximum(), 1);
    EXPECT_EQ(d.MoveChooseSpinEdit->maximum(), 1);
    // Negative move numbers are clamped up to the lower end, 0.
    d.SetMoveNumber(-5);
    EXPECT_EQ(d.GetMoveNumber(), 0);
    EXPECT_EQ(d.MoveChooseSpinEdit->text(), "0");

    d.SetMaxNumber(900); // no game holds more than 500 moves
    // 900 is capped at 500, on the label and on the slider.
    EXPECT_EQ(d.ToNumberLabel->text(), "500");
    EXPECT_EQ(d.MoveChooseSlider->maximum(), 500);
    d.SetMaxNumber(120);
    // 77 lies within 0..120, so it is kept as given in both the getter and the spin edit.
    d.SetMoveNumber(77);
    EXPECT_EQ(d.GetMoveNumber(), 77);
    EXPECT_EQ(d.MoveChooseSpinEdit->value(), 77);
}

TEST(GoToMoveNumberDialog, TrimToMaxDropsLastCharactersUntilTheNumberFits)
{
    struct Case {
        const char* text;
        int caret, max;
        const char* out;
        int outCaret;
    };
    // Traced: "451" is 451 > 50, so the last character goes, giving "45" with the caret at 2.
    // "145" with the caret at 2 becomes "14" and the caret stays at 2. "9" > 5 becomes "" with the
    // caret at 0. "0007" reads as 7 > 5, so dropping the 7 gives "000", which is 0 and fits; the
    // caret follows to 3.
    const Case cases[] = {
        {"451", 3, 50, "45", 2}, {"145", 2, 50, "14", 2}, {"9", 1, 5, "", 0},       {"1234", 1, 5, "1", 1},
        {"50", 2, 50, "50", 2},  {"", 0, 50, "", 0},      {"0007", 4, 5, "000", 3},
    };
    for (const Case& c : cases) {
        // TrimToMax is static and returns the new text together with the caret position, so it can
        // be checked without a dialog.
        const auto t = TGoToMoveNumber::TrimToMax(c.text, c.caret, c.max);
        EXPECT_EQ(t.text, c.out) << c.text;
        EXPECT_EQ(t.caret, c.outCaret) << c.text;
    }
}

TEST(GoToMoveNumberDialog, TypingAboveTheMaximumLosesTheLastCharacter)
{
    TGoToMoveNumber d;
    d.SetMaxNumber(50);
    d.show();
    // Keys go to the spin box's own line edit, where each keystroke is checked against the maximum
    // of 50.
    QLineEdit* edit = d.MoveChooseSpinEdit->editor();
    edit->selectAll();
    // Typed one by one: "4" and "45" fit, and "451" loses its last character.
    QTest::keyClicks(edit, "451");
    EXPECT_EQ(edit->text(), "45");
    EXPECT_EQ(d.GetMoveNumber(), 45);

    edit->setText("15");
    // The caret sits between 1 and 5, so the 4 is inserted there to make "145" with the caret at
    // 2; TrimToMax then gives "14" and keeps the caret at 2.
    edit->setCursorPosition(1);
    QTest::keyClicks(edit, "4"); // "145" is too big: "14", caret after the 4
    EXPECT_EQ(edit->text(), "14");
    EXPECT_EQ(edit->cursorPosition(), 2);
    EXPECT_EQ(d.GetMoveNumber(), 14);

    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    // An emptied field reads as move 0.
    EXPECT_EQ(d.GetMoveNumber(), 0);

    // The slider leads the spin edit, and the spin edit the slider.
    d.MoveChooseSlider->setValue(33);
    EXPECT_EQ(d.MoveChooseSpinEdit->value(), 33);
    // One Right key moves the slider one step, from 33 to 34, and the spin edit text follows.
    QTest::keyClick(d.MoveChooseSlider, Qt::Key_Right);
    EXPECT_EQ(d.MoveChooseSpinEdit->text(), "34");
    d.hide();
}

TEST(GoToMoveNumberDialog, OkEnterCancelAndEscape)
{
    TGoToMoveNumber d;
    d.SetMaxNumber(200);
    d.SetMoveNumber(10);
    QPoint centre;
    EXPECT_EQ(runModal(d,
                       [&] {
                           // The frame centre is read while the modal dialog is on screen, for the
                           // placement check below.
                           centre = d.frameGeometry().center();
                           QTest::mouseClick(d.OKButton, Qt::LeftButton);
                       }),
              1);
    EXPECT_EQ(d.GetMoveNumber(), 10);
    const QPoint screen = QGuiApplication::primaryScreen()->availableGeometry().center();
    // The dialog must be centred on the primary screen's available area, within 2 pixels either
    // way.
    EXPECT_LE((centre - screen).manhattanLength(), 2);

    EXPECT_EQ(runModal(d,
                       [&] {
                           QLineEdit* edit = d.MoveChooseSpinEdit->editor();
                           edit->selectAll();
                           // The maximum is 200 here, so "123" is not trimmed, and Return on the
                           // spin box accepts with 1.
                           QTest::keyClicks(edit, "123");
                           QTest::keyClick(d.MoveChooseSpinEdit, Qt::Key_Return);
                       }),
              1);
    EXPECT_EQ(d.GetMoveNumber(), 123);
    // Enter on the slider also accepts with 1.
    EXPECT_EQ(runModal(d, [&] { QTest::keyClick(d.MoveChooseSlider, Qt::Key_Enter); }), 1);
    EXPECT_EQ(runModal(d, [&] { QTest::mouseClick(d.CancelButton, Qt::LeftButton); }), 2);
    EXPECT_EQ(runModal(d, [&] { QTest::keyClick(&d, Qt::Key_Escape); }), 2);
}

TEST(MoveInputWindow, ShowsWhatCanBeTyped)
{
    TFMoveNumInput w;
    EXPECT_EQ(w.windowTitle(), "Move Input");
    EXPECT_EQ(w.Label2->text(), "Input move number:");
    // 600 is kept, so this spin box is not capped at 500 like the go-to dialog.
    w.seMoveNum->setValue(600);
    EXPECT_EQ(w.seMoveNum->value(), 600);
    // The input window is not modal.
    EXPECT_FALSE(w.isModal());
}

} // namespace
