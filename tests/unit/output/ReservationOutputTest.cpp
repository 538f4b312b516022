#include "reservations/ReservationOutput.h"
#include "OutputFixture.h"
#include "platform/BusyPointer.h"
#include "platform/DocxFiller.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace tbn;
using namespace tbn::test;

namespace {

// The headers and the decoded body of a written draft.
struct Draft
{
    QStringList headers;
    QString body;
};

Draft readDraft(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray mail = file.readAll();
    const qsizetype split = mail.indexOf("\r\n\r\n");
    Draft d;
    for (const QByteArray& h : mail.left(split).split('\n'))
        d.headers << QString::fromUtf8(h.trimmed());
    d.body = QString::fromUtf8(QByteArray::fromBase64(mail.mid(split + 4).replace("\r\n", "")));
    return d;
}

class ReservationOutputTest : public OutputFixture
{
protected:
    QString opened(size_t i) const { return i < opener.opened().size() ? opener.opened()[i] : QString(); }
    void expectError(int title, int message, const QString& arg = QString())
    {
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].title, GetText(title));
        EXPECT_EQ(messages.shown()[0].message, GetText(message, arg));
    }
};

TEST_F(ReservationOutputTest, BookmarksAreFilledByTheirNames)
{
    const char* fixed = "Fester Text";
    std::string body;
    const char* names[] = {"LastName_1",
                           "LastName_2",
                           "BeginDate_1_longdate",
                           "BeginDate_2_LongDate",
                           "BeginDate_3_LONGDATE",
                           "BeginDate_4",
                           "Company_1_settings",
                           "Company_2",
                           "City_1",
                           "City_2_Settings",
                           "Prefs_1",
                           "Firm_1_longdate",
                           "Persons_a_b_c",
                           "ReservedLetter_x",
                           "ListState_1_longdate",
                           "Schluss"};
    int id = 1;
    for (const char* name : names)
        body += bookmarkParagraph(id++, name, std::string(name) == "Schluss" ? fixed : "Platzhalter");
    ASSERT_TRUE(writeTemplate(folder.path("Templates/Reservation_Deutsch.dotx"), body));

    PrintReservation(parentID);

    EXPECT_TRUE(messages.shown().empty());
    ASSERT_EQ(opener.opened().size(), 1u);
    const QString doc = opened(0);
    EXPECT_TRUE(doc.endsWith(".docx"));
    EXPECT_EQ(QFileInfo(doc).absolutePath(), folder.path("Documents"));
    const struct
    {
        const char* name;
        QString text;
    } expected[] = {
        {"LastName_1", "Müller"},
        {"LastName_2", "Müller"},
        {"BeginDate_1_longdate", "Montag, 4. Januar 2027"},
        {"BeginDate_2_LongDate", "Montag, 4. Januar 2027"},
        {"BeginDate_3_LONGDATE", "Montag, 4. Januar 2027"},
        {"BeginDate_4", "04.01.2027 18:30:00"},
        {"Company_1_settings", "Zum Goldenen Hirsch"},
        {"Company_2", ""}, // the reservation row has no such column
        {"City_1", "Bamberg-Süd"},
        {"City_2_Settings", "Bamberg"},
        {"Prefs_1", ""},         // Null
        {"Firm_1_longdate", ""}, // Null
        {"Persons_a_b_c", "4"},  // the format "b_c" is none of the two
        {"ReservedLetter_x", "Saal\nTisch 5"},
        {"ListState_1_longdate", ""}, // a text that is no date
        {"Schluss", fixed},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(docx::bookmarkText(doc, e.name), e.text);
    }
}

