/*
 * Exercises Registry, a store of registry-style keys and typed values kept in one INI file that
 * Qt's QSettings reads and writes too. Backslash key paths such as QuonRegistryKey map to
 * slash-separated INI groups, a key counts as existing once its group holds a ".key" entry, and
 * each value is text with a type prefix ("sz:", "dword:", "hex:"). The storage file and the
 * write-failure handler are static, so the fixture points every Registry at a fresh temporary file
 * for each test. Values written through one Registry object are read back through a later one,
 * after the first has gone out of scope.
 */
#include "platform/ui/Registry.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

using namespace quon;

namespace {

class RegistryTest : public ::testing::Test {
protected:
    // The storage file is shared by every Registry object, so it must be set before the test body
    // creates any of them.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Registry::setStorageFile(dir.filePath("registry.ini"));
    }
    // An empty path is restored so that no later test writes into this fixture's temporary folder
    // after it has been deleted.
    void TearDown() override { Registry::setStorageFile({}); }
    QTemporaryDir dir;
};

TEST_F(RegistryTest, KeysExistOnlyOnceCreated)
{
    Registry reg;
    EXPECT_FALSE(reg.KeyExists(QuonRegistryKey));
    // Opening with false never creates the key, so this fails until the call below opens it with
    // true.
    EXPECT_FALSE(reg.OpenKey(QuonRegistryKey, false));
    ASSERT_TRUE(reg.OpenKey(QuonRegistryKey, true));
    reg.CloseKey();
    Registry again;
    EXPECT_TRUE(again.KeyExists(QuonRegistryKey));
    EXPECT_TRUE(again.KeyExists("\\SOFTWARE\\Quon")); // parents are created with it
    // Only the key that was asked for and its parents are created, not keys below it.
    EXPECT_FALSE(again.KeyExists("\\SOFTWARE\\Quon\\Quon OCR\\Skarn97\\Display"));
    EXPECT_TRUE(again.OpenKey(QuonRegistryKey, false));
    // The ".key" markers that make a key exist are not listed among its values.
    EXPECT_TRUE(again.valueNames().isEmpty());
}

TEST_F(RegistryTest, TypedValuesRoundTrip)
{
    {
        // This object is destroyed at the end of the block, so the reads below go through a
        // separate Registry object.
        Registry reg;
        ASSERT_TRUE(reg.OpenKey(QuonRegistryKey, true));
        reg.WriteInteger("StszBx", -123456);
        reg.WriteBool("cbFlag", true);
        // 0.1 + 0.2 is not exactly 0.3, so the exact comparison below fails if any bit of the
        // double is lost.
        reg.WriteFloat("Scale", 0.1 + 0.2);
        // The trailing space must survive the round trip.
        reg.WriteString("Folder", "/home/user/Go Games ");
        reg.WriteString("Empty", "");
    }
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(QuonRegistryKey, false));
    EXPECT_EQ(reg.ReadInteger("StszBx"), -123456);
    EXPECT_TRUE(reg.ReadBool("cbFlag"));
    EXPECT_EQ(reg.ReadInteger("cbFlag"), 1); // booleans are 0/1 integers
    EXPECT_EQ(reg.ReadFloat("Scale"), 0.1 + 0.2); // all eight bytes kept
    EXPECT_EQ(reg.ReadString("Folder"), "/home/user/Go Games ");
    EXPECT_EQ(reg.ReadString("Empty"), "");
}

TEST_F(RegistryTest, NamesCompareWithoutCase)
{
    {
        Registry reg;
        ASSERT_TRUE(reg.OpenKey(QuonRegistryKey, true));
        reg.WriteInteger("stszbx", 5);
    }
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(QuonRegistryKey, false));
    EXPECT_TRUE(reg.ValueExists("StszBx"));
    EXPECT_EQ(reg.ReadInteger("STSZBX"), 5);
    // Writing under another case replaces the value instead of adding one.
    reg.WriteInteger("StszBx", 6);
    EXPECT_EQ(reg.valueNames().size(), 1);
    EXPECT_EQ(reg.ReadInteger("stszBX"), 6);
}

TEST_F(RegistryTest, WrongTypesAndMissingValuesAreRefused)
{
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(QuonRegistryKey, true));
    reg.WriteString("Text", "60");
    reg.WriteInteger("Number", 60);
    // The try forms return an empty result for a wrong type or a missing name, while the Read
    // forms throw RegistryError.
    EXPECT_FALSE(reg.tryReadInteger("Text"));
    EXPECT_FALSE(reg.tryReadString("Number"));
    EXPECT_FALSE(reg.tryReadFloat("Number"));
    EXPECT_FALSE(reg.tryReadInteger("Missing"));
    EXPECT_THROW(reg.ReadInteger("Text"), RegistryError);
    EXPECT_THROW(reg.ReadString("Missing"), RegistryError);
}

TEST_F(RegistryTest, HandEditedValuesThatAreNotOursReadAsWrongType)
{
    {
        QSettings ini(Registry::storageFile(), QSettings::IniFormat);
        // The file is written directly with QSettings. The ".key" entries mark SOFTWARE, Quon and
        // Quon OCR as existing keys, so that OpenKey can find the key without creating it.
        ini.setValue("SOFTWARE/.key", 1);
        ini.setValue("SOFTWARE/Quon/.key", 1);
        ini.setValue("SOFTWARE/Quon/Quon OCR/.key", 1);
        // "sixty" has no type prefix, and 99999999999 does not fit in 32 bits.
        ini.setValue("SOFTWARE/Quon/Quon OCR/StszBx", "sixty");
        ini.setValue("SOFTWARE/Quon/Quon OCR/StszBy", "dword:99999999999");
        // A float needs eight bytes, but "hex:0102" holds two.
        ini.setValue("SOFTWARE/Quon/Quon OCR/Scale", "hex:0102");
    }
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(QuonRegistryKey, false));
    EXPECT_TRUE(reg.ValueExists("StszBx"));
    EXPECT_FALSE(reg.tryReadInteger("StszBx"));
    EXPECT_FALSE(reg.tryReadInteger("StszBy")); // beyond 32 bits
    EXPECT_FALSE(reg.tryReadFloat("Scale"));    // not eight bytes
}

} // namespace

