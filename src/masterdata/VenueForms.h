#pragma once

namespace tbn {

// Registers the factories of the room and table editor ("frm_EditorVenues") and of the opening-hours editor
// with its closed days ("frm_EditorOpenHours") in the shared-forms registry.
void RegisterVenueForms();

} // namespace tbn
