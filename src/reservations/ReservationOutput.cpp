#include "ReservationOutput.h"

namespace tbn {

// Not written yet: the letter and the mail come with their own change.
void PrintReservation(int, bool) {}
void SendReservationMail(int) {}

} // namespace tbn
