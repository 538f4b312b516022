#pragma once

#include "data/RowSnapshot.h"

#include <QList>
#include <QStringList>

class QLabel;
class QString;
class QWidget;

namespace tbn {

class Recordset;

// The editors bind their input controls to the columns of the row they edit by the control's Tag: the Tag
// names the column. Text boxes (TextBox) carry text, labels (QLabel with a "Tag" property) show text, combo
// boxes (DbCombo) carry the row's key through their ID. Other kinds of controls are not bound.

// The bound controls of a form (those with a non-empty Tag), in the order of the form's children.
QList<QWidget*> BoundControls(const QWidget* form);

// Shows the current row of the recordset in the bound controls: a text box gets the value as text and a
// label the value as its caption ("" for Null), a combo box the value as its ID (SafeCLng: 0 for Null).
// Without a row (null, closed or at its end) text boxes and captions are emptied and IDs set to 0. A
// control whose value cannot be read keeps what it showed; the others are filled all the same.
void ShowBoundRow(QWidget* form, Recordset* rs);

// Writes the bound text boxes (their text as typed) and combo boxes (their ID) into the columns their Tags
// name, each converted for the column's type (ValueForFieldType); labels are not written. Raises
// tbn::Error when a column is missing or cannot take the value; the caller's transaction keeps the row as
// it was.
void WriteBoundRow(QWidget* form, Recordset& rs);

// The columns the bound text boxes and combo boxes write (their Tags), in the order of the form's children.
QStringList BoundColumns(const QWidget* form);

// Opens the row the SQL selects and shows it in the bound controls (ShowBoundRow) and in the audit lines
// under the fields: language text 86, a blank and the row's MutDate as a long date; text 87, a blank and its
// MutUser. The audit lines are emptied first; a line whose column cannot be read stays empty, and both stay
// empty without a row. A statement that fails shows no row. With a snapshot (naming the row the SQL
// selects), the values of the bound columns are taken into it from the same reading.
void ShowBoundRecord(QWidget* form, const QString& sql, QLabel* mutDate, QLabel* mutUser,
                     RowSnapshot* snapshot = nullptr);

// Stamps a row that is being saved: Created (only when it is added) and MutDate get today, MutUser the
// logged-in user; a row whose key column idColumn is still 0 gets the next free key of the table. Raises
// tbn::Error as the columns do.
void StampSavedRow(Recordset& rs, bool added, const QString& table, const QString& idColumn);

// Tells the user that a save found the row it shows gone or changed since it was read, at another
// workstation or in another window, and wrote nothing: title text 975, message text 978 (gone) or 979
// (changed) with the row's name as it was read. The save ends its transaction first: while the box is read,
// the other workstations go on writing.
void ShowChangedMeanwhile(RowSnapshot::State state, const QString& name, QWidget* owner);

} // namespace tbn
