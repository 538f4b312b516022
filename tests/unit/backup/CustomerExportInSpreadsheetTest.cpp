#include "BackupFixtures.h"
#include "data/CustomerExport.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>

using namespace tbn;

namespace {

// A cell of a sheet as LibreOffice saved it: the text it shows and whether it is a formula.
struct SheetCell
{
    QString text;
    bool formula = false;
};
using SheetRow = QList<SheetCell>;

// The text of a cell's paragraphs: blanks and tabs written as elements of their own, paragraphs joined by
// a line break.
QString cellText(QXmlStreamReader& xml)
{
    QString text;
    bool firstParagraph = true;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            const QStringView name = xml.name();
            if (name == u"p") {
                if (!firstParagraph) text += QLatin1Char('\n');
                firstParagraph = false;
            } else if (name == u"s") {
                const QStringView count = xml.attributes().value(QStringLiteral("text:c"));
                text += QString(count.isEmpty() ? 1 : count.toInt(), QLatin1Char(' '));
            } else if (name == u"tab") {
                text += QLatin1Char('\t');
            } else if (name == u"line-break") {
                text += QLatin1Char('\n');
            }
        } else if (xml.isEndElement()) {
            --depth;
        } else if (xml.isCharacters() && depth > 1) { // inside a paragraph, not the layout between them
            text += xml.text();
        }
    }
    return text;
}

// The rows of the first sheet of a flat OpenDocument spreadsheet, repeated cells and rows spelt out.
QList<SheetRow> readSheet(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader xml(&file);
    QList<SheetRow> rows;
    int rowRepeats = 1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"table-row") {
            rows << SheetRow();
            rowRepeats = std::max(1, xml.attributes().value(QStringLiteral("table:number-rows-repeated")).toInt());
        } else if (xml.isStartElement() && xml.name() == u"table-cell" && !rows.isEmpty()) {
            SheetCell cell;
            cell.formula = xml.attributes().hasAttribute(QStringLiteral("table:formula"));
            const int repeats =
                std::max(1, xml.attributes().value(QStringLiteral("table:number-columns-repeated")).toInt());
            cell.text = cellText(xml);
            for (int i = 0; i < repeats; ++i)
                rows.last() << cell;
        } else if (xml.isEndElement() && xml.name() == u"table-row") {
            for (; rowRepeats > 1; --rowRepeats)
                rows << rows.last();
        } else if (xml.isEndElement() && xml.name() == u"table") {
            break;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return rows;
}

class CustomerExportInSpreadsheet : public ::testing::Test
{
protected:
    test::TempProgramFolder folder;
};

