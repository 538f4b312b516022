#include "ReservationOutput.h"

#include "core/FileHelpers.h"
#include "data/SqlHelpers.h"
#include "language/Language.h"
#include "platform/BusyPointer.h"
#include "platform/DocumentFiles.h"
#include "platform/DocxFiller.h"
#include "platform/EmlWriter.h"
#include "platform/Errors.h"
#include "platform/Formats.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Recordset.h"
#include "platform/Services.h"

#include <QFileInfo>

namespace tbn {
namespace {

// The reservation row of the letter and the mail, and the settings row. A row that cannot be read leaves its
// recordset closed.
struct OutputRows
{
    Recordset reservation;
    Recordset settings;

    explicit OutputRows(int reservationID)
        : reservation(OpenRecordset(QStringLiteral("SELECT * FROM qry_ReservationPrint WHERE ReservationID=") +
                                    QString::number(reservationID))),
          settings(OpenRecordset(QStringLiteral("SELECT * FROM tbl_Settings WHERE SettingsID=1")))
    {
    }
    bool found() const { return reservation.State() == 1 && !reservation.Eof(); }
};

bool hasRecord(const Recordset& rs)
{
    return rs.State() == 1 && !rs.Eof() && !rs.Bof();
}

// A column of the current record; nothing when the row has no record or no such column.
const Variant* columnOf(Recordset& rs, const QString& column)
{
    if (!hasRecord(rs)) return nullptr;
    const int index = rs.fieldIndex(column);
    if (index < 0) return nullptr;
    return &rs.Fields(index).Value();
}

// A template of the program folder's Templates/ for the current language. A language name that could lead out
// of the folder is never used as a file name; the default language's template stands in.
QString templatePath(const QString& prefix, const QString& suffix)
{
    QString name = language().LanguageName;
    if (!IsSafeLanguageName(name)) name = QStringLiteral("Deutsch");
    return paths::resolve(paths::inProgramFolder(QStringLiteral("Templates/") + prefix + name + suffix));
}

} // namespace

std::optional<QString> BookmarkValue(const QString& bookmarkName, Recordset& reservation, Recordset& settings)
{
    const qsizetype first = bookmarkName.indexOf(QLatin1Char('_'));
    if (first < 0) return std::nullopt;
    const QString column = bookmarkName.left(first);
    const qsizetype second = bookmarkName.indexOf(QLatin1Char('_'), first + 1);
    const QString format = second < 0 ? QString() : bookmarkName.mid(second + 1);

    const bool fromSettings = format.compare(QLatin1String("settings"), Qt::CaseInsensitive) == 0;
    const Variant* value = columnOf(fromSettings ? settings : reservation, column);
    if (!value || value->isNull()) return QString();
    // A value that cannot be converted gives an empty text, and the other bookmarks are filled all the same.
    try {
        if (format.compare(QLatin1String("longdate"), Qt::CaseInsensitive) == 0) return fmt::longDate(value->toDate());
        return value->text();
    } catch (const Error&) {
        return QString();
    }
}

void PrintReservation(int reservationID, bool showDocument)
{
    const BusyPointer busy;
    OutputRows rows(reservationID);
    if (!rows.found()) {
        ShowError(GetText(106), GetText(107));
        return;
    }

    const QString templateFile = templatePath(QStringLiteral("Reservation_"), QStringLiteral(".dotx"));
    QByteArray document;
    const docx::FillResult filled = docx::fillTemplate(
        templateFile, [&](const QString& name) { return BookmarkValue(name, rows.reservation, rows.settings); },
        document);
    if (filled != docx::FillResult::Ok) {
        ShowError(GetText(33), GetText(34));
        return;
    }

    QString reason;
    const QString path = documents::writeNew(QStringLiteral("Reservation_") + QString::number(reservationID),
                                             QStringLiteral(".docx"), document, &reason);
    if (path.isEmpty()) {
        ShowError(GetText(35), GetText(930, reason));
        return;
    }
    // Printing without showing has no caller: the document is then only written.
    // The message names the written document, so that it can be opened by hand; it is the same when the desktop
    // finds out only later that nothing opens the document.
    if (!showDocument) return;
    const auto nothingOpensIt = [path] { ShowError(GetText(31), GetText(32, path)); };
    if (!Services::instance().documentOpener().openDocument(path, nothingOpensIt)) nothingOpensIt();
}

void SendReservationMail(int reservationID)
{
    OutputRows rows(reservationID);
    if (!rows.found()) {
        ShowError(GetText(106), GetText(107));
        return;
    }
    const QString body = FillMailTemplate(ReadWholeFile(templatePath(QStringLiteral("Mail_"), QStringLiteral(".htm"))),
                                          rows.reservation, rows.settings);
    const Variant* email = columnOf(rows.reservation, QStringLiteral("Email"));
    const QString to = email ? email->text() : QString();

    QString reason;
    const QString path = documents::writeNew(QStringLiteral("Reservation_") + QString::number(reservationID),
                                             QStringLiteral(".eml"), eml::draft(to, GetText(198), body), &reason);
    if (path.isEmpty()) {
        ShowError(GetText(30), GetText(930, reason));
        return;
    }
    const auto nothingOpensIt = [path] { ShowError(GetText(30), GetText(931, path)); };
    if (!Services::instance().documentOpener().openDocument(path, nothingOpensIt)) nothingOpensIt();
}

QString FillMailTemplate(const QString& text, Recordset& reservation, Recordset& settings)
{
    QString out = text;
    qsizetype from = 0;
    for (;;) {
        const qsizetype p = out.indexOf(QLatin1Char('['), from);
        if (p < 0) break;
        const qsizetype q = out.indexOf(QLatin1Char(']'), p + 1);
        if (q < 0) break; // a "[" without a "]" after it stays as text
        const QString name = out.mid(p + 1, q - p - 1);
        QString value;
        if (hasRecord(reservation)) {
            const bool fromSettings = name.startsWith(QLatin1String("s_"));
            const Variant* v = fromSettings ? columnOf(settings, name.mid(2)) : columnOf(reservation, name);
            try {
                if (v) value = HtmlEncode(v->text());
            } catch (const Error&) {
                value.clear();
            }
        }
        out.replace(p, q - p + 1, value);
        from = p + value.size();
    }
    return out;
}

QString ReplaceAll(const QString& text, const QString& search, const QString& replacement)
{
    if (search.isEmpty()) return text;
    QString out = text;
    return out.replace(search, replacement, Qt::CaseSensitive);
}

QString HtmlEncode(const QString& text)
{
    struct Reference
    {
        char16_t character;
        const char* name;
    };
    static const Reference kReferences[] = {
        {0x003C, "&lt;"},     {0x003E, "&gt;"},     {0x0022, "&quot;"},   {0x00A9, "&copy;"},   {0x2122, "&trade;"},
        {0x00AE, "&reg;"},    {0x00A2, "&cent;"},   {0x00A3, "&pound;"},  {0x20AC, "&euro;"},   {0x00A5, "&yen;"},
        {0x00D7, "&times;"},  {0x00F7, "&divide;"}, {0x00B1, "&plusmn;"}, {0x2261, "&equiv;"},  {0x00BD, "&frac12;"},
        {0x00BC, "&frac14;"}, {0x00BE, "&frac34;"}, {0x00A7, "&sect;"},   {0x00BF, "&iquest;"}, {0x201C, "&ldquo;"},
        {0x00A8, "&uml;"},    {0x201E, "&bdquo;"},  {0x00AD, "&shy;"},    {0x00AA, "&ordf;"},   {0x00B9, "&sup1;"},
        {0x00F0, "&eth;"},    {0x00D0, "&ETH;"},    {0x00BA, "&ordm;"},   {0x00B2, "&sup2;"},   {0x00A6, "&brvbar;"},
        {0x00AB, "&laquo;"},  {0x00D8, "&Oslash;"}, {0x00B3, "&sup3;"},   {0x00C7, "&Ccedil;"}, {0x00AF, "&macr;"},
        {0x00F8, "&oslash;"}, {0x00E7, "&ccedil;"}, {0x00B8, "&cedil;"},  {0x0192, "&fnof;"},   {0x00B7, "&middot;"},
        {0x00AC, "&not;"},    {0x02DC, "&tilde;"},  {0x200D, "&zwj;"},    {0x02C6, "&circ;"},   {0x2013, "&ndash;"},
        {0x00B4, "&acute;"},  {0x00B6, "&para;"},   {0x00A4, "&curren;"}, {0x2018, "&lsquo;"},  {0x00B0, "&deg;"},
        {0x2019, "&rsquo;"},  {0x00BB, "&raquo;"},  {0x00B5, "&micro;"},  {0x201A, "&sbquo;"},  {0x00A1, "&iexcl;"},
        {0x00FC, "&uuml;"},   {0x00DC, "&Uuml;"},   {0x00E4, "&auml;"},   {0x00C4, "&Auml;"},   {0x00F6, "&ouml;"},
        {0x00D6, "&Ouml;"},   {0x00E8, "&egrave;"}, {0x00C8, "&Egrave;"}, {0x00EF, "&iuml;"},   {0x00CF, "&Iuml;"},
        {0x00F5, "&otilde;"}, {0x00D5, "&Otilde;"}, {0x00E2, "&acirc;"},  {0x00C2, "&Acirc;"},  {0x00ED, "&iacute;"},
        {0x00CD, "&Iacute;"}, {0x00F3, "&oacute;"}, {0x00D3, "&Oacute;"}, {0x00EB, "&euml;"},   {0x00CB, "&Euml;"},
        {0x00FF, "&yuml;"},   {0x0178, "&Yuml;"},   {0x00FD, "&yacute;"}, {0x00DD, "&Yacute;"}, {0x00E1, "&aacute;"},
        {0x00C1, "&Aacute;"}, {0x00FA, "&uacute;"}, {0x00DA, "&Uacute;"}, {0x00FB, "&ucirc;"},  {0x00DB, "&Ucirc;"},
        {0x00E0, "&agrave;"}, {0x00C0, "&Agrave;"}, {0x00EE, "&icirc;"},  {0x00CE, "&Icirc;"},  {0x00F4, "&ocirc;"},
        {0x00D4, "&Ocirc;"},  {0x00E9, "&eacute;"}, {0x00C9, "&Eacute;"}, {0x00F9, "&ugrave;"}, {0x00D9, "&Ugrave;"},
        {0x201D, "&rdquo;"},  {0x00E5, "&aring;"},  {0x00C5, "&Aring;"},  {0x00EA, "&ecirc;"},  {0x00CA, "&Ecirc;"},
        {0x00EC, "&igrave;"}, {0x00CC, "&Igrave;"}, {0x0161, "&scaron;"}, {0x0160, "&Scaron;"}, {0x00E3, "&atilde;"},
        {0x00C3, "&Atilde;"}, {0x00F2, "&ograve;"}, {0x00D2, "&Ograve;"}, {0x00F1, "&ntilde;"}, {0x00D1, "&Ntilde;"},
    };
    QString out = text;
    for (const Reference& r : kReferences)
        out = ReplaceAll(out, QString(QChar(r.character)), QString::fromLatin1(r.name));
    return out;
}

} // namespace tbn
