#include "VenueForms.h"

#include "EditorOpenHours.h"
#include "EditorVenues.h"
#include "dialogs/SharedForms.h"

namespace tbn {

void RegisterVenueForms()
{
    SetFormFactory(QStringLiteral("frm_EditorVenues"), [] { return new EditorVenues; });
    SetFormFactory(QStringLiteral("frm_EditorOpenHours"), [] { return new EditorOpenHours; });
}

} // namespace tbn
