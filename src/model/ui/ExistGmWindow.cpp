/*
 * A window for showing and editing a game's root information, together with the five history lists
 * behind its editable combo boxes. The constructor builds every field from a default GameInfo and
 * lays them out on a grid. It then calls FormCreate to load the lists from files in the start
 * folder, and registers FormDestroy to run at program end through the global ExistGm. setInfo
 * stores the whole record and fills every field; info starts from that stored record and
 * overwrites only what the fields show. Button1Click composes the game-time text, ends linear
 * input and saves the game; only after a successful save does it add new entries to the lists and
 * write them.
 */
#include "model/ui/ExistGmWindow.h"

#include "platform/ProgramEnd.h"
#include "model/HistoryList.h"
#include "model/Recotypes.h"
#include "model/ui/GameRecordLinks.h"
#include "model/ui/RWSGFWindow.h"
#include "platform/ui/Dialogs.h"

#include <QShortcut>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace quon {

// The end-of-program hook registered in the constructor reaches the window only through this
// pointer, and does nothing while it is null.
TExistGm* ExistGm = nullptr;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& q) { return q.toStdString(); }

// Uses the start folder, or the process's current folder when none is set; u8path reads the folder
// string as UTF-8, so non-ASCII folder names survive on every platform.
std::filesystem::path historyPath(const char* name)
{
    const std::string folder = Reco.StartFolder.empty() ? QDir::currentPath().toStdString() : Reco.StartFolder;
    return std::filesystem::u8path(folder) / name;
}

QComboBox* historyBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    // Editable, so a name not in the list can still be typed; the list only offers earlier ones.
    box->setEditable(true);
    // The history is kept by "Save Game", not by typing.
    box->setInsertPolicy(QComboBox::NoInsert);
    // Wide enough to show 24 characters, whatever the list holds.
    box->setMinimumContentsLength(24);
    return box;
}

QSpinBox* spin(QWidget* parent, const char* name, SpinRange range, int value)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    // The range is set before the value, so the value is clamped into the range rather than the
    // other way round.
    box->setRange(range.Min, range.Max);
    box->setValue(value);
    return box;
}

// A rank number or a page that may be not given: 0 shows as nothing.
QSpinBox* optionalSpin(QWidget* parent, const char* name, SpinRange range, int value)
{
    QSpinBox* box = spin(parent, name, range, value);
    // Qt shows the special-value text instead of the number whenever the box holds its minimum.
    box->setSpecialValueText(" ");
    return box;
}

QLineEdit* edit(QWidget* parent, const char* name, const std::string& text, bool enabled = true)
{
    auto* e = new QLineEdit(q(text), parent);
    e->setObjectName(name);
    // The disabled fields (eRat_B, eRat_W, eGameTime, ESourcePage) only display: the user cannot
    // type in them, but setText still fills them.
    e->setEnabled(enabled);
    return e;
}

// The bytes an entry was read from ride along as the item's data, so that a
// Latin-1 name is written back in Latin-1.
void fillSorted(QComboBox* box, std::vector<HistoryEntry> entries)
{
    // The stable sort is case-insensitive, so "abe" and "Abe" keep the order they had in the file.
    std::stable_sort(entries.begin(), entries.end(), [](const HistoryEntry& a, const HistoryEntry& b) {
        return QString::compare(q(a.Text), q(b.Text), Qt::CaseInsensitive) < 0;
    });
    // clear() would also empty the edit text, so the text being typed is saved here and put back
    // after refilling.
    const QString text = box->currentText();
    box->clear();
    for (const HistoryEntry& e : entries)
        box->addItem(q(e.Text), QByteArray::fromStdString(e.Bytes));
    box->setEditText(text);
}

std::vector<HistoryEntry> historyOf(const QComboBox* box)
{
    std::vector<HistoryEntry> list;
    for (int i = 0; i < box->count(); ++i)
        list.push_back({s(box->itemText(i)), box->itemData(i).toByteArray().toStdString()});
    return list;
}

// Puts the text at the top of the box's list when it is new there.
bool remember(QComboBox* box, const QString& text)
{
    // The list is a local copy: addToHistory only decides whether the text is new, and the box
    // itself is changed by the insertItem below.
    std::vector<std::string> list = TExistGm::listOf(box);
    if (!addToHistory(list, s(text)))
        return false;
    // Inserting into an editable box can replace its edit text (for example, the first item of an
    // empty box becomes current), so the shown text is restored afterwards.
    const QString shown = box->currentText();
    box->insertItem(0, text);
    box->setEditText(shown);
    return true;
}

} // namespace

