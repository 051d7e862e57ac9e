/*
 * Keeps settings in one INI file through one in-memory map per file, keyed "group/name", whose
 * values are raw text starting with a type tag. A Registry gets that map from storeFor when it is
 * made, and reloads it from disk when the file's stat stamp has changed and nothing is unsaved.
 * Reads and writes act on the open key's group, and writes only mark the map dirty. flush writes
 * the whole map as INI text made by iniText; OpenKey does this when it creates a key, and so do
 * CloseKey and the destructor. parseIni and the escaping helpers read back what iniText writes.
 */
#include "platform/ui/Registry.h"

#include "platform/ui/SavedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>
#include <cstring>
#include <memory>

#include <sys/stat.h>

namespace quon {

// The shared copy of one storage file.
struct RegistryStore {
    QString file;
    std::map<QString, QString> values; // "group/name" -> raw text
    bool dirty = false;
    int users = 0;      // Registry objects on it now
    bool known = false; // values hold what `stamp` saw
    QString stamp;      // the file's identity, size and time when last read or written

    // Gives "missing" when stat fails, otherwise "device:inode:size:seconds.nanoseconds", for
    // example "8:42:120:10.5". Any change in size, modification time or the file itself therefore
    // gives a different stamp.
    static QString stampOf(const QString& file)
    {
        struct stat st {};
        if (stat(QFile::encodeName(file).constData(), &st) != 0)
            return QStringLiteral("missing");
        return QStringLiteral("%1:%2:%3:%4.%5")
            .arg(st.st_dev)
            .arg(st.st_ino)
            .arg(st.st_size)
            .arg(st.st_mtim.tv_sec)
            .arg(st.st_mtim.tv_nsec);
    }

