#pragma once

#include <QString>

namespace tbn {

// What the availability view hands to the reservation editor "frm_EditorReservation" for a new booking.
// The editor's form derives from this beside its widget class and is found as a shared form; the view
// sets the four members in this order (HideRepeats, EditSerie, ObjectIDs, ReservationID) and then shows
// the form modeless, owned by the main window. The editor takes the date and the window of the new
// reservation from the view (WorkingDate, GDATEFROM, GDATETO).
class ReservationEditorInput
{
public:
    virtual ~ReservationEditorInput() = default;
    virtual void setHideRepeats(bool hideRepeats) = 0;
    virtual void setEditSerie(bool editSerie) = 0;
    // The booked objects as a comma list of their keys, in the order they were selected.
    virtual void setObjectIDs(const QString& objectIds) = 0;
    // 0 for a new reservation.
    virtual void setReservationID(int reservationId) = 0;
};

// What the availability view calls on the reservations list "frm_Reservations": open that reservation
// (asking for a repeat of a series whether the whole series is meant).
class ReservationOpener
{
public:
    virtual ~ReservationOpener() = default;
    virtual void ShowReservationID(int reservationId) = 0;
};

} // namespace tbn