TExistGm::TExistGm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("ExistGm");
    setWindowTitle(QString::fromUtf8("Game Info"));
    // A default GameInfo provides the starting value of every field, before any record is shown.
    const GameInfo d;

    EBlack = historyBox(this, "EBlack");
    EWhite = historyBox(this, "EWhite");
    seRat_B = optionalSpin(this, "seRat_B", RankRange, d.seRat_B);
    ERat_B1 = edit(this, "ERat_B1", d.ERat_B1);
    seRat_W = optionalSpin(this, "seRat_W", RankRange, d.seRat_W);
    eRat_W1 = edit(this, "eRat_W1", d.eRat_W1);
    eRat_B = edit(this, "eRat_B", d.eRat_B, false);
    eRat_W = edit(this, "eRat_W", d.eRat_W, false);
    eRat_B->setMinimumWidth(70);
    eRat_W->setMinimumWidth(70);
    seBGameTimeH = spin(this, "seBGameTimeH", HoursRange, d.seBGameTimeH);
    seBGameTimeM = spin(this, "seBGameTimeM", MinutesRange, d.seBGameTimeM);
    seWGameTimeH = spin(this, "seWGameTimeH", HoursRange, d.seWGameTimeH);
    seWGameTimeM = spin(this, "seWGameTimeM", MinutesRange, d.seWGameTimeM);
    eGameTime = edit(this, "eGameTime", d.eGameTime, false);
    EResult = edit(this, "EResult", d.EResult);
    EDate = edit(this, "EDate", d.EDate);
    EKomi = edit(this, "EKomi", d.EKomi);
    seHandicap = spin(this, "seHandicap", HandicapRange, d.seHandicap);
    ESource = historyBox(this, "ESource");
    ESourcePage = edit(this, "ESourcePage", d.ESourcePage, false);
    seNPage = optionalSpin(this, "seNPage", PageRange, d.seNPage);
    seNDia = spin(this, "seNDia", DiaRange, d.seNDia);
    eTourn = historyBox(this, "eTourn");
    eRound = historyBox(this, "eRound");
    ePlace = historyBox(this, "ePlace");
    EUser = edit(this, "EUser", d.EUser);
    ENumMoves = edit(this, "ENumMoves", d.ENumMoves);

    auto* resultBox = new QGroupBox("Result", this);
    resultBox->setObjectName("rgResultBox");
    rbBlack = new QRadioButton("Black", resultBox);
    rbWhite = new QRadioButton("White", resultBox);
    rgResult = new QButtonGroup(this);
    rgResult->setObjectName("rgResult");
    // The ids are the winner values themselves, so info() can compare checkedId directly with
    // WinnerBlack and WinnerWhite.
    rgResult->addButton(rbBlack, WinnerBlack);
    rgResult->addButton(rbWhite, WinnerWhite);
    auto* resultLayout = new QHBoxLayout(resultBox);
    resultLayout->addWidget(rbBlack);
    resultLayout->addWidget(rbWhite);

    Button1 = new QPushButton("Save Game", this);
    Button1->setObjectName("Button1");
    Button2 = new QPushButton("Cancel", this);
    Button2->setObjectName("Button2");
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // Escape acts as Cancel, as in any dialog.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Window-wide context: Escape cancels whichever child of this window has the focus.
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] { Button2Click(); });

    auto* grid = new QGridLayout(this);
    int row = 0;
    auto label = [this](const char* text) { return new QLabel(text, this); };
    // Wraps one or two widgets in a zero-margin row so that they share a single grid cell; b may
    // be null.
    auto pair = [&](QWidget* a, QWidget* b) {
        auto* w = new QWidget(this);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(a);
        if (b)
            l->addWidget(b);
        return w;
    };
    grid->addWidget(label("Black"), row, 0);
    grid->addWidget(EBlack, row, 1);
    grid->addWidget(label("Rating"), row, 2);
    grid->addWidget(pair(seRat_B, ERat_B1), row, 3);
    grid->addWidget(label("Rat"), row, 4);
    grid->addWidget(eRat_B, row++, 5);
    grid->addWidget(label("White"), row, 0);
    grid->addWidget(EWhite, row, 1);
    grid->addWidget(pair(seRat_W, eRat_W1), row, 3);
    grid->addWidget(eRat_W, row++, 5);
    grid->addWidget(label("Game Time"), row, 0);
    // The hours spin box and its "h" label are paired, and the minutes and "min" are appended to
    // the same row.
    auto* bTime = pair(seBGameTimeH, label("h"));
    bTime->layout()->addWidget(seBGameTimeM);
    bTime->layout()->addWidget(label("min"));
    grid->addWidget(bTime, row, 1);
    grid->addWidget(label("Game Time (Ref)"), row, 2);
    // The reference game-time text spans columns 3 to 5.
    grid->addWidget(eGameTime, row++, 3, 1, 3);
    auto* wTime = pair(seWGameTimeH, label("h"));
    wTime->layout()->addWidget(seWGameTimeM);
    wTime->layout()->addWidget(label("min"));
    grid->addWidget(wTime, row++, 1);
    // The Black/White result group spans the first two columns, leaving the "+" label and the
    // result text to the right.
    grid->addWidget(resultBox, row, 0, 1, 2);
    grid->addWidget(label("+"), row, 2);
    grid->addWidget(EResult, row++, 3);
    grid->addWidget(label("Date"), row, 0);
    grid->addWidget(EDate, row, 1);
    grid->addWidget(label("Komi"), row, 2);
    grid->addWidget(EKomi, row, 3);
    grid->addWidget(label("Handicap"), row, 4);
    grid->addWidget(seHandicap, row++, 5);
    grid->addWidget(label("Source"), row, 0);
    grid->addWidget(ESource, row, 1);
    grid->addWidget(ESourcePage, row, 2);
    grid->addWidget(pair(label("Page"), seNPage), row, 3);
    grid->addWidget(label("Dia"), row, 4);
    grid->addWidget(seNDia, row++, 5);
    grid->addWidget(label("Tournament"), row, 0);
    grid->addWidget(eTourn, row, 1);
    grid->addWidget(label("Round"), row, 2);
    grid->addWidget(eRound, row++, 3);
    grid->addWidget(label("Place"), row, 0);
    grid->addWidget(ePlace, row, 1);
    grid->addWidget(label("Recorder"), row, 2);
    grid->addWidget(EUser, row, 3);
    grid->addWidget(label("Num Moves"), row, 4);
    grid->addWidget(ENumMoves, row++, 5);
    grid->addWidget(pair(Button1, Button2), row, 3, 1, 3);

    // Runs after every combo box exists, since it fills them.
    FormCreate();
    // The hook captures nothing; it reads the global at program end, so a window that was never
    // assigned to ExistGm writes no lists.
    atProgramEnd([] {
        if (ExistGm)
            ExistGm->FormDestroy();
    });
}

