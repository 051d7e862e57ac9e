// The real program, started as a process with its own settings file and
// start folder, ended by the session's signals.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <sys/stat.h>

namespace {

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The signals the process catches, from its status in /proc.
unsigned long long caughtSignals(qint64 pid)
{
    const QByteArray status = readBytes(QStringLiteral("/proc/%1/status").arg(pid));
    for (const QByteArray& line : status.split('\n'))
        if (line.startsWith("SigCgt:"))
            return line.mid(7).trimmed().toULongLong(nullptr, 16);
    return 0;
}

class EndOfSession : public testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir("start"));
    }

    QString start(const QString& name = {}) const { return QDir(dir.filePath("start")).filePath(name); }
    QString settings() const { return dir.filePath("registry.ini"); }

    // Starts the program and waits until it catches `sig`: from then on the
    // signal ends it through its own exit path.
    void launch(int sig)
    {
        program.setProgram(QStringLiteral(QUON_OCR_PROGRAM));
        program.setWorkingDirectory(start());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QUON_OCR_REGISTRY", settings());
        program.setProcessEnvironment(env);
        program.start();
        ASSERT_TRUE(program.waitForStarted(60000)) << program.errorString().toStdString();
        QElapsedTimer waited;
        waited.start();
        while (!(caughtSignals(program.processId()) & (1ULL << (sig - 1)))) {
            ASSERT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
            ASSERT_LT(waited.elapsed(), 120000) << "the program never set up its signal handling";
            QTest::qWait(20);
        }
    }

    // Sends the signal and waits for the program to end; true when it ended
    // by itself with status 0, as after Exit.
    void endWith(int sig)
    {
        ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), sig), 0);
        ASSERT_TRUE(program.waitForFinished(120000)) << "the program did not end";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "killed by the signal instead of ending";
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    }

    QTemporaryDir dir;
    QProcess program;
};

TEST_F(EndOfSession, EachSignalEndsTheProgramAsExitDoes)
{
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        QFile::remove(settings());
        for (const char* name : {"ProNames.txt", "ProTourns.txt", "ProSources.txt", "ProPlaces.txt", "ProRounds.txt"})
            QFile::remove(start(name));
        // The page copy of the session, which Exit deletes.
        QFile copy(start("Acquired0.bmp"));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write("BM");
        copy.close();

        launch(sig);
        endWith(sig);
        // At first start the stone sizes are stored as 60 while the sizes in
        // memory stay 0; only the program's end writes its 0s over them.
        const QByteArray stored = readBytes(settings());
        EXPECT_TRUE(stored.contains("StszBx=dword:0\n")) << stored.toStdString();
        EXPECT_TRUE(stored.contains("BoardSize=dword:0\n"));
        EXPECT_FALSE(QFile::exists(start("Acquired0.bmp")));
        // History files missing at start are created at the end.
        EXPECT_TRUE(QFile::exists(start("ProNames.txt")));
        EXPECT_TRUE(QFile::exists(start("ProRounds.txt")));
    }
}

TEST_F(EndOfSession, ASignalEndsTheProgramWhileAMessageWaits)
{
    // A settings file that cannot be written: the program says so in a box
    // at start, and the box waits for someone to press OK.
    const QByteArray old = "[General]\nkept=by the user\n";
    {
        QFile f(settings());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(settings()).constData(), 0444), 0);
    launch(SIGTERM);
    endWith(SIGTERM);
    EXPECT_EQ(readBytes(settings()), old);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(settings()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    EXPECT_FALSE(QFile::exists(start("Acquired0.bmp")));
    EXPECT_TRUE(QFile::exists(start("ProNames.txt")));
}

} // namespace
