#include "platform/EmlWriter.h"

#include <QFile>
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

// The value of the draft's "To" header as written, folding included.
QByteArray toHeader(const QByteArray& mail)
{
    const qsizetype from = mail.indexOf("\r\nTo: ") + 6;
    return mail.mid(from, mail.indexOf("\r\nSubject: ") - from);
}

TEST(EmlWriter, TheRecipientIsAnAddressThatAMailProgramReads)
{
    struct Case
    {
        QString to;
        QByteArray header;
    };
    const Case cases[] = {
        // a single address stays as typed
        {"kunde@example.org", "kunde@example.org"},
        {"Hans Meier <h@x.de>", "Hans Meier <h@x.de>"},
        {"", ""},
        // a list in ASCII is read as one in any other letters
        {"Hans Meier <h@x.de>; info@example.org", "Hans Meier <h@x.de>, info@example.org"},
        {"a@example.org; b@example.org", "a@example.org, b@example.org"},
        {"a@example.org,b@example.org;; ", "a@example.org, b@example.org"},
        {"Doe, John <j@example.org>", "\"Doe, John\" <j@example.org>"},
        {"\"Doe; John\" <j@example.org>; Dr. A. Meier <m@example.org>",
         "\"Doe; John\" <j@example.org>, \"Dr. A. Meier\" <m@example.org>"},
        // a display name is encoded on its own, the address never
        {"Jörg Müller <joerg@example.org>", "=?UTF-8?B?SsO2cmcgTcO8bGxlcg==?= <joerg@example.org>"},
        {"  Jörg Müller   <joerg@example.org> ", "=?UTF-8?B?SsO2cmcgTcO8bGxlcg==?= <joerg@example.org>"},
        {"\"Müller, Jörg\" <joerg@example.org>", "=?UTF-8?B?TcO8bGxlciwgSsO2cmc=?= <joerg@example.org>"},
        {"Müller, Jörg <joerg@example.org>", "=?UTF-8?B?TcO8bGxlciwgSsO2cmc=?= <joerg@example.org>"},
        {"Dr. Jörg Müller <joerg@example.org>", "\"Dr.\" =?UTF-8?B?SsO2cmcgTcO8bGxlcg==?= <joerg@example.org>"},
        {"Gasthaus zur Mühle und Brauerei am Marktplatz in Bamberg GmbH & Co. KG <info@mühle.de>",
         "Gasthaus zur =?UTF-8?B?TcO8aGxl?=\r\n"
         " \"und Brauerei am Marktplatz in Bamberg GmbH & Co. KG\" <info@xn--mhle-0ra.de>"},
        // a row of words longer than one encoded word holds is cut between two characters
        {"Großküchenbedarf Süßwarengroßhändler Überlingen <a@b.de>",
         "=?UTF-8?B?R3Jvw59rw7xjaGVuYmVkYXJmIFPDvMOfd2FyZW5ncm/Dn2jDpG5kbGVyIMOc?=\r\n =?UTF-8?B?YmVybGluZ2Vu?= "
         "<a@b.de>"},
        // a domain outside ASCII in its ASCII form, a local part outside ASCII in UTF-8
        {"info@müller-gasthaus.de", "info@xn--mller-gasthaus-gsb.de"},
        {"<joerg@müller.de>", "joerg@xn--mller-kva.de"},
        {"jörg@example.org", "j\xc3\xb6rg@example.org"},
        {"Jörg <jörg@müller.de>", "=?UTF-8?B?SsO2cmc=?= <j\xc3\xb6rg@xn--mller-kva.de>"},
        // an ASCII name beside an address outside ASCII: quoted where a phrase may not hold it
        {"Dr. Hans Meier <info@müller.de>", "\"Dr. Hans Meier\" <info@xn--mller-kva.de>"},
        {"Hans \"Hansi\" Meier <h@müller.de>", "\"Hans \\\"Hansi\\\" Meier\" <h@xn--mller-kva.de>"},
        {"Hans Meier <h@müller.de>", "Hans Meier <h@xn--mller-kva.de>"},
        // several recipients, separated by ";" or ","
        {"Jörg Müller <joerg@example.org>; info@müller-gasthaus.de, Hans Meier <h@x.de>;",
         "=?UTF-8?B?SsO2cmcgTcO8bGxlcg==?= <joerg@example.org>,\r\n"
         " info@xn--mller-gasthaus-gsb.de, Hans Meier <h@x.de>"},
        {"\"Meier; Hans\" <h@x.de>;jörg@example.org", "\"Meier; Hans\" <h@x.de>, j\xc3\xb6rg@example.org"},
        // text that looks like an encoded word is none
        {"=?UTF-8?B?QQ==?= <a@b.de>", "=?UTF-8?B?PT9VVEYtOD9CP1FRPT0/PQ==?= <a@b.de>"},
        // no address to be found: the text as encoded words, as a name would be
        {"Jörg Müller", "=?UTF-8?B?SsO2cmcgTcO8bGxlcg==?="},
        // line breaks never end the header
        {"Jörg <joerg@example.org>\r\nBcc: alle@example.org",
         "=?UTF-8?B?SsO2cmcgPGpvZXJnQGV4YW1wbGUub3JnPiAgQmNjOiBhbGxlQGV4YW1wbGUu?=\r\n =?UTF-8?B?b3Jn?="},
        {QString::fromUtf8("Jörg\xe2\x80\xa8"
                           "Bcc: a@b.de <j@x.de>"),
         "=?UTF-8?B?SsO2cmc=?= \"Bcc: a@b.de\" <j@x.de>"},
        {QString::fromUtf8("j\xc3\xb6rg@example.org\xc2\x85"
                           "Bcc: a@b.de"),
         "=?UTF-8?B?asO2cmdAZXhhbXBsZS5vcmcgQmNjOiBhQGIuZGU=?="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to.toStdString());
        const QByteArray mail = eml::draft(c.to, "Ihre Reservation", "<p>x</p>");
        EXPECT_EQ(toHeader(mail).toStdString(), c.header.toStdString());
        if (const QByteArray dir = qgetenv("TBN_KEEP_DRAFTS"); !dir.isEmpty()) {
            QFile file(QString::fromLocal8Bit(dir) + QString("/draft_%1.eml").arg(&c - cases, 2, 10, QChar('0')));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(mail);
        }
    }
}

