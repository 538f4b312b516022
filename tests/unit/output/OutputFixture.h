#pragma once

#include "FakeServices.h"
#include "TempProgramFolder.h"
#include "core/Globals.h"
#include "language/Language.h"
#include "platform/DocumentFiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <zip.h>

#include <map>
#include <string>

namespace tbn::test {

// A zip package with the given entries (name and content), as the template tests write them.
inline bool writeZip(const QString& path, const std::map<std::string, std::string>& entries)
{
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) return false;
    for (const auto& [name, data] : entries) {
        zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
        if (zip_file_add(archive, name.c_str(), source, 0) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    return zip_close(archive) == 0;
}

// One entry of a zip package; "" when missing.
inline std::string readZipEntry(const QString& path, const char* name)
{
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!archive) return {};
    std::string data;
    if (zip_file_t* file = zip_fopen(archive, name, 0)) {
        char buffer[4096];
        zip_int64_t got;
        while ((got = zip_fread(file, buffer, sizeof buffer)) > 0)
            data.append(buffer, static_cast<size_t>(got));
        zip_fclose(file);
    }
    zip_discard(archive);
    return data;
}

// A letter template with the given body paragraphs (WordprocessingML), as a word processor saves one.
inline bool writeTemplate(const QString& path, const std::string& body)
{
    return writeZip(
        path,
        {{"[Content_Types].xml",
          R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
          R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
          R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
          R"(<Default Extension="xml" ContentType="application/xml"/>)"
          R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml"/>)"
          R"(</Types>)"},
         {"_rels/.rels",
          R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
          R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
          R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
          R"(</Relationships>)"},
         {"word/document.xml",
          R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
          R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)" +
              body + "</w:body></w:document>"}});
}

// A paragraph holding one bookmark around a run of the given text and run properties.
inline std::string bookmarkParagraph(int id, const std::string& name, const std::string& text,
                                     const std::string& runProperties = {})
{
    const std::string i = std::to_string(id);
    return "<w:p><w:bookmarkStart w:id=\"" + i + "\" w:name=\"" + name + "\"/><w:r>" + runProperties + "<w:t>" + text +
           "</w:t></w:r><w:bookmarkEnd w:id=\"" + i + "\"/></w:p>";
}

// A program folder with the German texts, the project's templates, a folder of its own for the written
// documents, the scripted message dialogs and the recording document opener; and a customer with a
// reservation series (a parent and one repeat) in the database.
class OutputFixture : public ::testing::Test
{
protected:
    TempProgramFolder folder;
    FakeMessages messages;
    FakeDocumentOpener opener;
    int parentID = 0;
    int repeatID = 0;

    void SetUp() override
    {
        language().LanguageName = QStringLiteral("Deutsch");
        const QString texts = QStringLiteral(TABLINOR_SOURCE_DIR "/assets/language/Deutsch.language");
        ReadLanguageFile(texts);
        LoadDialogTexts(texts);
        ASSERT_FALSE(GetText(930).isEmpty());
        ASSERT_FALSE(GetText(931).isEmpty());
        QDir().mkpath(folder.path("Templates"));
        for (const char* name : {"Reservation_Deutsch.dotx", "Mail_Deutsch.htm"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(TBN_TEMPLATES_DIR "/") + name,
                                    folder.path(QStringLiteral("Templates/") + name)))
                << name;
        documents::setFolder(folder.path("Documents"));

        sql("UPDATE tbl_Settings SET Company='Zum Goldenen Hirsch', SignPerson='Eva Koch', "
            "JobDescription='Gastgeberin', City='Bamberg' WHERE SettingsID=1");
        sql("INSERT INTO tbl_Salutations (SalutationID, Salutation, LetterSalutation) "
            "VALUES (1, 'Herr', 'Sehr geehrter Herr')");
        sql("INSERT INTO tbl_Clients (ClientID, SalutationFX, LastName, FirstName, Firm, Address, ZIP, City, Email) "
            "VALUES (7, 1, 'Müller', 'Jörg', NULL, 'Lindenweg 3', '96047', 'Bamberg-Süd', 'joerg@example.org')");
        parentID = 11;
        repeatID = 12;
        sql("INSERT INTO tbl_Reservations (ReservationID, Active, BeginDate, EndDate, ClientFX, Persons, State, "
            "Recurrency, Repetitions, RepParentID, LastName, ListDate, ListPersons, ListReserved, ReservedLetter, "
            "ListRepeats, ListState, Prefs) VALUES (11, -1, '2027-01-04 18:30:00', '2027-01-04 20:30:00', 7, 4, 1, "
            "1, 2, 0, 'Müller', '18:30 - 20:30', '4', 'Saal: Tisch 5', 'Saal' || char(13,10) || 'Tisch 5', "
            "'Wöchentlich, 2 Reservationen', 'Bestätigt', NULL)");
        sql("INSERT INTO tbl_Reservations (ReservationID, Active, BeginDate, EndDate, ClientFX, Persons, State, "
            "RepParentID, LastName, ListDate, ListState) VALUES (12, -1, '2027-01-11 19:00:00', "
            "'2027-01-11 21:00:00', 7, 2, 1, 11, 'Müller', '19:00 - 21:00', 'Geändert')");
    }

    void TearDown() override { documents::setFolder(QString()); }

    static void sql(const char* statement) { globals().DBConnection.Execute(QString::fromUtf8(statement)); }
};

} // namespace tbn::test
