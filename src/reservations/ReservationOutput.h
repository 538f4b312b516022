#pragma once

namespace tbn {

// The confirmation letter of a reservation: the language's letter template filled with the reservation and
// the settings row, written as a document and, with showDocument, opened in the desktop's word processor.
void PrintReservation(int reservationID, bool showDocument = true);

// The confirmation mail of a reservation: a draft to the customer, filled from the language's mail
// template, opened in the desktop's mail program (never sent by the program).
void SendReservationMail(int reservationID);

} // namespace tbn
