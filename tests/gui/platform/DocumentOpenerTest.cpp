// The document opener behind the print and mail buttons, with stand-ins for the desktop's xdg-open first on
// the PATH: its verdict counts, an opener that stays with the program it started counts as success and runs on
// (never killed, reaped when it ends), a late "no program found" still reaches the caller, and no opener at all
// is a failure.
#include "platform/gui/QtDocumentOpener.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tbn;

namespace {

class DocumentOpenerTest : public ::testing::Test
{
protected:
    DocumentOpenerTest() : m_path(qgetenv("PATH")) {}
    ~DocumentOpenerTest() override { qputenv("PATH", m_path); }

    // Puts a script named xdg-open into a folder of its own and that folder alone first on the PATH (the
    // system's folders follow for the shell's tools); without a body, no xdg-open is on the PATH at all.
    void installOpener(const QByteArray& body)
    {
        const QString bin = dir.filePath("bin");
        QDir(bin).removeRecursively();
        QDir().mkpath(bin);
        if (body.isEmpty()) {
            qputenv("PATH", QFile::encodeName(bin));
            return;
        }
        QFile script(bin + "/xdg-open");
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n" + body);
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(bin) + ":/usr/bin:/bin");
    }
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QByteArray read(const char* name) const
    {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    // A document whose name the shell would split and quote.
    const QString document = dir.filePath("Reservation 7 'Müller' $x.docx");

private:
    QByteArray m_path;
};

} // namespace

TEST_F(DocumentOpenerTest, TheOpenersVerdictCountsAndNoOpenerIsAFailure)
{
    ASSERT_TRUE(dir.isValid());
    const QByteArray record = "printf '%s|%s' \"$#\" \"$1\" > '" + QFile::encodeName(file("args")) + "'\n";
    const struct
    {
        const char* what;
        QByteArray body;
        bool opened;
    } cases[] = {
        {"opened, and the opener ended", record + "exit 0\n", true},
        {"no program for the type (\"no method available\")", record + "exit 3\n", false},
        {"the file is missing", record + "exit 2\n", false},
        {"killed by a signal", record + "kill -9 $$\n", false},
        {"no xdg-open on the PATH", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(file("args"));
        installOpener(c.body);
        QtDocumentOpener opener;
        EXPECT_EQ(opener.openDocument(document, {}), c.opened);
        // The path is handed over as one argument, untouched by a shell.
        if (!c.body.isEmpty()) {
            EXPECT_EQ(QString::fromUtf8(read("args")), "1|" + document);
        }
    }
}

TEST_F(DocumentOpenerTest, AnOpenerThatStaysWithItsProgramIsSuccessAndRunsOnUntilItEnds)
{
    ASSERT_TRUE(dir.isValid());
    // Stays until told to stop (at most half a minute), as an opener that waits for the word processor.
    const QByteArray stop = QFile::encodeName(file("stop"));
    installOpener("echo $$ > '" + QFile::encodeName(file("pid")) + "'\n" + "n=0\nwhile [ ! -e '" + stop +
                  "' ] && [ $n -lt 600 ]; do sleep 0.05; n=$((n+1)); done\n" + "touch '" +
                  QFile::encodeName(file("ended")) + "'\nexit 0\n");
    QtDocumentOpener opener;
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(opener.openDocument(document, {}));
    // The window waits about two seconds for a verdict, never as long as the program runs.
    EXPECT_LT(clock.elapsed(), 10000);
    const QByteArray pid = read("pid").trimmed();
    ASSERT_FALSE(pid.isEmpty());
    const QString proc = "/proc/" + QString::fromLatin1(pid);
    EXPECT_TRUE(QFileInfo::exists(proc));
    EXPECT_FALSE(QFileInfo::exists(file("ended")));

    // Told to stop, it ends by itself (it was not killed) and is reaped: no process is left, not even a zombie.
    QFile stopFile(file("stop"));
    ASSERT_TRUE(stopFile.open(QIODevice::WriteOnly));
    stopFile.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(file("ended")); }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(proc); }, 10000));
}

TEST_F(DocumentOpenerTest, ALateNoProgramFoundReachesTheCallerAndOtherLateEndingsDoNot)
{
    ASSERT_TRUE(dir.isValid());
    const struct
    {
        const char* what;
        QByteArray ending;
        bool reported;
    } cases[] = {
        {"no program for the type, found out after the wait", "exit 3\n", true},
        {"opened after the wait", "exit 0\n", false},
        {"another code, as from the word processor closed later", "exit 1\n", false},
        {"killed after the wait", "kill -9 $$\n", false},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Busy past the wait: the verdict comes once the test has seen the call return.
        const QByteArray go = QFile::encodeName(file("go")) + QByteArray::number(++round);
        const QByteArray pidFile = QFile::encodeName(file("pid")) + QByteArray::number(round);
        installOpener("echo $$ > '" + pidFile + "'\nn=0\nwhile [ ! -e '" + go +
                      "' ] && [ $n -lt 600 ]; do sleep 0.05; n=$((n+1)); done\n" + c.ending);
        QtDocumentOpener opener;
        int reported = 0;
        EXPECT_TRUE(opener.openDocument(document, [&] { ++reported; }));
        EXPECT_EQ(reported, 0);
        QFile pid(QFile::decodeName(pidFile));
        ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
        const QString proc = "/proc/" + QString::fromLatin1(pid.readAll().trimmed());
        QFile goFile(QFile::decodeName(go));
        ASSERT_TRUE(goFile.open(QIODevice::WriteOnly));
        goFile.close();
        // The opener's end is taken from the event loop (and it is reaped then): the window is never held.
        if (c.reported) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return reported > 0; }, 10000));
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(proc); }, 10000));
        QCoreApplication::processEvents();
        EXPECT_EQ(reported, c.reported ? 1 : 0);
    }
}
