/*
 * Calls the registration of each form group in turn, from the reservations list and editor to
 * customers, venues and settings.
 */
#include "ProgramForms.h"

#include "CustomerForms.h"
#include "EditorSettingsBase.h"
#include "VenueForms.h"
#include "reservations/EditorReservation.h"
#include "reservations/ReservationsList.h"

namespace tbn {

void RegisterProgramForms()
{
    RegisterReservationsListForms();
    RegisterReservationEditorForms();
    RegisterCustomerForms();
    RegisterVenueForms();
    RegisterSettingsForms();
}

} // namespace tbn
