#pragma once

#include "platform/Variant.h"

#include <QString>

class QWidget;

namespace tbn {

// What the main window, the pickers and the editors call on the three tab views ("frm_Availability",
// "frm_Reservations", "frm_Customers"). A view derives from this beside its widget class and registers
// its widget under its name (RegisterForm); callers find it with FindTabView. A view that does not use a
// call keeps the default, which does nothing, and a view that is not loaded is simply not called.
class TabView
{
public:
    virtual ~TabView() = default;

    // Shows the time window on the view's time bar (a time of day, decimal hours or a time text).
    virtual void ShowTimeBar(const Variant& timeFrom, const Variant& timeTo);
    // Lists the view's rows for the working date, time window and room; clearSelected drops the selection.
    virtual void SetTimeFilter(bool clearSelected);
    // Paints the time bar again for the working date (opening hours may have changed).
    virtual void RefreshTimeBar();
    // Narrows the view by the main window's search text.
    virtual void SetFilter(const Variant& searchString, bool clearSelected);
    // Takes the window the time-window picker has written into the globals.
    virtual void RefreshTimeFilter();
    // Takes the room the room picker holds.
    virtual void SetVenue();
};

// The loaded view of that form name, or null when it is not loaded (or is no tab view).
TabView* FindTabView(const QString& formName);

} // namespace tbn
