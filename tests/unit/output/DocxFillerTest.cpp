/*
 * Tests docx::fillTemplate, which reads a Word template package and asks a callback for each
 * visible bookmark's new text. It returns the filled document as bytes, which bookmarkNames and
 * bookmarkText then read back from disk. The fixture writes templates with the OutputFixture
 * helpers, saves the returned bytes as letter.docx and records the order in which names were asked
 * for. The cases cover contents of several runs or paragraphs, empty bookmarks, escaping and
 * control characters, the package's content type, a template left unchanged, and each kind of
 * unreadable template.
 */
#include "platform/DocxFiller.h"
#include "OutputFixture.h"

#include <QFile>
#include <QTemporaryDir>

using namespace tbn;
using namespace tbn::test;

namespace {

class DocxFillerTest : public ::testing::Test
{
protected:
    // The files live in the temporary folder and go with it at the end of each test.
    QTemporaryDir dir;
    QString templatePath() const { return dir.filePath("letter.dotx"); }
    QString documentPath() const { return dir.filePath("letter.docx"); }

    // Fills the template and writes the document; the names asked for, in the order asked.
    QStringList fill(const std::map<QString, QString>& values)
    {
        QStringList asked;
        QByteArray document;
        const docx::FillResult result = docx::fillTemplate(
            templatePath(),
            [&](const QString& name) -> std::optional<QString> {
                asked << name;
                const auto v = values.find(name);
                if (v == values.end()) return std::nullopt;
                return v->second;
            },
            document);
        EXPECT_EQ(result, docx::FillResult::Ok);
        // The readers take a path, so the bytes are written to the document file before they are
        // checked.
        QFile out(documentPath());
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(document);
        return asked;
    }
};

TEST_F(DocxFillerTest, ReplacesTheContentByOneRunAndKeepsTheBookmark)
{
    // The bookmark spans a bold run and an italic run; the run after bookmarkEnd lies outside it.
    const std::string twoRuns = "<w:p><w:bookmarkStart w:id=\"2\" w:name=\"Name_1\"/>"
                                "<w:r><w:rPr><w:b/></w:rPr><w:t>Vor</w:t></w:r>"
                                "<w:r><w:rPr><w:i/></w:rPr><w:t>name</w:t></w:r><w:bookmarkEnd w:id=\"2\"/>"
                                "<w:r><w:t> danach</w:t></w:r></w:p>";
    ASSERT_TRUE(writeTemplate(
        templatePath(), "<w:p><w:bookmarkStart w:id=\"0\" w:name=\"_GoBack\"/><w:bookmarkEnd w:id=\"0\"/></w:p>" +
                            bookmarkParagraph(1, "Keep", "fest") + twoRuns + bookmarkParagraph(3, "Text_1", "x")));
    // The template's bytes are read before filling so they can be compared afterwards.
    const QByteArray templateBytes = [&] {
        QFile f(templatePath());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    // Only "_GoBack" is never asked for, and "Keep" is not in the map.
    const QStringList asked = fill({{"Name_1", "Anna"}, {"Text_1", "  zwei\r\nZeilen\tmit <b>&amp;\x01 "}});

    // Last to first, hidden names passed over.
    EXPECT_EQ(asked, QStringList({"Text_1", "Name_1", "Keep"}));
    // The names come back in document order, the reverse of the order asked.
    EXPECT_EQ(docx::bookmarkNames(documentPath()), QStringList({"Keep", "Name_1", "Text_1"}));
    EXPECT_EQ(docx::bookmarkText(documentPath(), "Keep"), "fest");
    EXPECT_EQ(docx::bookmarkText(documentPath(), "Name_1"), "Anna");
    // The CR of the line break is dropped, the tab kept and the \x01 removed; leading and trailing
    // spaces stay.
    EXPECT_EQ(docx::bookmarkText(documentPath(), "Text_1"), "  zwei\nZeilen\tmit <b>&amp; ");

    const std::string xml = readZipEntry(documentPath(), "word/document.xml");
    // One run with the first run's properties; the text after the bookmark stays.
    EXPECT_NE(xml.find("<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">Anna</w:t></w:r>"), std::string::npos)
        << xml;
    // The second run, with its italic property, is gone.
    EXPECT_EQ(xml.find("<w:i"), std::string::npos);
    EXPECT_NE(xml.find("> danach<"), std::string::npos);
    // A literal "&amp;" in the value is escaped once more, and "<b>" becomes text rather than
    // markup.
    EXPECT_NE(xml.find("&lt;b&gt;&amp;amp;"), std::string::npos);

    // The content type marks the result as a document, not a template.
    EXPECT_NE(readZipEntry(documentPath(), "[Content_Types].xml").find("wordprocessingml.document.main+xml"),
              std::string::npos);
    // The template is only read.
    QFile again(templatePath());
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), templateBytes);
}

TEST_F(DocxFillerTest, ABookmarkOverParagraphsAndAnEmptyOneAreFilled)
{
    // Span_1 starts inside the first paragraph and ends inside the third. Empty_1 holds nothing,
    // and Cleared_1 is filled with an empty value.
    ASSERT_TRUE(writeTemplate(templatePath(),
                              "<w:p><w:r><w:t>A </w:t></w:r><w:bookmarkStart w:id=\"1\" w:name=\"Span_1\"/>"
                              "<w:r><w:t>eins</w:t></w:r></w:p><w:p><w:r><w:t>zwei</w:t></w:r></w:p>"
                              "<w:p><w:r><w:t>drei</w:t></w:r><w:bookmarkEnd w:id=\"1\"/><w:r><w:t> Z</w:t></w:r></w:p>"
                              "<w:p><w:bookmarkStart w:id=\"2\" w:name=\"Empty_1\"/><w:bookmarkEnd w:id=\"2\"/></w:p>"
                              "<w:p><w:bookmarkStart w:id=\"3\" w:name=\"Cleared_1\"/><w:r><w:t>weg</w:t></w:r>"
                              "<w:bookmarkEnd w:id=\"3\"/></w:p>"));
    fill({{"Span_1", "neu"}, {"Empty_1", "jetzt voll"}, {"Cleared_1", ""}});

    EXPECT_EQ(docx::bookmarkText(documentPath(), "Span_1"), "neu");
    EXPECT_EQ(docx::bookmarkText(documentPath(), "Empty_1"), "jetzt voll");
    EXPECT_EQ(docx::bookmarkText(documentPath(), "Cleared_1"), "");
    const std::string xml = readZipEntry(documentPath(), "word/document.xml");
    // All of the old text inside the bookmarks is gone.
    for (const char* gone : {"eins", "zwei", "drei", "weg"})
        EXPECT_EQ(xml.find(gone), std::string::npos) << gone;
    // The text before and after the spanning bookmark stays in place.
    EXPECT_NE(xml.find(">A <"), std::string::npos);
    EXPECT_NE(xml.find("> Z<"), std::string::npos);
}

TEST_F(DocxFillerTest, AnUnreadableTemplateIsReported)
{
    QFile garbage(dir.filePath("garbage.dotx"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a package");
    garbage.close();
    // A zip without word/document.xml, next to one whose XML is cut off.
    ASSERT_TRUE(writeZip(dir.filePath("nodocument.dotx"), {{"[Content_Types].xml", "<Types/>"}}));
    ASSERT_TRUE(writeZip(dir.filePath("broken.dotx"), {{"word/document.xml", "<w:document><w:body>"}}));

    // A missing file, a file that is not a zip, a zip without the document part, and one with
    // broken XML.
    for (const char* name : {"missing.dotx", "garbage.dotx", "nodocument.dotx", "broken.dotx"}) {
        SCOPED_TRACE(name);
        QByteArray document;
        QString error;
        // The callback always answers "x", so the failure cannot come from the values.
        EXPECT_EQ(docx::fillTemplate(
                      dir.filePath(name), [](const QString&) { return QString("x"); }, document, &error),
                  docx::FillResult::TemplateUnreadable);
        EXPECT_FALSE(error.isEmpty());
        // On failure no bytes are returned and the error text is set.
        EXPECT_TRUE(document.isEmpty());
    }
}

} // namespace
