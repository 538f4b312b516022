// Checks the delivered German language file for what would break the program: its encoding and line ends,
// the order and form of its text lines, the texts every screen asks for, and the texts whose exact wording
// other data depends on.
#include "platform/Cp1252.h"

#include <QFile>
#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

const QString kPath = QString::fromUtf8(TABLINOR_SOURCE_DIR) + QStringLiteral("/assets/language/Deutsch.language");

QByteArray fileBytes()
{
    QFile f(kPath);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// The file's lines without their CR LF ends.
QStringList fileLines()
{
    QString text = tbn::cp1252::decode(fileBytes());
    if (text.endsWith(QLatin1String("\r\n"))) text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

bool isTextLine(const QString& line)
{
    return line.contains(QLatin1String("dbtext."), Qt::CaseInsensitive);
}

// The texts as the program reads them: number between the first "." and the first "=", text after the "=",
// trailing blanks cut, "/n" made a line break.
QMap<int, QString> texts()
{
    QMap<int, QString> result;
    for (const QString& line : fileLines()) {
        if (!isTextLine(line)) continue;
        const int dot = line.indexOf(QLatin1Char('.'));
        const int eq = line.indexOf(QLatin1Char('='), dot);
        if (eq < 0) continue;
        bool ok = false;
        const int number = line.mid(dot + 1, eq - dot - 1).toInt(&ok);
        if (!ok) continue;
        QString value = line.mid(eq + 1);
        while (value.endsWith(QLatin1Char(' '))) value.chop(1);
        result.insert(number, value.replace(QLatin1String("/n"), QLatin1String("\r\n")));
    }
    return result;
}

TEST(LanguageFile, IsWindows1252WithCrLfLineEnds)
{
    const QByteArray bytes = fileBytes();
    ASSERT_FALSE(bytes.isEmpty()) << kPath.toStdString();
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF")) << "byte order mark";
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    for (int i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b == '\n') {
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "LF without CR at byte " << i;
        } else if (b == '\r') {
            ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "CR without LF at byte " << i;
        } else {
            // Bytes the code page leaves undefined, and control characters, have no place in the file.
            ASSERT_TRUE(b >= 0x20 && b != 0x7F && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
                << "byte " << int(b) << " at " << i;
        }
    }
    // Umlauts are single Windows-1252 bytes, not UTF-8 sequences.
    const QString text = tbn::cp1252::decode(bytes);
    EXPECT_FALSE(text.contains(QChar(0x00C3))) << "looks like UTF-8";
    EXPECT_TRUE(bytes.contains("w\xF6" "chentlich"));
}

TEST(LanguageFile, TextLinesAreWellFormedAndAscending)
{
    int previous = 0;
    int count = 0;
    for (const QString& line : fileLines()) {
        if (!isTextLine(line)) continue;
        SCOPED_TRACE(line.toStdString());
        // Comments must not hold "dbtext.": the loader would read them as texts.
        ASSERT_TRUE(line.startsWith(QLatin1String("DBText.")));
        const int eq = line.indexOf(QLatin1Char('='));
        ASSERT_GT(eq, 7);
        const QString digits = line.mid(7, eq - 7);
        bool ok = false;
        const int number = digits.toInt(&ok);
        ASSERT_TRUE(ok && number > 0 && QString::number(number) == digits);
        EXPECT_GT(number, previous) << "numbers must ascend, each once";
        previous = number;
        ++count;
        // A text line that names a form would also be applied to that form as a caption line.
        EXPECT_FALSE(line.contains(QLatin1String("frm_"), Qt::CaseInsensitive));
        EXPECT_FALSE(line.contains(QLatin1String("pics."), Qt::CaseInsensitive));
    }
    EXPECT_GT(count, 0);
}

TEST(LanguageFile, EveryTextTheProgramAsksForIsThere)
{
    static const int kUsed[] = {
        1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,  19,  20,  21,
        22,  23,  24,  25,  26,  27,  30,  31,  32,  33,  34,  35,  36,  37,  38,  39,  40,  41,  44,  47,  56,
        57,  58,  59,  60,  61,  62,  63,  64,  65,  66,  67,  68,  69,  70,  71,  72,  73,  74,  75,  76,  77,
        78,  81,  82,  83,  84,  85,  86,  87,  88,  89,  90,  91,  92,  93,  94,  95,  96,  97,  98,  99,  100,
        101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121,
        122, 123, 124, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145,
        146, 147, 148, 149, 154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 167, 170, 171, 173, 174,
        175, 176, 177, 178, 179, 180, 181, 182, 184, 185, 186, 187, 195, 196, 197, 198, 199, 200, 201, 202, 203,
        900, 930, 931, 960, 961, 962, 963, 964,
        975, 976, 977, 978, 979, 980,
    };
    const QMap<int, QString> t = texts();
    for (int n : kUsed) EXPECT_FALSE(t.value(n).trimmed().isEmpty()) << "text " << n;

    // Texts that the program fills in: the markers must be there.
    const QList<QPair<int, QStringList>> markers = {
        {32, {"@1"}},  {41, {"@1"}},        {69, {"@1"}},        {71, {"@1"}},  {94, {"@1"}},
        {95, {"@1"}},  {103, {"@1", "@2"}}, {135, {"@1"}},       {141, {"@1"}}, {156, {"@1"}},
        {161, {"@1"}}, {201, {"@1"}},       {900, {"@1", "@2"}}, {931, {"@1"}}, {963, {"@1"}},
        {978, {"@1"}}, {979, {"@1"}},
    };
    for (const auto& [n, ms] : markers)
        for (const QString& m : ms) EXPECT_TRUE(t.value(n).contains(m)) << "text " << n << " lacks " << m.toStdString();
}

TEST(LanguageFile, PinnedTexts)
{
    const QMap<int, QString> t = texts();
    const QList<QPair<int, const char*>> pinned = {
        {8, "15 Minuten"},     {9, "30 Minuten"},    {10, "60 Minuten"},
        {16, "keine Wiederholung"}, {17, "täglich"}, {18, "werktags"}, {19, "wöchentlich"},
        {20, "monatlich"},     {21, "jährlich"},
        {184, "Minuten"},      {185, "Stunde"},      {186, "Stunden"},  {187, "Tag"},
    };
    for (const auto& [n, expected] : pinned) EXPECT_EQ(t.value(n), QString::fromUtf8(expected)) << "text " << n;

    // The lookup rows are written at every start and the file-name texts become file names.
    for (int n = 1; n <= 187; ++n) {
        if (n > 27 && n < 179) continue;
        EXPECT_FALSE(t.value(n).contains(QLatin1Char('\''))) << "text " << n;
    }
    for (int n : {36, 131})
        for (QChar c : QStringLiteral("/\\:*?\"<>|")) EXPECT_FALSE(t.value(n).contains(c)) << "text " << n;
}

} // namespace