    // Reads the file again when it changed since it was last seen, unless
    // changes of ours wait to be written (they would be lost).
    void refresh()
    {
        const QString now = stampOf(file);
        // A dirty map is never replaced. Its unsaved values stay until flush writes them, and then
        // flush records the new stamp so the program's own write is not read back.
        if (dirty || (known && now == stamp))
            return;
        QFile f(file);
        // A file that cannot be opened, missing or not, gives an empty map rather than keeping old
        // values.
        values = f.open(QIODevice::ReadOnly) ? Registry::parseIni(f.readAll()) : std::map<QString, QString>{};
        stamp = now;
        known = true;
    }
};

namespace {
QString& overridePath()
{
    static QString path;
    return path;
}

std::function<void(const QString&)>& failureHandler()
{
    static std::function<void(const QString&)> handler;
    return handler;
}
// Shared by every Registry and every store. It is cleared when a handler is set or a write
// succeeds, so each run of failures is reported once.
bool failureReported = false;

RegistryStore* storeFor(const QString& file)
{
    // One store per file path, kept for the whole process. The pointers handed out stay valid only
    // while the store has users or unsaved changes, which is why the constructor counts itself in
    // users before anything else is called.
    static std::map<QString, std::unique_ptr<RegistryStore>> stores;
    // Copies of other files that nobody uses and that hold nothing unsaved
    // are dropped: tests and the fuzzer go through many files.
    for (auto it = stores.begin(); it != stores.end();)
        it = it->first != file && it->second->users == 0 && !it->second->dirty ? stores.erase(it) : std::next(it);
    // operator[] adds an empty entry for a new path, which is then filled in.
    auto& store = stores[file];
    if (!store) {
        store = std::make_unique<RegistryStore>();
        store->file = file;
    }
    return store.get();
}

// A key exists when this marker is stored in its group; empty keys have no
// values of their own to show that they exist.
const QString KeyMarker = QStringLiteral(".key");
// Every raw value begins with one of these tags. A read checks the tag, so a value written as a
// string is not read as an integer.
const QString IntTag = QStringLiteral("dword:");
const QString StringTag = QStringLiteral("sz:");
const QString BinaryTag = QStringLiteral("hex:");

// ---- The INI layout -----------------------------------------------------------
//
// As Qt's settings class writes it: the first part of a key's path is the
// section, the rest its name with "\" between the parts; in names, characters
// other than letters, digits, "-", "_" and "." are written %XX (%UXXXX above
// U+00FF). Values are UTF-8; one that needs it is quoted, with backslash
// escapes for control characters, quotes and backslashes. A value starting
// with "@" is written with a second "@" in front.

bool isHexDigit(QChar c)
{
    const ushort u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

// "/" becomes "\", and other characters are percent-encoded by their UTF-16 unit, upper case.
// Example: "Quon OCR" gives "Quon%20OCR", U+00E9 gives "%E9", and U+4E2D gives "%U4E2D".
QByteArray escapedKey(const QString& key)
{
    QByteArray out;
    for (const QChar c : key) {
        const ushort u = c.unicode();
        if (u == '/')
            out += '\\';
        else if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || u == '_' ||
                 u == '.')
            out += static_cast<char>(u);
        else if (u <= 0xFF)
            out += '%' + QByteArray::number(u, 16).toUpper().rightJustified(2, '0');
        else
            out += "%U" + QByteArray::number(u, 16).toUpper().rightJustified(4, '0');
    }
    return out;
}

QString unescapedKey(const QByteArray& text)
{
    const QString key = QString::fromUtf8(text);
    QString out;
    for (qsizetype i = 0; i < key.size();) {
        const QChar c = key[i];
        if (c == '\\') {
            out += '/';
            ++i;
            continue;
        }
        if (c == '%') {
            // "U" is not a hex digit, so "%U" always begins the four-digit form. An escape whose
            // digits are short or invalid, such as a trailing "%2", keeps the "%" as a plain
            // character.
            const bool wide = i + 1 < key.size() && key[i + 1] == 'U';
            const qsizetype first = i + (wide ? 2 : 1);
            const qsizetype digits = wide ? 4 : 2;
            bool ok = first + digits <= key.size();
            for (qsizetype k = first; ok && k < first + digits; ++k)
                ok = isHexDigit(key[k]);
            if (ok) {
                out += QChar(static_cast<ushort>(key.mid(first, digits).toUInt(nullptr, 16)));
                i = first + digits;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

QByteArray escapedValue(const QString& valueIn)
{
    // A leading "@" is doubled, so "@x" is stored as "@@x", and unescapedValue strips the extra
    // one.
    const QString value = valueIn.startsWith('@') ? '@' + valueIn : valueIn;
    QByteArray body;
    bool quote = value.startsWith(' ') || value.endsWith(' ');
    bool escapeNextHexDigit = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        const ushort u = c.unicode();
        // These characters and leading or trailing spaces are kept by quoting the whole value, so
        // "a;b" is written as "a;b" inside double quotes.
        if (u == ';' || u == ',' || u == '=' || u == '\\')
            quote = true;
        // A lone half of a surrogate pair has no UTF-8 form: it is escaped.
        const bool lone = (c.isHighSurrogate() && !(i + 1 < value.size() && value[i + 1].isLowSurrogate())) ||
                          (c.isLowSurrogate() && !(i > 0 && value[i - 1].isHighSurrogate()));
        // After a hex escape, a hex digit would be read as part of it.
        if (u < 0x20 || lone || (escapeNextHexDigit && isHexDigit(c))) {
            // Hex escapes are lower case and unpadded, so 0x01 gives "\x1". Because
            // escapeNextHexDigit is set, a following "a" is written "\x61" instead of extending
            // the escape to "\x1a".
            body += "\\x" + QByteArray::number(u, 16);
            escapeNextHexDigit = true;
            continue;
        }
        escapeNextHexDigit = false;
        if (u == '"' || u == '\\') {
            body += '\\';
            body += static_cast<char>(u);
        } else if (c.isHighSurrogate()) {
            // A valid surrogate pair is encoded together as one 4-byte UTF-8 sequence, and the low
            // half is skipped.
            body += value.mid(i, 2).toUtf8();
            ++i;
        } else {
            body += QString(c).toUtf8();
        }
    }
    return quote ? '"' + body + '"' : body;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

QString unescapedValue(const QByteArray& raw)
{
    // Bytes are collected in run until a quote or backslash, so a multi-byte UTF-8 character is
    // decoded whole rather than byte by byte.
    const QByteArray text = raw.trimmed();
    QString out;
    QByteArray run; // bytes since the last escape or quote, decoded together
    auto takeRun = [&] {
        out += QString::fromUtf8(run);
        run.clear();
    };
    bool quoted = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const char c = text[i++];
        if (c == '"') {
            takeRun();
            quoted = !quoted;
            // After a closing quote, spaces and tabs are skipped. Spaces inside quotes are kept.
            while (!quoted && i < n && (text[i] == ' ' || text[i] == '\t'))
                ++i;
            continue;
        }
        if (c != '\\') {
            run += c;
            continue;
        }
        takeRun();
        if (i >= n)
            break;
        const char e = text[i++];
        const char plain = e == 'a'   ? '\a'
                           : e == 'b' ? '\b'
                           : e == 'f' ? '\f'
                           : e == 'n' ? '\n'
                           : e == 'r' ? '\r'
                           : e == 't' ? '\t'
                           : e == 'v' ? '\v'
                           : (e == '"' || e == '\'' || e == '?' || e == '\\') ? e
                                                                           : '\0';
        if (plain != '\0') {
            out += QChar(plain);
        } else if (e == 'x' && i < n && hexValue(text[i]) >= 0) {
            char16_t v = 0;
            // Hex digits are taken for as long as they last, shifting into 16 bits, so "\x41"
            // gives "A". Octal runs work the same way, so "\101" also gives "A".
            while (i < n && hexValue(text[i]) >= 0)
                v = static_cast<char16_t>((v << 4) + hexValue(text[i++]));
            out += QChar(v);
        } else if (e >= '0' && e <= '7') {
            char16_t v = static_cast<char16_t>(e - '0');
            while (i < n && text[i] >= '0' && text[i] <= '7')
                v = static_cast<char16_t>((v << 3) + (text[i++] - '0'));
            out += QChar(v);
        }
        // Any other escaped character is dropped, as Qt reads it.
    }
    takeRun();
    // Undoes the doubling done by escapedValue. A value wrapped as "@String(...)" is unwrapped to
    // its contents, so "@String(abc)" gives "abc".
    if (out.startsWith(QStringLiteral("@@")))
        return out.mid(1);
    if (out.startsWith(QStringLiteral("@String(")) && out.endsWith(')'))
        return out.mid(8, out.size() - 9);
    return out;
}

} // namespace

// std::map keeps keys sorted, and the empty section name sorts first, so [General] always comes
// first, then the other sections in key order. Example: "SOFTWARE/Quon/Quon OCR/Dpi" goes into
// [SOFTWARE] as "Quon\Quon%20OCR\Dpi=…".
QByteArray Registry::iniText(const std::map<QString, QString>& values)
{
    // Names at the top go in [General]; the others under their first part.
    std::map<QString, std::vector<std::pair<QString, QString>>> sections;
    for (const auto& [key, raw] : values) {
        const qsizetype slash = key.indexOf('/');
        // A key with no slash, or one starting with a slash, is kept whole in [General].
        if (slash <= 0)
            sections[QString()].emplace_back(key, raw);
        else
            sections[key.left(slash)].emplace_back(key.mid(slash + 1), raw);
    }
    QByteArray out;
    for (const auto& [section, entries] : sections) {
        if (!out.isEmpty())
            out += '\n';
        out += '[';
        out += section.isEmpty() ? QByteArray("General")
                                 : (section == QStringLiteral("General") ? "%" : "") + escapedKey(section);
        out += "]\n";
        for (const auto& [name, raw] : entries)
            out += escapedKey(name) + '=' + escapedValue(raw) + '\n';
    }
    return out;
}

std::map<QString, QString> Registry::parseIni(const QByteArray& text)
{
    std::map<QString, QString> values;
    QString section;
    for (QByteArray line : text.split('\n')) {
        // Trimming also removes a "\r", so files with CRLF line ends parse the same way.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            const qsizetype close = line.lastIndexOf(']');
            const QByteArray name = line.mid(1, close > 0 ? close - 1 : line.size() - 1);
            // "[General]" means no section, while "[%General]" means a section literally named
            // General. Every other name is unescaped, so "Quon%20OCR" reads back as "Quon OCR".
            section = name == "General" ? QString() : unescapedKey(name.startsWith('%') && name.mid(1) == "General" ? name.mid(1) : name);
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        // A line with no "=" or with an empty name is skipped. A later line with the same key
        // replaces the earlier value.
        if (eq <= 0)
            continue;
        const QString name = unescapedKey(line.left(eq).trimmed());
        values[section.isEmpty() ? name : section + '/' + name] = unescapedValue(line.mid(eq + 1));
    }
    return values;
}

void Registry::setStorageFile(const QString& path) { overridePath() = path; }

void Registry::setWriteFailureHandler(std::function<void(const QString&)> handler)
{
    failureHandler() = std::move(handler);
    failureReported = false;
}

// An override from setStorageFile wins, then QUON_OCR_REGISTRY, then Quon/registry.ini under the
// configuration folder, or under ~/.config when Qt gives no such folder.
QString Registry::storageFile()
{
    if (!overridePath().isEmpty())
        return overridePath();
    const QByteArray env = qgetenv("QUON_OCR_REGISTRY");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        base = QDir::homePath() + "/.config";
    return QDir(base).filePath("Quon/registry.ini");
}

// users is raised before refresh, so storeFor, which the next Registry calls, does not drop this
// store while it is in use.
Registry::Registry() : store_(storeFor(storageFile()))
{
    ++store_->users;
    store_->refresh();
}

Registry::~Registry()
{
    // Pending changes are written before this object stops counting as a user. Once users is zero,
    // a clean store can be dropped by storeFor.
    flush();
    --store_->users;
}

bool Registry::flush()
{
    if (!store_->dirty)
        return true;
    // The folder is created first, so a first save into a new configuration folder can succeed.
    QDir().mkpath(QFileInfo(store_->file).absolutePath());
    const FileWriteResult written = tryWriteFile(store_->file, iniText(store_->values));
    if (!written) {
        if (!failureReported) {
            // Marked first: the handler may show a box, and what runs
            // meanwhile must not report it again.
            failureReported = true;
            const QString message = QStringLiteral("Cannot save the settings in \"%1\": %2. Changes to "
                                                   "the settings last only until the program ends.")
                                        .arg(store_->file, QString::fromStdString(written.reason));
            if (failureHandler())
                failureHandler()(message);
            else
                std::fprintf(stderr, "Quon OCR: %s\n", message.toLocal8Bit().constData());
        }
        // dirty stays set, so refresh will not overwrite the unsaved values, and the next flush
        // tries again with them.
        return false;
    }
    failureReported = false;
    store_->dirty = false;
    store_->stamp = RegistryStore::stampOf(store_->file);
    store_->known = true;
    return true;
}

QString Registry::groupOf(const QString& key)
{
    // Both separators are accepted, and empty parts are dropped. Example: "\SOFTWARE\Quon\Quon
    // OCR" gives "SOFTWARE/Quon/Quon OCR", and "\" gives "".
    QStringList parts = QString(key).replace('\\', '/').split('/', Qt::SkipEmptyParts);
    return parts.join('/');
}

bool Registry::KeyExists(const QString& key) const
{
    const QString group = groupOf(key);
    // The root, an empty group, always exists, but OpenKey refuses to open it.
    if (group.isEmpty())
        return true;
    return store_->values.count(group + "/" + KeyMarker) != 0;
}

bool Registry::OpenKey(const QString& key, bool canCreate)
{
    const QString group = groupOf(key);
    if (group.isEmpty())
        return false;
    if (!KeyExists(key)) {
        if (!canCreate)
            return false;
        // Each level gets its own marker ("SOFTWARE/.key", "SOFTWARE/Quon/.key", and so on), so
        // parent keys exist as well. The new key is written at once, without waiting for CloseKey.
        const QStringList parts = group.split('/');
        QString path;
        for (const QString& p : parts) {
            path = path.isEmpty() ? p : path + "/" + p;
            store_->values[path + "/" + KeyMarker] = QStringLiteral("1");
        }
        store_->dirty = true;
        flush();
    }
    current_ = group;
    return true;
}

void Registry::CloseKey()
{
    flush();
    current_.clear();
}

QStringList Registry::valueNames() const
{
    QStringList names;
    if (current_.isEmpty())
        return names;
    const QString prefix = current_ + "/";
    // The map is sorted, so every key starting with the prefix follows lower_bound in one run.
    // Names that still contain "/" belong to subkeys and are skipped.
    for (auto it = store_->values.lower_bound(prefix); it != store_->values.end() && it->first.startsWith(prefix);
         ++it) {
        const QString name = it->first.mid(prefix.size());
        if (!name.contains('/') && name != KeyMarker)
            names << name;
    }
    return names;
}

QString Registry::storedName(const QString& name) const
{
    // Returns the first name in map order that matches regardless of case, or an empty string when
    // none does. So "dpi" finds a value stored as "Dpi".
    for (const QString& n : valueNames())
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return {};
}

bool Registry::ValueExists(const QString& name) const { return !storedName(name).isEmpty(); }

std::optional<QString> Registry::rawValue(const QString& name) const
{
    const QString stored = storedName(name);
    if (stored.isEmpty())
        return std::nullopt;
    // at() cannot throw here, because storedName found this exact key under current_.
    return store_->values.at(current_ + "/" + stored);
}

std::optional<int32_t> Registry::tryReadInteger(const QString& name) const
{
    const auto raw = rawValue(name);
    if (!raw || !raw->startsWith(IntTag))
        return std::nullopt;
    bool ok = false;
    const qlonglong v = raw->mid(IntTag.size()).toLongLong(&ok);
    // Values that do not parse, or that lie outside 32 bits, count as absent. Example: "dword:-5"
    // gives -5, and "dword:4294967296" gives nothing.
    if (!ok || v < INT32_MIN || v > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(v);
}

std::optional<bool> Registry::tryReadBool(const QString& name) const
{
    const auto v = tryReadInteger(name);
    if (!v)
        return std::nullopt;
    return *v != 0;
}

std::optional<double> Registry::tryReadFloat(const QString& name) const
{
    const auto raw = rawValue(name);
    if (!raw || !raw->startsWith(BinaryTag))
        return std::nullopt;
    const QByteArray bytes = QByteArray::fromHex(raw->mid(BinaryTag.size()).toLatin1());
    // Exactly 16 hex digits are needed. Example: on a little-endian machine, 1.0 is stored as
    // "hex:000000000000f03f".
    if (bytes.size() != 8)
        return std::nullopt;
    double v = 0;
    std::memcpy(&v, bytes.constData(), 8); // stored little-endian, as the machine holds it
    return v;
}

std::optional<QString> Registry::tryReadString(const QString& name) const
{
    const auto raw = rawValue(name);
    if (!raw || !raw->startsWith(StringTag))
        return std::nullopt;
    return raw->mid(StringTag.size());
}

namespace {
template <typename T>
T orThrow(const std::optional<T>& v, const QString& name, const char* type)
{
    if (!v)
        throw RegistryError("Invalid data type for '" + name.toStdString() + "' (" + type + " expected)");
    return *v;
}
} // namespace

int32_t Registry::ReadInteger(const QString& name) const { return orThrow(tryReadInteger(name), name, "integer"); }
// Booleans are stored as integers, so the error names the integer type.
bool Registry::ReadBool(const QString& name) const { return orThrow(tryReadBool(name), name, "integer"); }
double Registry::ReadFloat(const QString& name) const { return orThrow(tryReadFloat(name), name, "binary"); }
QString Registry::ReadString(const QString& name) const { return orThrow(tryReadString(name), name, "string"); }

void Registry::writeRaw(const QString& name, const QString& raw)
{
    if (current_.isEmpty())
        throw RegistryError("No key is open");
    // An existing value keeps the case of its stored name, so writing "DPI" over "Dpi" changes the
    // value and does not add a second entry.
    QString stored = storedName(name);
    if (stored.isEmpty())
        stored = name;
    QString& slot = store_->values[current_ + "/" + stored];
    // The map is marked dirty only when the text actually changes, so writing unchanged values
    // causes no file write at CloseKey.
    if (slot != raw) {
        slot = raw;
        store_->dirty = true;
    }
}

void Registry::WriteInteger(const QString& name, int32_t value) { writeRaw(name, IntTag + QString::number(value)); }
void Registry::WriteBool(const QString& name, bool value) { WriteInteger(name, value ? 1 : 0); }
void Registry::WriteFloat(const QString& name, double value)
{
    QByteArray bytes(8, 0);
    std::memcpy(bytes.data(), &value, 8);
    writeRaw(name, BinaryTag + QString::fromLatin1(bytes.toHex()));
}
void Registry::WriteString(const QString& name, const QString& value) { writeRaw(name, StringTag + value); }

void Registry::DeleteValue(const QString& name)
{
    // With no key open, no name matches, so nothing is removed and nothing is thrown. Writes, in
    // contrast, throw in that case.
    const QString stored = storedName(name);
    if (!stored.isEmpty()) {
        store_->values.erase(current_ + "/" + stored);
        store_->dirty = true;
    }
}

} // namespace quon
