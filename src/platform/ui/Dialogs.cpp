/*
 * Puts three sets of dialogs behind one Dialogs interface. QtDialogs shows real Qt message, input,
 * file, print and font dialogs. UnattendedDialogs shows nothing and writes messages to standard
 * error. ScriptedDialogs records each dialog it is asked for and replays answers queued in
 * advance. Dialogs::current picks an installed set first, then the quiet set while unattended,
 * else the real one. The real file dialogs convert '|'-separated filters into Qt's syntax and
 * remember, per key, the folder last used.
 */
#include "platform/ui/Dialogs.h"

#include "platform/ui/System.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpacerItem>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>

namespace quon {

namespace {
// Set through install; when non-null it wins over the unattended flag.
Dialogs* installed = nullptr;

// Dialogs open over whichever window is active; with none, the null parent makes them top-level.
QWidget* dialogParent() { return QApplication::activeWindow(); }

QString titleOr(const QString& caption)
{
    // An empty caption falls back to the application's name, so no box shows a blank title.
    return caption.isEmpty() ? QApplication::applicationName() : caption;
}

// A message box is as wide as its text; under a short text the window
// manager would cut the caption ("Qu…CR"). A row as wide as the caption
// needs keeps it whole.
int showMessage(QMessageBox::Icon icon, const QString& caption, const QString& text,
                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
{
    QMessageBox box(icon, titleOr(caption), text, buttons, dialogParent());
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    // The spacer takes a new row below everything else and spans all columns; a box whose layout
    // is not a grid gets no spacer.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(sys::captionWidth(&box), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    // The result is the StandardButton the box was closed with.
    return box.exec();
}

// An input dialog sizes itself to its layout: its prompt, the widest part
// that does not stretch, is given the width the caption needs.
bool runInput(QInputDialog& dialog, const QString& caption, const QString& prompt)
{
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    // If no label is found, the dialog keeps its own width.
    if (auto* label = dialog.findChild<QLabel*>())
        label->setMinimumWidth(sys::captionWidth(&dialog));
    return dialog.exec() == QDialog::Accepted;
}

// The dialogs of a program that ends without anyone at the screen.
class UnattendedDialogs : public Dialogs {
public:
    void information(const QString& text, const QString&) override
    {
        // The caption is dropped; every message, error or not, goes to standard error in the local
        // encoding.
        std::fprintf(stderr, "Quon OCR: %s\n", text.toLocal8Bit().constData());
    }
    void error(const QString& text, const QString& caption) override { information(text, caption); }
    // Every yes/no question is answered no without being shown.
    bool question(const QString&, const QString&) override { return false; }
    // No: a Cancel would keep the program running against the session's
    // request to end it. What went unsaved is said where it can be read.
    Answer questionWithCancel(const QString& text, const QString&) override
    {
        std::fprintf(stderr, "Quon OCR: %s No\n", text.toLocal8Bit().constData());
        return Answer::No;
    }
    // Input, file, folder and item choices all come back as cancelled: false, an empty name, or
    // -1.
    bool inputQuery(const QString&, const QString&, QString&) override { return false; }
    QString openFile(const FileDialogSpec&) override { return {}; }
    QString saveFile(const FileDialogSpec&) override { return {}; }
    QString chooseDirectory(const QString&, const QString&) override { return {}; }
    int chooseItem(const QString&, const QString&, const QStringList&, int) override { return -1; }
};
// Set by setUnattended and read only while no set is installed.
bool unattendedNow = false;
} // namespace

Dialogs& Dialogs::current()
{
    // Both sets are function statics, built on first use and kept for the program's life, so the
    // returned reference stays valid.
    static QtDialogs real;
    static UnattendedDialogs quiet;
    if (installed)
        return *installed;
    return unattendedNow ? static_cast<Dialogs&>(quiet) : real;
}

void Dialogs::install(Dialogs* dialogs) { installed = dialogs; }

void Dialogs::setUnattended(bool unattended) { unattendedNow = unattended; }
bool Dialogs::unattended() { return unattendedNow; }

QStringList Dialogs::openFiles(const FileDialogSpec& spec)
{
    // The base version offers a single file: an empty answer gives an empty list, not a list
    // holding one empty name.
    const QString one = openFile(spec);
    return one.isEmpty() ? QStringList() : QStringList{one};
}

// A set that shows no print, printer or font dialog reports each of them as cancelled.
bool Dialogs::print(QPrinter&) { return false; }
bool Dialogs::printerSetup(QPrinter&) { return false; }
bool Dialogs::chooseFont(QFont&) { return false; }

// Reads description/pattern pairs separated by '|'. For example, "Pictures|*.TIF;*.bmp|All|*.*"
// becomes "Pictures (*.TIF *.tif *.bmp *.BMP);;All (*)". A trailing description without patterns
// is dropped, because the loop needs both halves.
QString qtFilterFromPattern(const QString& filter)
{
    const QStringList parts = filter.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
            const QString pat = p.trimmed();
            // "*.*" would match only names that contain a dot; "*" matches every name.
            if (pat == "*.*") {
                patterns << "*";
                continue;
            }
            patterns << pat;
            // Only one other spelling is added: a mixed-case pattern such as "*.Tif" gets just
            // "*.tif".
            if (pat.toLower() != pat)
                patterns << pat.toLower();
            else if (pat.toUpper() != pat)
                patterns << pat.toUpper();
        }
        out << QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), patterns.join(' '));
    }
    return out.join(";;");
}

