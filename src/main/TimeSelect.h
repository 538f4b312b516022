#pragma once

#include "PickerForms.h"

namespace tbn {

// The time-window picker "frm_TimeSelect": a column of buttons "now" (Tag -1), "whole day" (Tag 0) and one
// per preset window of tbl_TimeFilters (Tag its TimeFilterID). A click sets TimeMode and the shared time
// window (TimeFilterFrom, TimeFilterTo), unloads the picker, lets pending events run once and calls
// RefreshTimeFilter of the view that opened it (CalenderMode 1 the reservations list, 2 the availability
// view). Esc unloads it and changes nothing.
//
// The form is made for each opening and builds its buttons then, so it shows the presets as they stand.
// TimeMode and CalenderMode belong to the program, not to one opening: they keep their values while no
// picker is loaded.
class TimeSelect : public PickList
{
    Q_OBJECT

public:
    TimeSelect();

    // -1 now, 0 whole day, otherwise the TimeFilterID of the picked preset.
    static int TimeMode();
    static void setTimeMode(int timeMode);
    // The view that opened the picker: 1 reservations list, 2 availability view.
    static int CalenderMode();
    static void setCalenderMode(int calenderMode);

    // Builds the button column and sets the window's height; without presets it makes no button at all.
    void ShowVenues();

protected:
    void btn_Select_Click(int index) override;
};

} // namespace tbn