namespace {

// Strings that need the layout's quoting and escapes, and some that do not.
const QStringList AwkwardStrings = {
    "",
    "plain",
    " leading and trailing ",
    "a,b;c=d",
    "quote \" and back\\slash\\",
    "tab\there\nnew line\r",
    QString(QChar(1)) + "a1" + QChar(0x7F), // a hex digit right after an escape
    "@at the start",
    "@@twice",
    QString::fromUtf8("Ünïcödé 이세돌 \xF0\x9F\x80\x84"),
    QString(QChar(0)) + "after a NUL",
};

} // namespace

TEST_F(RegistryTest, TheFileIsInTheLayoutQtsSettingsReadAndWrite)
{
    // Written here, read by Qt's settings class: files stay readable by
    // earlier versions, and the other way round below.
    {
        Registry reg;
        ASSERT_TRUE(reg.OpenKey(QuonRegistryKey + "\\Skarn97\\Display", true));
        for (int i = 0; i < AwkwardStrings.size(); ++i)
            reg.WriteString(QString::fromUtf8("Name \xC3\xA9%1").arg(i), AwkwardStrings[i]);
    }
    {
        QSettings ini(Registry::storageFile(), QSettings::IniFormat);
        for (int i = 0; i < AwkwardStrings.size(); ++i) {
            const QString key = QString::fromUtf8("SOFTWARE/Quon/Quon OCR/Skarn97/Display/Name \xC3\xA9%1").arg(i);
            // Each string, including quotes, control characters, a NUL and non-Latin text, reads
            // back through QSettings as "sz:" followed by the text unchanged.
            EXPECT_EQ(ini.value(key).toString(), "sz:" + AwkwardStrings[i]) << i;
        }
    }

    QTemporaryDir other;
    // From here on the Registry reads a second file that only QSettings has written.
    Registry::setStorageFile(other.filePath("written-by-qt.ini"));
    {
        QSettings ini(Registry::storageFile(), QSettings::IniFormat);
        ini.setValue("SOFTWARE/.key", 1);
        ini.setValue("SOFTWARE/Quon/.key", 1);
        ini.setValue("SOFTWARE/Quon/Quon OCR/.key", 1);
        for (int i = 0; i < AwkwardStrings.size(); ++i)
            ini.setValue(QStringLiteral("SOFTWARE/Quon/Quon OCR/v%1").arg(i), "sz:" + AwkwardStrings[i]);
    }
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(QuonRegistryKey, false));
    for (int i = 0; i < AwkwardStrings.size(); ++i)
        EXPECT_EQ(reg.ReadString(QStringLiteral("v%1").arg(i)), AwkwardStrings[i]) << i;
}

TEST_F(RegistryTest, AStoreThatCannotBeWrittenSaysSoOnceAndKeepsTheChanges)
{
    QStringList told;
    // The handler is static and collects each message, so the test can count how often a failure
    // is reported.
    Registry::setWriteFailureHandler([&](const QString& message) { told << message; });
    {
        Registry reg;
        ASSERT_TRUE(reg.OpenKey(QuonRegistryKey, true));
        reg.WriteInteger("StszBx", 60);
    }
    const QString file = Registry::storageFile();
    // The bytes on disk are captured before the file becomes read-only, to show later that the
    // failed writes left it untouched.
    const QByteArray before = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);

    // Three separate failed writes must produce only one message.
    for (int v : {61, 62, 63}) {
        Registry reg;
        ASSERT_TRUE(reg.OpenKey(QuonRegistryKey, false));
        reg.WriteInteger("StszBx", v);
        // flush returns false while the file cannot be written, yet the new value stays in force
        // for later reads.
        EXPECT_FALSE(reg.flush());
    }
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("Cannot save the settings in \"" + file + "\": the file is write-protected"))
        << told[0].toStdString();
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before);
    }
    {
        // The change is in force meanwhile, and written once the file can be.
        Registry reg;
        ASSERT_TRUE(reg.OpenKey(QuonRegistryKey, false));
        EXPECT_EQ(reg.ReadInteger("StszBx"), 63);
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        // Once the owner can write again, the flush succeeds and stores the last value, 63,
        // written as "dword:63".
        EXPECT_TRUE(reg.flush());
    }
    EXPECT_TRUE(QSettings(file, QSettings::IniFormat).value("SOFTWARE/Quon/Quon OCR/StszBx") == "dword:63");

    // A store that fails again after a write succeeded says so again.
    QFile::setPermissions(file, QFile::ReadOwner);
    {
        Registry reg;
        ASSERT_TRUE(reg.OpenKey(QuonRegistryKey, false));
        // No flush is called here, but by the time this object is gone the new failure has been
        // reported: one message before the success, one after it.
        reg.WriteInteger("StszBy", 1);
    }
    EXPECT_EQ(told.size(), 2);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    // The handler captures the local list told, so it is cleared before that list goes out of
    // scope.
    Registry::setWriteFailureHandler(nullptr);
}