QString withDefaultExtension(const QString& fileName, const QString& defaultExt)
{
    // An extension is added only when there is a name, a default and no suffix of its own. "game"
    // with "dgr" gives "game.dgr", while "game.txt" and "my.game" stay as they are.
    if (fileName.isEmpty() || defaultExt.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + "." + defaultExt;
}

void QtDialogs::information(const QString& text, const QString& caption)
{
    showMessage(QMessageBox::Information, caption, text, QMessageBox::Ok);
}

void QtDialogs::error(const QString& text, const QString& caption)
{
    showMessage(QMessageBox::Critical, caption, text, QMessageBox::Ok);
}

bool QtDialogs::question(const QString& text, const QString& caption)
{
    // Only the Yes button returns true; No or closing the box gives false.
    return showMessage(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

Dialogs::Answer QtDialogs::questionWithCancel(const QString& text, const QString& caption)
{
    // Cancel is the default button; any result other than Yes or No maps to Cancel.
    const int button = showMessage(QMessageBox::Question, caption, text,
                                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
    return button == QMessageBox::Yes ? Answer::Yes : button == QMessageBox::No ? Answer::No : Answer::Cancel;
}

bool QtDialogs::inputQuery(const QString& caption, const QString& prompt, QString& value)
{
    QInputDialog dialog(dialogParent());
    // The current value is shown for editing and is written back only on OK.
    dialog.setTextValue(value);
    if (!runInput(dialog, caption, prompt))
        return false;
    value = dialog.textValue();
    return true;
}

int QtDialogs::chooseItem(const QString& caption, const QString& prompt, const QStringList& items, int current)
{
    QInputDialog dialog(dialogParent());
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(false);
    // An out-of-range current leaves the dialog's own selection.
    if (current >= 0 && current < items.size())
        dialog.setTextValue(items[current]);
    if (!runInput(dialog, caption, prompt))
        return -1;
    // The index of the chosen text in items; with duplicate items, this is the first match.
    return static_cast<int>(items.indexOf(dialog.textValue()));
}

QString QtDialogs::startFolder(const QString& key) const
{
    // A linear search of the key/folder pairs. A key not yet seen starts in the user's Pictures
    // folder if it exists, else in the home folder.
    for (const auto& [k, folder] : folders_)
        if (k == key)
            return folder;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QDir(pictures).exists() ? pictures : QDir::homePath();
}

void QtDialogs::remember(const QString& key, const QString& file)
{
    // Only the chosen file's folder is kept. It replaces the key's earlier folder, or is added as
    // a new pair.
    const QString folder = QFileInfo(file).absolutePath();
    for (auto& [k, f] : folders_)
        if (k == key) {
            f = folder;
            return;
        }
    folders_.emplace_back(key, folder);
}

QString QtDialogs::openFile(const FileDialogSpec& spec)
{
    const QString file = QFileDialog::getOpenFileName(dialogParent(), spec.title, startFolder(spec.key),
                                                      qtFilterFromPattern(spec.filter));
    if (!file.isEmpty())
        remember(spec.key, file);
    return file;
}

QStringList QtDialogs::openFiles(const FileDialogSpec& spec)
{
    const QStringList files = QFileDialog::getOpenFileNames(dialogParent(), spec.title, startFolder(spec.key),
                                                            qtFilterFromPattern(spec.filter));
    // With several files chosen, the first one's folder is remembered.
    if (!files.isEmpty())
        remember(spec.key, files.first());
    return files;
}

QString QtDialogs::saveFile(const FileDialogSpec& spec)
{
    QString start = startFolder(spec.key);
    // A relative suggested name is placed in the remembered folder; an absolute one is used as it
    // stands.
    if (!spec.fileName.isEmpty())
        start = QFileInfo(spec.fileName).isAbsolute() ? spec.fileName : QDir(start).filePath(spec.fileName);
    // The toolkit would ask about the name as typed, before the default
    // extension is added: "game" typed over an existing "game.dgr" replaced
    // it without a word. The question is about the file that is written.
    for (;;) {
        QString file = QFileDialog::getSaveFileName(dialogParent(), spec.title, start, qtFilterFromPattern(spec.filter),
                                                    nullptr, QFileDialog::DontConfirmOverwrite);
        // A cancelled dialog gives an empty name, which stays empty here and ends the loop.
        file = withDefaultExtension(file, spec.defaultExt);
        if (file.isEmpty())
            return file;
        // No is the default button, so pressing Enter alone does not replace an existing file.
        if (spec.confirmOverwrite && QFileInfo::exists(file) &&
            showMessage(QMessageBox::Warning, spec.title,
                        QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(file).fileName()),
                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
            start = file; // the dialog again, at the name chosen
            continue;
        }
        // The folder is remembered only for a name that is actually returned.
        remember(spec.key, file);
        return file;
    }
}

QString QtDialogs::chooseDirectory(const QString& title, const QString& startFolder)
{
    // No folder is remembered here; the caller gives the start folder.
    return QFileDialog::getExistingDirectory(dialogParent(), title, startFolder);
}

bool QtDialogs::print(QPrinter& printer)
{
    QPrintDialog dialog(&printer, dialogParent());
    return dialog.exec() == QDialog::Accepted;
}

bool QtDialogs::printerSetup(QPrinter& printer)
{
    // The nearest the toolkit has to a printer set-up: paper, orientation
    // and margins of the chosen printer.
    QPageSetupDialog dialog(&printer, dialogParent());
    return dialog.exec() == QDialog::Accepted;
}

namespace {

// The font as the font dialog lists it: the family it is drawn with and that
// family's plainest style nearest in slant and weight, its size in points at
// 96 dpi. Left to itself the dialog selects a family it does not list by
// some other name, and a style it does not list (Qt names weights its own
// way) falls back to the first of the family's list, often an oblique one:
// OK without a change would then turn the font italic.
QFont fontAsListed(const QFont& font)
{
    const QFontInfo info(font);
    QFont out(font);
    const QString family = info.family();
    out.setFamily(family);
    // A font sized in pixels is given points: 16 pixels at 96 dpi give 16 × 72 / 96 = 12 points.
    if (font.pointSizeF() <= 0 && info.pixelSize() > 0)
        out.setPointSizeF(info.pixelSize() * 72.0 / 96.0);
    QString best;
    long bestScore = 0;
    // Each style gets a score: 1,000,000 for a slant unlike the font's, 1000 per unit of weight
    // difference, and 1 per character of the style name. The lowest score wins, and ties go to the
    // style listed first. So a matching slant comes first, then the nearest weight, then the
    // shortest name.
    for (const QString& style : QFontDatabase::styles(family)) {
        const long score = (QFontDatabase::font(family, style, 12).italic() != font.italic() ? 1000000L : 0L) +
                           1000L * std::abs(QFontDatabase::weight(family, style) - static_cast<int>(font.weight())) +
                           style.size();
        if (best.isEmpty() || score < bestScore) {
            best = style;
            bestScore = score;
        }
    }
    // A family with no listed styles keeps the font's own style.
    if (!best.isEmpty())
        out.setStyleName(best);
    return out;
}

} // namespace

bool QtDialogs::chooseFont(QFont& font)
{
    bool ok = false;
    const QFont chosen =
        QFontDialog::getFont(&ok, fontAsListed(font), dialogParent(), QString(), QFontDialog::ScalableFonts);
    if (ok)
        font = chosen;
    return ok;
}

// Each builder appends one answer to the queue and returns the set, so answers can be chained in
// the order the dialogs will ask.
ScriptedDialogs& ScriptedDialogs::yes()
{
    answers_.push_back({Answer::Yes, {}});
    return *this;
}
ScriptedDialogs& ScriptedDialogs::no()
{
    answers_.push_back({Answer::No, {}});
    return *this;
}
ScriptedDialogs& ScriptedDialogs::file(const QString& path)
{
    answers_.push_back({Answer::File, path});
    return *this;
}
ScriptedDialogs& ScriptedDialogs::files(const QStringList& paths)
{
    // Several files travel as one answer joined by newlines; openFiles splits them again.
    answers_.push_back({Answer::File, paths.join('\n')});
    return *this;
}
ScriptedDialogs& ScriptedDialogs::cancel()
{
    answers_.push_back({Answer::Cancel, {}});
    return *this;
}
ScriptedDialogs& ScriptedDialogs::input(const QString& text)
{
    answers_.push_back({Answer::Input, text});
    return *this;
}

// Takes the next queued answer if it fits the dialog being asked: the same kind, a Cancel, or a No
// where a Yes is expected. An empty queue or a misfit counts as unexpected and leaves the queue as
// it was, though a misfit is still copied into out.
bool ScriptedDialogs::take(Answer::Kind expected, Answer& out)
{
    if (answers_.empty()) {
        ++unexpected_;
        return false;
    }
    out = answers_.front();
    const bool fits = out.kind == expected || out.kind == Answer::Cancel ||
                      (expected == Answer::Yes && out.kind == Answer::No);
    if (!fits) {
        ++unexpected_;
        return false;
    }
    answers_.pop_front();
    return true;
}

void ScriptedDialogs::information(const QString& text, const QString& caption)
{
    // Messages need no answer, so they only record what was shown.
    shown_.push_back({"information", text, caption});
}

void ScriptedDialogs::error(const QString& text, const QString& caption) { shown_.push_back({"error", text, caption}); }

Dialogs::Answer ScriptedDialogs::questionWithCancel(const QString& text, const QString& caption)
{
    shown_.push_back({"question", text, caption});
    Answer a;
    // An empty queue or a misfit answers Cancel.
    if (!take(Answer::Yes, a))
        return Dialogs::Answer::Cancel;
    return a.kind == Answer::Yes ? Dialogs::Answer::Yes
           : a.kind == Answer::No ? Dialogs::Answer::No
                                  : Dialogs::Answer::Cancel;
}

bool ScriptedDialogs::question(const QString& text, const QString& caption)
{
    shown_.push_back({"question", text, caption});
    Answer a;
    // A queued No or Cancel gives false, as does an empty queue.
    return take(Answer::Yes, a) && a.kind == Answer::Yes;
}

bool ScriptedDialogs::inputQuery(const QString& caption, const QString& prompt, QString& value)
{
    shown_.push_back({"input", prompt, caption});
    Answer a;
    // A queued Cancel passes take but fails the kind check, so the result is false and value is
    // left untouched.
    if (!take(Answer::Input, a) || a.kind != Answer::Input)
        return false;
    value = a.text;
    return true;
}

int ScriptedDialogs::chooseItem(const QString& caption, const QString& prompt, const QStringList& items, int)
{
    shown_.push_back({"choose", prompt, caption});
    Answer a;
    if (!take(Answer::Input, a) || a.kind != Answer::Input)
        return -1;
    // The scripted text is looked up among the items; text not in the list gives -1.
    return static_cast<int>(items.indexOf(a.text));
}

QString ScriptedDialogs::openFile(const FileDialogSpec& spec)
{
    shown_.push_back({"open", spec.filter, spec.title});
    fileDialogs.push_back(spec);
    Answer a;
    return take(Answer::File, a) && a.kind == Answer::File ? a.text : QString();
}

QStringList ScriptedDialogs::openFiles(const FileDialogSpec& spec)
{
    shown_.push_back({"open", spec.filter, spec.title});
    fileDialogs.push_back(spec);
    Answer a;
    if (!take(Answer::File, a) || a.kind != Answer::File)
        return {};
    return a.text.split('\n', Qt::SkipEmptyParts);
}

QString ScriptedDialogs::saveFile(const FileDialogSpec& spec)
{
    shown_.push_back({"save", spec.filter, spec.title});
    fileDialogs.push_back(spec);
    Answer a;
    // The default extension is added as the real dialog adds it, but no question about overwriting
    // is asked.
    return take(Answer::File, a) && a.kind == Answer::File ? withDefaultExtension(a.text, spec.defaultExt)
                                                           : QString();
}

QString ScriptedDialogs::chooseDirectory(const QString& title, const QString& startFolder)
{
    shown_.push_back({"folder", startFolder, title});
    Answer a;
    // A folder choice is answered with a queued file answer.
    return take(Answer::File, a) && a.kind == Answer::File ? a.text : QString();
}

bool ScriptedDialogs::print(QPrinter&)
{
    shown_.push_back({"print", {}, {}});
    Answer a;
    // For print and printer set-up, a queued Yes stands for OK.
    return take(Answer::Yes, a) && a.kind == Answer::Yes;
}

bool ScriptedDialogs::printerSetup(QPrinter&)
{
    shown_.push_back({"printer setup", {}, {}});
    Answer a;
    return take(Answer::Yes, a) && a.kind == Answer::Yes;
}

ScriptedDialogs& ScriptedDialogs::font(const QFont& chosen)
{
    // A font is stored in its toString form and restored by fromString in chooseFont.
    answers_.push_back({Answer::Font, chosen.toString()});
    return *this;
}

bool ScriptedDialogs::chooseFont(QFont& font)
{
    shown_.push_back({"font", font.toString(), {}});
    Answer a;
    if (!take(Answer::Font, a) || a.kind != Answer::Font)
        return false;
    font.fromString(a.text);
    return true;
}

// Returns the texts of the shown entries whose kind is listed, in the order shown. For file
// dialogs that text is the filter; for folder dialogs it is the start folder.
QStringList ScriptedDialogs::textsOf(const QStringList& kinds) const
{
    QStringList out;
    for (const Shown& s : shown_)
        if (kinds.contains(s.kind))
            out << s.text;
    return out;
}

// texts leaves out input, choice, file, folder, print and font entries.
QStringList ScriptedDialogs::texts() const { return textsOf({"information", "error", "question"}); }
QStringList ScriptedDialogs::informationTexts() const { return textsOf({"information"}); }
QStringList ScriptedDialogs::errorTexts() const { return textsOf({"error"}); }

} // namespace quon