std::vector<std::string> TExistGm::listOf(const QComboBox* box)
{
    // Texts only: unlike historyOf, the stored bytes are not included.
    std::vector<std::string> list;
    for (int i = 0; i < box->count(); ++i)
        list.push_back(s(box->itemText(i)));
    return list;
}

void TExistGm::FormCreate()
{
    // The names file is read once and fills both player boxes with the same list.
    const auto names = loadHistoryList(historyPath(HistoryNamesFile));
    fillSorted(EBlack, names);
    fillSorted(EWhite, names);
    fillSorted(eTourn, loadHistoryList(historyPath(HistoryTournsFile)));
    fillSorted(ESource, loadHistoryList(historyPath(HistorySourcesFile)));
    fillSorted(ePlace, loadHistoryList(historyPath(HistoryPlacesFile)));
    fillSorted(eRound, loadHistoryList(historyPath(HistoryRoundsFile)));
}

void TExistGm::FormDestroy()
{
    // At the end every list is written, so a list whose file was missing
    // gets one; a failure is no reason to keep the program from ending.
    saveHistories(false);
}

bool TExistGm::saveHistories(bool tellUser)
{
    // Every new name went into both player lists, so Black's list holds them all.
    const std::pair<const char*, QComboBox*> lists[] = {{HistoryNamesFile, EBlack},
                                                        {HistoryTournsFile, eTourn},
                                                        {HistorySourcesFile, ESource},
                                                        {HistoryPlacesFile, ePlace},
                                                        {HistoryRoundsFile, eRound}};
    QStringList failures;
    // Every file is attempted even after one fails; each error is collected.
    for (const auto& [file, box] : lists) {
        std::string error;
        if (!saveHistoryList(historyPath(file), historyOf(box), &error))
            failures << QString::fromStdString(error);
    }
    if (failures.isEmpty())
        return true;
    // With tellUser, all errors go into one box, one per line; otherwise each goes to stderr.
    if (tellUser)
        Dialogs::current().information(failures.join('\n'));
    else
        for (const QString& f : failures)
            std::fprintf(stderr, "Quon OCR: %s\n", f.toLocal8Bit().constData());
    return false;
}

