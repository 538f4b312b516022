#pragma once

#include "platform/Connection.h"

#include <QHash>
#include <QString>

namespace tbn {

// The state the subsystems share for the whole run. Values before the first setter are the zero values.
struct GlobalState
{
    Connection DBConnection;       // the one connection to the database
    QString DatabasePath;          // full path of the database file
    QString IniFilePath;           // program folder + Data/tablinor.ini
    bool AppClosing = false;
    double WorkingDate = 0;        // the day the main views show
    QString CurrentUserName;       // written into MutUser of every saved row
    QString CurrentUserID;
    int CurrentUserType = 0;       // 1 administrator, 2 user
    int CurrentVenueID = 0;        // 0 = all venues
    QString CurrentVenueText;
    int ActiveMainView = 0;        // 1 availability, 2 reservations, 3 customers
    int SearchTarget = 0;          // 2 availability view, 1 reservations list, 0 customers
    double TimeFilterFrom = 0;     // decimal hours, 0 to 24
    double TimeFilterTo = 0;       // 24 = midnight at the end of the day
    int FormFadeTime = 0;
    int TabFadeTime = 0;
    int FormAlpha = 0;
    double TimeGridHours = 0;
    double DefaultDurationHours = 0;
    bool UseUserManagement = false;
    bool UseFullscreen = false;
    bool ToolTips = false;
    bool Sounds = false;
    bool HideWizard = false;
    int ResvAutoDeleteFX = 0;
    QHash<QString, bool> ClosedDayCache;       // keyed by the date's text
    QHash<QString, QString> ClosedReasonCache; // keyed by the date's text
    bool CoverShown = false;
    int CoverFadeTime = 0;
};

GlobalState& globals();
// Closes the connection and puts every value back to its start value (tests).
void resetGlobals();

} // namespace tbn
