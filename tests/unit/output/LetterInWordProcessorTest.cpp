#include "OutputFixture.h"
#include "reservations/ReservationOutput.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

using namespace tbn;
using namespace tbn::test;

namespace {

class LetterInWordProcessorTest : public OutputFixture
{
};

// The written letter as LibreOffice reads it, converted to plain text.
TEST_F(LetterInWordProcessorTest, LibreOfficeReadsTheFilledLetter)
{
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";

    PrintReservation(parentID);
    ASSERT_EQ(opener.opened().size(), 1u);
    const QString letter = opener.opened()[0];

    QTemporaryDir work;
    QProcess office;
    office.setProgram(soffice);
    office.setArguments({"-env:UserInstallation=" + QUrl::fromLocalFile(work.filePath("profile")).toString(),
                         "--headless", "--norestore", "--convert-to", "txt:Text (encoded):UTF8", "--outdir",
                         work.path(), letter});
    office.start();
    ASSERT_TRUE(office.waitForFinished(180000)) << "LibreOffice did not finish";
    ASSERT_EQ(office.exitCode(), 0) << office.readAllStandardError().constData();

    QFile text(work.filePath(QFileInfo(letter).completeBaseName() + ".txt"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly)) << office.readAllStandardOutput().constData();
    const QString content = QString::fromUtf8(text.readAll());
    for (const char* part :
         {"Zum Goldenen Hirsch", "Jörg Müller", "Lindenweg 3", "96047 Bamberg-Süd", "Sehr geehrter Herr Müller,",
          "Montag, 4. Januar 2027", "18:30 - 20:30", "Tisch 5", "Wöchentlich, 2 Reservationen", "Bestätigt",
          "Wir freuen uns auf Ihren Besuch", "Eva Koch", "Gastgeberin"})
        EXPECT_TRUE(content.contains(QString::fromUtf8(part))) << part << "\n" << content.toStdString();

    // For a look at the page: the letter as PDF in the folder of the look tests.
    const QString shots = qEnvironmentVariable("TBN_SHOTS_DIR");
    if (!shots.isEmpty()) {
        office.setArguments({"-env:UserInstallation=" + QUrl::fromLocalFile(work.filePath("profile")).toString(),
                             "--headless", "--norestore", "--convert-to", "pdf", "--outdir", shots, letter});
        office.start();
        EXPECT_TRUE(office.waitForFinished(180000));
    }
}

} // namespace