GameInfo TExistGm::info() const
{
    // What the record had beyond the fields rides along unseen.
    GameInfo g = record_;
    // For an editable combo box, currentText is the edit text, so a name typed but not in the list
    // is returned too.
    g.EBlack = s(EBlack->currentText());
    g.EWhite = s(EWhite->currentText());
    g.seRat_B = seRat_B->value();
    g.ERat_B1 = s(ERat_B1->text());
    g.seRat_W = seRat_W->value();
    g.eRat_W1 = s(eRat_W1->text());
    g.eRat_B = s(eRat_B->text());
    g.eRat_W = s(eRat_W->text());
    g.seBGameTimeH = seBGameTimeH->value();
    g.seBGameTimeM = seBGameTimeM->value();
    g.seWGameTimeH = seWGameTimeH->value();
    g.seWGameTimeM = seWGameTimeM->value();
    g.eGameTime = s(eGameTime->text());
    // Neither button checked: a result that names no winner (checkedId -1).
    g.rgResult = rgResult->checkedId() == WinnerBlack   ? WinnerBlack
                 : rgResult->checkedId() == WinnerWhite ? WinnerWhite
                                                        : WinnerNone;
    g.EResult = s(EResult->text());
    g.EDate = s(EDate->text());
    g.EKomi = s(EKomi->text());
    g.seHandicap = seHandicap->value();
    g.ESource = s(ESource->currentText());
    g.ESourcePage = s(ESourcePage->text());
    g.seNPage = seNPage->value();
    g.seNDia = seNDia->value();
    g.eTourn = s(eTourn->currentText());
    g.eRound = s(eRound->currentText());
    g.ePlace = s(ePlace->currentText());
    g.EUser = s(EUser->text());
    g.ENumMoves = s(ENumMoves->text());
    return g;
}

void TExistGm::setInfo(const GameInfo& g)
{
    // Stored first, so a later info() carries whatever the record held beyond the fields.
    record_ = g;
    EBlack->setEditText(q(g.EBlack));
    EWhite->setEditText(q(g.EWhite));
    seRat_B->setValue(g.seRat_B);
    ERat_B1->setText(q(g.ERat_B1));
    seRat_W->setValue(g.seRat_W);
    eRat_W1->setText(q(g.eRat_W1));
    eRat_B->setText(q(g.eRat_B));
    eRat_W->setText(q(g.eRat_W));
    seBGameTimeH->setValue(g.seBGameTimeH);
    seBGameTimeM->setValue(g.seBGameTimeM);
    seWGameTimeH->setValue(g.seWGameTimeH);
    seWGameTimeM->setValue(g.seWGameTimeM);
    eGameTime->setText(q(g.eGameTime));
    if (g.rgResult == WinnerNone) {
        // An exclusive group cannot be emptied by unchecking its button.
        rgResult->setExclusive(false);
        rbBlack->setChecked(false);
        rbWhite->setChecked(false);
        rgResult->setExclusive(true);
    } else {
        (g.rgResult == WinnerBlack ? rbBlack : rbWhite)->setChecked(true);
    }
    EResult->setText(q(g.EResult));
    EDate->setText(q(g.EDate));
    EKomi->setText(q(g.EKomi));
    seHandicap->setValue(g.seHandicap);
    ESource->setEditText(q(g.ESource));
    ESourcePage->setText(q(g.ESourcePage));
    seNPage->setValue(g.seNPage);
    seNDia->setValue(g.seNDia);
    eTourn->setEditText(q(g.eTourn));
    eRound->setEditText(q(g.eRound));
    ePlace->setEditText(q(g.ePlace));
    EUser->setText(q(g.EUser));
    ENumMoves->setText(q(g.ENumMoves));
}

void TExistGm::Button1Click()
{
    // The text is composed from the times only when they were changed: a
    // game time read in another form stays as it was read.
    const GameTimes shown{seWGameTimeH->value(), seWGameTimeM->value(), seBGameTimeH->value(),
                          seBGameTimeM->value()};
    // The spin boxes are compared with what the reference text parses to. If the shown times are 1
    // h 30 for both players and the text parses to the same, the text is kept as read. If Black's
    // minutes become 45, the text is recomposed by formatGameTime, with White's values passed
    // first.
    if (shown != parseGameTime(s(eGameTime->text())))
        eGameTime->setText(
            q(formatGameTime(shown.WhiteHours, shown.WhiteMinutes, shown.BlackHours, shown.BlackMinutes)));
    // Hidden before the save, so the save runs with the dialog already closed.
    hide();
    // Any running linear input is ended before the game is saved.
    finishLinearInput();
    // The lists learn the names of a game once it is saved: a save that is
    // cancelled or fails changes none of them.
    if (!RWSGF || !RWSGF->SaveGame())
        return;
    // Set when any list gained an entry; only then are the files written.
    bool added = false;
    // A new player name enters both player lists.
    for (QComboBox* player : {EBlack, EWhite}) {
        const QString name = player->currentText();
        // Both names go into both boxes, so a name typed for White also enters Black's list; this
        // is why saveHistories writes the names file from EBlack alone.
        added |= remember(EBlack, name);
        added |= remember(EWhite, name);
    }
    for (QComboBox* box : {eTourn, ESource, ePlace, eRound})
        added |= remember(box, box->currentText());
    // Written at once, with any failure shown to the user; the program end writes them again in
    // any case.
    if (added)
        saveHistories(true);
}

// Cancel only hides the window: the fields keep what they showed, and the lists are unchanged.
void TExistGm::Button2Click() { hide(); }

} // namespace quon
