#pragma once

#include "PickerForms.h"

namespace tbn {

// The room picker "frm_VenueSelect": a column of buttons "all rooms" (Tag 0) and one per active room in
// the order of Sort (Tag its VenueID, caption its VenueText). A click sets VenueID and VenueText (the
// button's caption), unloads the picker, lets pending events run once and calls SetVenue of the view that
// opened it (CalenderMode 1 the reservations list, 2 the availability view). Esc unloads it and changes
// nothing.
//
// The form is made for each opening and builds its buttons then, so it shows the rooms as they stand.
// VenueID, VenueText and CalenderMode belong to the program, not to one opening: they keep their values
// while no picker is loaded, and the room editor sets them without loading the form.
class VenueSelect : public PickList
{
    Q_OBJECT

public:
    VenueSelect();

    static int CalenderMode();
    static void setCalenderMode(int calenderMode);
    // The picked room's key, 0 for all rooms.
    static int VenueID();
    static void setVenueID(int venueId);
    static QString VenueText();
    static void setVenueText(const QString& venueText);

    // Builds the button column and sets the window's height; without an active room it makes no button.
    void ShowVenues();

protected:
    void btn_Select_Click(int index) override;
};

} // namespace tbn
