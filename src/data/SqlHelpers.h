#pragma once

#include "platform/Recordset.h"

#include <QString>
#include <memory>
#include <vector>

namespace tbn {

// Reading and writing the database through the one connection (globals().DBConnection).

// A keyset recordset of the SQL text; closed (State 0) when the open fails. No message is shown.
Recordset OpenRecordset(const QString& sql);
// For search lists: SQL holding "@@AND@@" is opened with AND in its place; when that gives no row (or,
// with a field name, a Null in that field of the first row) it is opened again with OR. Other SQL is
// opened once. Null after any error.
std::unique_ptr<Recordset> OpenRecordsetAndOr(const QString& sql, const QString& fieldName);
// A search condition over the words of the search text: "( Firm like '%ab%' @@AND@@ Firm like '%cd%')".
// A text holding a backslash is one term. Single quotes in the words are doubled, so a word never ends
// the literal. "" for an empty text.
QString BuildSearchCondition(const QString& fieldExpr, const QString& searchText, const QString& joiner,
                             const QString& wildcard);
// Runs a statement; an error is shown (language text 30 as title) and goes no further. Inside a transaction
// that the error has broken (a full disk, an I/O error: see Connection) it is raised instead, for the owner of
// the transaction to roll back and show.
void ExecuteSQL(const QString& sql);
// The same for a statement whose "?" placeholders take the values in order (texts from users and files
// are passed this way, so they never change what the statement does).
void ExecuteSQL(const QString& sql, const std::vector<Variant>& values);
// A date as it is written into SQL: CDate('YYYY-MM-DD HH:MM:SS').
QString SqlDate(double date);
// The highest key of the column plus one; never a key that a deleted row had.
int GetNewID(const QString& tableName, const QString& fieldName);
int GetRecordCount(const QString& tableName);
int CountActiveVenues();
int GetVenueSort(int venueId);
int GetVenueObjectSort(int venueObjectId);
// Rewrites Sort as 10, 20, 30 ... in the order (Sort, key).
void RenumberVenueSort();
void RenumberVenueObjectSort(int venueId);

} // namespace tbn