TEST_F(ReservationOutputTest, LetterAndMailOfASeriesParentAreFilledFromIt)
{
    // The reservations list passes a repeat's series parent.
    PrintReservation(parentID, true);
    SendReservationMail(parentID);

    EXPECT_TRUE(messages.shown().empty());
    ASSERT_EQ(opener.opened().size(), 2u);
    const QString doc = opened(0);
    ASSERT_TRUE(doc.endsWith(".docx")) << doc.toStdString();
    const QStringList names = docx::bookmarkNames(doc);
    EXPECT_TRUE(names.contains("Schlusstext"));
    for (const QString& name : names) {
        const std::optional<QString> text = docx::bookmarkText(doc, name);
        ASSERT_TRUE(text.has_value());
        // Every bookmark is filled or keeps its fixed text: no placeholder of the template is left.
        for (const char* placeholder : {"Nachname", "Vorname", "Restaurant", "Platzhalter", "Anrede"})
            EXPECT_FALSE(text->contains(placeholder)) << name.toStdString();
    }
    EXPECT_EQ(docx::bookmarkText(doc, "LastName_1"), "Müller");
    EXPECT_EQ(docx::bookmarkText(doc, "BeginDate_1_longdate"), "Montag, 4. Januar 2027");
    EXPECT_EQ(docx::bookmarkText(doc, "ListDate_1"), "18:30 - 20:30");
    EXPECT_EQ(docx::bookmarkText(doc, "ListState_1"), "Bestätigt");
    EXPECT_EQ(docx::bookmarkText(doc, "SignPerson_1_settings"), "Eva Koch");
    EXPECT_EQ(docx::bookmarkText(doc, "LetterSalutation_1"), "Sehr geehrter Herr");
    EXPECT_EQ(docx::bookmarkText(doc, "Firm_1"), "");

    const QString mail = opened(1);
    ASSERT_TRUE(mail.endsWith(".eml")) << mail.toStdString();
    const Draft d = readDraft(mail);
    EXPECT_TRUE(d.headers.contains("X-Unsent: 1"));
    EXPECT_TRUE(d.headers.contains("To: joerg@example.org"));
    EXPECT_TRUE(d.headers.contains("Subject: Ihre Reservation")) << d.headers.join("|").toStdString();
    for (const char* part : {"Sehr geehrter Herr M&uuml;ller,", "J&ouml;rg M&uuml;ller", "04.01.2027 18:30:00",
                             "18:30 - 20:30", "Saal: Tisch 5", "Best&auml;tigt", "Zum Goldenen Hirsch", "Eva Koch",
                             "vielen Dank für Ihre Reservation", "Freundliche Grüße"})
        EXPECT_TRUE(d.body.contains(QString::fromUtf8(part))) << part;
    EXPECT_FALSE(d.body.contains("19:00"));
    EXPECT_FALSE(d.body.contains('['));
}

TEST_F(ReservationOutputTest, TwoMailsGiveTwoDraftsAndNoHalfWrittenFiles)
{
    SendReservationMail(parentID);
    SendReservationMail(parentID);
    ASSERT_EQ(opener.opened().size(), 2u);
    EXPECT_NE(opened(0), opened(1));
    const QStringList files = QDir(folder.path("Documents")).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(files.size(), 2) << files.join(", ").toStdString();
    for (const QString& f : files)
        EXPECT_TRUE(f.startsWith("Reservation_11_") && f.endsWith(".eml")) << f.toStdString();
}

TEST_F(ReservationOutputTest, AnEmailWithALineBreakAddsNoHeader)
{
    sql("UPDATE tbl_Clients SET Email='joerg@example.org' || char(13,10) || 'Bcc: alle@example.org' WHERE ClientID=7");
    SendReservationMail(parentID);
    ASSERT_EQ(opener.opened().size(), 1u);
    const Draft d = readDraft(opened(0));
    EXPECT_TRUE(d.headers.contains("To: joerg@example.org  Bcc: alle@example.org"));
    for (const QString& h : d.headers)
        EXPECT_FALSE(h.startsWith("Bcc", Qt::CaseInsensitive)) << h.toStdString();
}

TEST_F(ReservationOutputTest, WithoutAddressOrMailTemplateTheDraftIsOpenedAllTheSame)
{
    sql("UPDATE tbl_Clients SET Email=NULL WHERE ClientID=7");
    QFile::remove(folder.path("Templates/Mail_Deutsch.htm"));
    SendReservationMail(parentID);
    EXPECT_TRUE(messages.shown().empty());
    ASSERT_EQ(opener.opened().size(), 1u);
    const Draft d = readDraft(opened(0));
    EXPECT_TRUE(d.headers.contains("To:"));
    EXPECT_TRUE(d.body.isEmpty());
    EXPECT_FALSE(QFile::exists(folder.path("Templates/Mail_Deutsch.htm")));
}

