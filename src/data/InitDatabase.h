#pragma once

namespace tbn {

// Brings the opened database into the state the program expects, in the current language: what the schema
// has gained since the database was made (SchemaUpdates) and the text order of an earlier version put in
// order (UpdateTextCollation), the seven opening-hours rows (made with their defaults when the table does not
// hold exactly seven), the installed languages (one tbl_Languages row per language file), the settings and the
// language texts (LoadSettings), the default administrator, the venue filter (CurrentVenueID 0 and its text),
// and the lookup tables refilled with their fixed keys and the texts of the current language.
// False when the language file is missing: the error message has been shown and the caller ends the
// program. A failing SQL statement (or the text order's put-in-order, as a whole) is shown and the next one
// runs, except where the database cannot be written (read-only, full, held by another workstation past the
// wait): the first such statement raises its DbError, with the transaction it ran in rolled back. Any other
// error (a missing settings row, a damaged table) raises tbn::Error and ends the initialisation at that point.
bool InitDatabase();

// Adds the default administrator when tbl_Users has no row with UserTypeFX 1: Login and Password from the
// ini file (section "DefaultUser", keys "Login" and "Password"; the password stored as a salted hash),
// LastName language text 6 and FirstName "System" (the user editor requires both), UserTypeFX 1, MutUser
// "System". Without both ini values no row is added. Failures are skipped without a message.
void EnsureDefaultUser();

} // namespace tbn