TEST(EmlWriter, NoLineOfALongRecipientListPassesTheLimitOfAHeaderLine)
{
    QStringList sixty;
    for (int i = 1; i <= 60; ++i)
        sixty << QString("gast%1@gasthaus-zur-muehle.example.org").arg(i, 2, 10, QChar('0'));
    const QString longWord(1200, QLatin1Char('x'));
    const struct
    {
        const char* name;
        QString to;
        QByteArray unfolded; // the value as a reader unfolds it; empty: not checked
    } cases[] = {
        {"sixty recipients", sixty.join("; "), sixty.join(", ").toLatin1()},
        {"a name of one long word", "Hans " + longWord + " <h@x.de>", {}},
        {"a long name in quotes", "Dr. " + longWord + ", Hans <h@x.de>", {}},
        {"a long address", longWord + "@x.de", {}},
        {"a long text without an address", longWord, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray mail = eml::draft(c.to, "Ihre Reservation", "<p>x</p>");
        const QByteArray headers = mail.left(mail.indexOf("\r\n\r\n"));
        for (const QByteArray& line : headers.split('\n'))
            EXPECT_LE(line.size() - 1, 998) << line.left(40).constData();
        if (!c.unfolded.isEmpty()) {
            const QByteArray to = toHeader(mail);
            EXPECT_GT(to.count("\r\n"), 20);
            EXPECT_EQ(QByteArray(to).replace("\r\n", "").toStdString(), c.unfolded.toStdString());
        }
    }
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
