#include "platform/EmlWriter.h"

#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

using namespace tbn;

namespace {

// The text of a header value written as encoded words.
QString decodeWords(const QByteArray& value)
{
    QString text;
    const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]*)\\?="));
    for (auto m = word.globalMatch(QString::fromLatin1(value)); m.hasNext();)
        text += QString::fromUtf8(QByteArray::fromBase64(m.next().captured(1).toLatin1()));
    return text;
}

TEST(EmlWriter, HeaderValuesCarryNoLineBreaksAndEncodeWhatIsNotAscii)
{
    EXPECT_EQ(eml::headerValue("kunde@example.org"), "kunde@example.org");
    EXPECT_EQ(eml::headerValue("a@b.de\r\nBcc: x@y.de\nCc: z@y.de"), "a@b.de  Bcc: x@y.de Cc: z@y.de");

    const QString subject = QStringLiteral("Ihre Reservation für 4 Personen – Grüße aus dem Gasthaus zur Mühle 😀 "
                                           "mit einem recht langen Betreff");
    const QByteArray encoded = eml::headerValue(subject + "\r\nBcc: x@y.de");
    EXPECT_EQ(decodeWords(encoded), subject + "  Bcc: x@y.de");
    // Folded onto lines of their own, each word at most 75 characters, no bare line break.
    const QList<QByteArray> lines = encoded.split('\n');
    EXPECT_GT(lines.size(), 1);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (i + 1 < lines.size()) {
            ASSERT_TRUE(line.endsWith('\r'));
            line.chop(1);
        }
        if (i > 0) {
            ASSERT_TRUE(line.startsWith(' '));
            line.remove(0, 1);
        }
        EXPECT_LE(line.size(), 75);
        EXPECT_TRUE(line.startsWith("=?UTF-8?B?") && line.endsWith("?=")) << line.constData();
    }
    // A plain text that looks like an encoded word is encoded itself.
    EXPECT_EQ(decodeWords(eml::headerValue("=?UTF-8?B?QQ==?=")), "=?UTF-8?B?QQ==?=");
}

TEST(EmlWriter, ADraftHasTheHeadersAndTheBodyInBase64)
{
    const QString body = QStringLiteral("<p>Grüße</p>\n") + QString(100, QLatin1Char('x'));
    const QByteArray mail = eml::draft("a@b.de\r\nBcc: x@y.de", "Ihre Reservation", body);

    const qsizetype split = mail.indexOf("\r\n\r\n");
    ASSERT_GT(split, 0);
    const QList<QByteArray> headers = mail.left(split).split('\n');
    QStringList names;
    for (qsizetype i = 0; i < headers.size(); ++i) {
        EXPECT_EQ(headers[i].endsWith('\r'), i + 1 < headers.size()) << "line ends of header " << i;
        names << QString::fromLatin1(headers[i].trimmed());
    }
    EXPECT_EQ(names,
              QStringList({"X-Unsent: 1", "To: a@b.de  Bcc: x@y.de", "Subject: Ihre Reservation", "MIME-Version: 1.0",
                           "Content-Type: text/html; charset=UTF-8", "Content-Transfer-Encoding: base64"}));
    EXPECT_FALSE(mail.contains("From:"));

    const QByteArray rest = mail.mid(split + 4);
    QByteArray base64;
    for (const QByteArray& line : rest.split('\n')) {
        if (line.isEmpty()) continue;
        ASSERT_TRUE(line.endsWith('\r'));
        EXPECT_LE(line.size() - 1, 76);
        base64 += line.chopped(1);
    }
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(base64)), body);
}

} // namespace