// The export opened in LibreOffice Calc, as its text import comes: splitting at comma, semicolon and tab,
// the double quote as text delimiter, German; once with its other options off as shipped, and once with the
// blanks trimmed and formulas evaluated. Every customer's row keeps the header's columns, every text comes
// back as typed (an apostrophe before what would run as a formula) and no cell is a formula.
TEST_F(CustomerExportInSpreadsheet, CalcReadsEveryCustomerAsOneRowOfTexts)
{
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";

    struct Case
    {
        int client;
        const char* column;
        QString stored;
        QString shown;
    };
    const Case cases[] = {
        {5, "LastName", "Meier", "Meier"},
        {5, "FirstName", "Anna, Maria", "Anna, Maria"},
        {5, "Firm", "Müller, Meier & Partner", "Müller, Meier & Partner"},
        {5, "Address", "Hauptstraße 5, Hinterhaus", "Hauptstraße 5, Hinterhaus"},
        {5, "City", "Bamberg\tSüd", "Bamberg\tSüd"},
        {5, "Comments", "Fensterplatz, Kinderstuhl", "Fensterplatz, Kinderstuhl"},
        {5, "Email", "a@example.org, b@example.org", "a@example.org, b@example.org"},
        {6, "LastName", "Zeller", "Zeller"},
        {6, "Firm", "a,=1+1", "a,=1+1"},
        {6, "Address", "\t=1+1", "'\t=1+1"},
        {6, "City", " =1+1", "' =1+1"},
        {6, "Phone", "+49 951 12345", "+49 951 12345"},
        {6, "Mobile", "=2+3,4", "'=2+3,4"},
        {6, "Comments", "x\t=HYPERLINK(\"http://x.example\";\"Klick\")",
         "x\t=HYPERLINK(\"http://x.example\";\"Klick\")"},
        {7, "LastName", "Yilmaz", "Yilmaz"},
        {7, "Firm", "Gasthaus \"Zur Post\", Köln", "Gasthaus \"Zur Post\", Köln"},
        {7, "Comments", "Zeile eins\nZeile zwei, mit Komma; Semikolon\r\nund Blank",
         "Zeile eins\nZeile zwei, mit Komma; Semikolon und Blank"},
        {7, "Fax", "-", "-"},
    };
    test::sql("INSERT INTO tbl_Groups (GroupID, GroupName) VALUES (3, 'Firmen, Vereine')");
    for (int client : {5, 6, 7})
        test::sql(QString("INSERT INTO tbl_Clients (ClientID, GroupFX) VALUES (%1, 3)").arg(client));
    for (const Case& c : cases) {
        Statement st = globals().DBConnection.prepare(
            QString("UPDATE tbl_Clients SET %1=?1 WHERE ClientID=?2").arg(c.column), QString());
        st.bind(1, Variant(c.stored));
        st.bind(2, Variant(c.client));
        st.run();
    }
    const QString csv = folder.path("Kunden.csv");
    QString error;
    ASSERT_EQ(ExportCsv(CustomerExportSql(), csv, error), 0) << error.toStdString();

    // separators comma, semicolon and tab; text delimiter "; UTF-8; from line 1; no column formats; German;
    // then, as the tokens come: quoted field as text, special numbers, (two of the export), trim blanks, (one of
    // the export), evaluate formulas
    const QString shipped = "44/59/9,34,76,1,,1031,false,false,false,false,false,false,false";
    const QString trimmedAndEvaluated = "44/59/9,34,76,1,,1031,false,false,false,false,true,false,true";
    for (const QString& options : {shipped, trimmedAndEvaluated}) {
        SCOPED_TRACE(options.toStdString());
        QTemporaryDir work;
        QProcess office;
        office.setProgram(soffice);
        office.setArguments({"-env:UserInstallation=" + QUrl::fromLocalFile(work.filePath("profile")).toString(),
                             "--headless", "--norestore", "--infilter=Text - txt - csv (StarCalc):" + options,
                             "--convert-to", "fods", "--outdir", work.path(), csv});
        office.start();
        ASSERT_TRUE(office.waitForFinished(180000)) << "LibreOffice did not finish";
        ASSERT_EQ(office.exitCode(), 0) << office.readAllStandardError().constData();

        const QList<SheetRow> rows = readSheet(work.filePath("Kunden.fods"));
        ASSERT_EQ(rows.size(), 4) << office.readAllStandardOutput().constData();
        QStringList header;
        for (const SheetCell& cell : rows[0])
            if (!cell.text.isEmpty()) header << cell.text;
        EXPECT_EQ(header.first(), "ClientID");
        EXPECT_EQ(header.last(), "GroupName");
        for (const SheetRow& row : rows) {
            SCOPED_TRACE(row.value(0).text.toStdString());
            for (qsizetype i = 0; i < row.size(); ++i) {
                EXPECT_FALSE(row[i].formula) << "column " << i << ": " << row[i].text.toStdString();
                if (i >= header.size()) {
                    EXPECT_EQ(row[i].text, "") << "column " << i << " past the header";
                }
            }
            if (&row != &rows[0]) {
                EXPECT_EQ(row.value(header.indexOf("GroupName")).text, "Firmen, Vereine");
            }
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(QString("%1 %2").arg(c.client).arg(c.column).toStdString());
            const auto row = std::find_if(rows.cbegin(), rows.cend(), [&](const SheetRow& r) {
                return r.value(0).text == QString::number(c.client);
            });
            ASSERT_NE(row, rows.cend());
            EXPECT_EQ(row->value(header.indexOf(c.column)).text, c.shown);
        }
    }
}

} // namespace