TEST_F(ReservationOutputTest, AMissingReservationIsReportedByTheLetterAndTheMail)
{
    std::vector<bool> pointer;
    setBusyPointerHandler([&](bool busy) { pointer.push_back(busy); });
    messages.expect(FakeMessages::Error);
    PrintReservation(999);
    setBusyPointerHandler({});
    EXPECT_EQ(pointer, std::vector<bool>({true, false}));
    expectError(106, 107);

    messages.clear();
    messages.expect(FakeMessages::Error);
    SendReservationMail(999);
    expectError(106, 107);
    EXPECT_TRUE(opener.opened().empty());
    EXPECT_FALSE(QDir(folder.path("Documents")).exists());
}

TEST_F(ReservationOutputTest, AMissingOrDamagedLetterTemplateIsReported)
{
    for (const QByteArray& content : {QByteArray(), QByteArray("PK\x03\x04 kaputt")}) {
        SCOPED_TRACE(content.constData());
        messages.clear();
        QFile::remove(folder.path("Templates/Reservation_Deutsch.dotx"));
        if (!content.isEmpty()) folder.writeFile("Templates/Reservation_Deutsch.dotx", content);
        messages.expect(FakeMessages::Error);
        PrintReservation(parentID);
        expectError(33, 34);
        EXPECT_TRUE(opener.opened().empty());
    }
}

TEST_F(ReservationOutputTest, ADocumentThatCannotBeWrittenIsReported)
{
    // The document folder's place is taken by a file.
    folder.writeFile("Documents", "ein Dateiname, kein Ordner");
    messages.expect(FakeMessages::Error);
    PrintReservation(parentID);
    messages.expect(FakeMessages::Error);
    SendReservationMail(parentID);

    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].title, GetText(35));
    EXPECT_EQ(messages.shown()[1].title, GetText(30));
    for (const auto& shown : messages.shown()) {
        EXPECT_TRUE(shown.message.startsWith("Das Dokument konnte nicht gespeichert werden.\r\n"))
            << shown.message.toStdString();
        EXPECT_FALSE(shown.message.contains("@1"));
        EXPECT_GT(shown.message.size(), GetText(930).size() - 2);
    }
    EXPECT_TRUE(opener.opened().empty());
}

TEST_F(ReservationOutputTest, NothingToOpenTheFilesWithIsReportedWithTheDocumentsPath)
{
    // The message names the written file, so that it can be opened by hand.
    opener.setFail(true);
    messages.expect(FakeMessages::Error);
    PrintReservation(parentID);
    ASSERT_EQ(opener.opened().size(), 1u);
    expectError(31, 32, opened(0));
    EXPECT_TRUE(messages.shown()[0].message.contains(opened(0)));
    EXPECT_TRUE(QFileInfo(opened(0)).isFile());
    messages.clear();
    messages.expect(FakeMessages::Error);
    SendReservationMail(parentID);
    ASSERT_EQ(opener.opened().size(), 2u);
    expectError(30, 931, opened(1));
    EXPECT_TRUE(messages.shown()[0].message.contains(opened(1)));
    EXPECT_TRUE(QFileInfo(opened(1)).isFile());
}

TEST_F(ReservationOutputTest, ALateNoProgramFoundIsReportedAsAnEarlyOneWithTheDocumentsPath)
{
    // The desktop finds out only after the letter and the draft were handed over that nothing opens them.
    PrintReservation(parentID);
    SendReservationMail(parentID);
    ASSERT_EQ(opener.opened().size(), 2u);
    EXPECT_TRUE(messages.shown().empty());
    messages.expect(FakeMessages::Error);
    opener.failLate(0);
    ASSERT_NO_FATAL_FAILURE(expectError(31, 32, opened(0)));
    messages.clear();
    messages.expect(FakeMessages::Error);
    opener.failLate(1);
    expectError(30, 931, opened(1));
}

TEST_F(ReservationOutputTest, ALanguageNameWithAPathTakesTheDefaultTemplates)
{
    folder.writeFile("Mail_x.htm", "<p>falsch [LastName]</p>");
    language().LanguageName = "../";
    SendReservationMail(parentID);
    ASSERT_EQ(opener.opened().size(), 1u);
    EXPECT_TRUE(readDraft(opened(0)).body.contains("vielen Dank"));
    PrintReservation(parentID);
    EXPECT_EQ(opener.opened().size(), 2u);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(ReservationOutputTest, WithoutShowingTheLetterIsOnlyWritten)
{
    PrintReservation(parentID, false);
    EXPECT_TRUE(opener.opened().empty());
    EXPECT_EQ(QDir(folder.path("Documents")).entryList(QDir::Files).size(), 1);
}

} // namespace
