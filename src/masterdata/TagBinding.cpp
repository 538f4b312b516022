#include "TagBinding.h"

#include "controls/ComboList.h"
#include "controls/DbCombo.h"
#include "controls/DbList.h"
#include "controls/TextBox.h"
#include "core/Conversions.h"
#include "core/Globals.h"
#include "data/RowSnapshot.h"
#include "data/SqlHelpers.h"
#include "language/Language.h"
#include "platform/Errors.h"
#include "platform/Formats.h"
#include "platform/Messages.h"
#include "platform/OleDate.h"
#include "platform/Recordset.h"

#include <QLabel>
#include <QStringList>

namespace tbn {
namespace {

QString tagOf(const QWidget* w)
{
    if (auto* box = qobject_cast<const TextBox*>(w)) return box->Tag();
    if (auto* combo = qobject_cast<const DbCombo*>(w)) return combo->Tag();
    if (qobject_cast<const QLabel*>(w)) return w->property("Tag").toString();
    return QString();
}

void clearControl(QWidget* w)
{
    if (auto* box = qobject_cast<TextBox*>(w))
        box->setText(QString());
    else if (auto* combo = qobject_cast<DbCombo*>(w))
        combo->setID(Variant(0));
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(QString());
}

void showValue(QWidget* w, const Variant& value)
{
    if (auto* box = qobject_cast<TextBox*>(w))
        box->setText(value.text());
    else if (auto* combo = qobject_cast<DbCombo*>(w))
        combo->setID(Variant(int(SafeCLng(value))));
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(value.text());
}

void showAuditLines(Recordset* row, QLabel* mutDate, QLabel* mutUser)
{
    mutDate->clear();
    mutUser->clear();
    if (!row) return;
    try {
        mutDate->setText(GetText(86) + QLatin1Char(' ') + fmt::longDate((*row)["MutDate"].Value().toDate()));
    } catch (const Error&) {
    }
    try {
        mutUser->setText(GetText(87) + QLatin1Char(' ') + (*row)["MutUser"].Value().text());
    } catch (const Error&) {
    }
}

} // namespace

QList<QWidget*> BoundControls(const QWidget* form)
{
    QList<QWidget*> bound;
    if (!form) return bound;
    const QList<QWidget*> children = form->findChildren<QWidget*>();
    for (QWidget* w : children)
        if (!tagOf(w).trimmed().isEmpty()) bound << w;
    return bound;
}

void ShowBoundRow(QWidget* form, Recordset* rs)
{
    bool hasRow = false;
    try {
        hasRow = rs && rs->State() != 0 && !rs->Eof();
    } catch (const Error&) {
        hasRow = false;
    }
    for (QWidget* w : BoundControls(form)) {
        if (!hasRow) {
            clearControl(w);
            continue;
        }
        try {
            showValue(w, (*rs)[tagOf(w).trimmed()].Value());
        } catch (const Error&) {
            // A column that cannot be read leaves the control as it was.
        }
    }
}

void WriteBoundRow(QWidget* form, Recordset& rs)
{
    for (QWidget* w : BoundControls(form)) {
        Variant value;
        if (auto* box = qobject_cast<TextBox*>(w))
            value = Variant(box->Text());
        else if (auto* combo = qobject_cast<DbCombo*>(w))
            value = Variant(int(SafeCLng(combo->ID()))); // nothing chosen: 0
        else
            continue;
        Field field = rs[tagOf(w).trimmed()];
        field = ValueForFieldType(value, field.Type());
    }
}

QStringList BoundColumns(const QWidget* form)
{
    QStringList columns;
    for (QWidget* w : BoundControls(form))
        if (qobject_cast<TextBox*>(w) || qobject_cast<DbCombo*>(w)) columns << tagOf(w).trimmed();
    return columns;
}

void ShowBoundRecord(QWidget* form, const QString& sql, QLabel* mutDate, QLabel* mutUser, RowSnapshot* snapshot)
{
    Recordset rs;
    try {
        rs = OpenRecordset(sql);
    } catch (const Error&) {
    }
    if (snapshot) snapshot->take(rs, BoundColumns(form));
    const bool hasRow = rs.State() != 0 && !rs.Eof();
    ShowBoundRow(form, &rs);
    showAuditLines(hasRow ? &rs : nullptr, mutDate, mutUser);
}

void StampSavedRow(Recordset& rs, bool added, const QString& table, const QString& idColumn)
{
    const Variant today = Variant::fromDate(oledate::today());
    if (added) rs["Created"] = today;
    rs["MutDate"] = today;
    rs["MutUser"] = Variant(globals().CurrentUserName);
    if (SafeCLng(rs[idColumn].Value()) == 0) rs[idColumn] = Variant(GetNewID(table, idColumn));
}

void ShowChangedMeanwhile(RowSnapshot::State state, const QString& name, QWidget* owner)
{
    ShowError(GetText(975), GetText(state == RowSnapshot::Gone ? 978 : 979, name), owner);
}

} // namespace tbn
