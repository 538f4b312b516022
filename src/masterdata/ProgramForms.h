#pragma once

namespace tbn {

// Registers the factories of the reservation and master-data forms (reservations list, reservation editor,
// customers tab and editor, groups, rooms, opening hours, settings, users, administration menu) with the
// shared forms, so that the main window embeds the tab views and every form opens by its name. The forms
// of the main window's own folder (pickers, login, availability view) are registered by the start-up.
void RegisterProgramForms();

} // namespace tbn
