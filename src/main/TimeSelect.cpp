/*
 * Fills the time-window picker with two fixed buttons, tagged -1 and 0, then one button per row of
 * tbl_TimeFilters. A click stores the tag as TimeMode, writes the chosen window into
 * TimeFilterFrom and TimeFilterTo in decimal hours, and unloads the form. CalenderMode then picks
 * the view that takes the window: 1 is the reservations view, 2 is the availability view, and any
 * other value tells no view. TimeMode and CalenderMode are kept outside the form, because a form
 * object lasts for one opening only.
 */
#include "TimeSelect.h"

#include "TabView.h"
#include "controls/ImageButton.h"
#include "controls/PictureBox.h"
#include "core/Conversions.h"
#include "core/Globals.h"
#include "data/SqlHelpers.h"
#include "dialogs/FormPreparation.h"
#include "language/Language.h"
#include "platform/Errors.h"
#include "platform/OleDate.h"

#include <QCoreApplication>

#include <vector>

namespace tbn {
namespace {

// These values outlive each TimeSelect object, so callers can set CalenderMode before the picker
// is made and read TimeMode after it has been deleted.
struct Values
{
    int timeMode = 0;
    int calenderMode = 0;
};

Values& values()
{
    static Values v;
    return v;
}

// The caption of a preset's button by its key; other keys have none of their own.
QString presetCaption(int timeFilterId)
{
    switch (timeFilterId) {
    case 1:
        return GetText(195);
    case 2:
        return GetText(196);
    case 3:
        return GetText(197);
    default:
        return QString();
    }
}

// Hours of the day of a stored time of day; a missing value counts as 0.
double hoursOf(const Variant& time)
{
    // A time of day is a fraction of a day, so 0.375 (09:00) times 24 gives 9.0.
    return time.isNull() || time.isEmpty() ? 0.0 : time.toDate() * 24.0;
}

// The window of a preset, 0 to 24 when its row is gone or cannot be read.
void presetWindow(int timeFilterId, double& from, double& to)
{
    from = 0;
    to = 24;
    try {
        Recordset rs = OpenRecordset(QStringLiteral("SELECT * FROM tbl_TimeFilters WHERE TimeFilterID=") +
                                     QString::number(timeFilterId));
        if (rs.State() == 0 || rs.Eof()) return;
        const double f = hoursOf(rs[QStringLiteral("TimeFrom")].Value());
        const double t = hoursOf(rs[QStringLiteral("TimeTo")].Value());
        from = f;
        // A stored end of 00:00 means the day's end: a row from 18:00 to 00:00 gives 18 to 24.
        to = t == 0 ? 24.0 : t;
    } catch (const Error&) {
        from = 0;
        to = 24;
    }
}

} // namespace

TimeSelect::TimeSelect() : PickList(QStringLiteral("frm_TimeSelect"), QStringLiteral("ZEITRAUM WÄHLEN"))
{
    PrepareForm(this);
    ShowVenues();
    stretchBorder();
    SetFormAlpha(this, pickerAlpha());
}

int TimeSelect::TimeMode()
{
    return values().timeMode;
}

void TimeSelect::setTimeMode(int timeMode)
{
    values().timeMode = timeMode;
}

int TimeSelect::CalenderMode()
{
    return values().calenderMode;
}

void TimeSelect::setCalenderMode(int calenderMode)
{
    values().calenderMode = calenderMode;
}

void TimeSelect::ShowVenues()
{
    std::vector<int> presets;
    try {
        Recordset rs = OpenRecordset(QStringLiteral("SELECT * FROM tbl_TimeFilters"));
        // A recordset that did not open adds no buttons, so the form keeps its design height.
        if (rs.State() == 0) return;
        for (; !rs.Eof(); rs.MoveNext())
            presets.push_back(int(SafeCLng(rs[QStringLiteral("TimeFilterID")].Value())));
    } catch (const Error&) {
        return;
    }
    // With no preset rows, not even the two fixed buttons are added.
    if (presets.empty()) return;

    // The column starts 5 pixels below the title strip and lines up with the template;
    // addSelectButton moves y down after each button.
    int y = m_imgTitle->height() + 5;
    const int x = btn_Select(0)->x();
    addSelectButton(QStringLiteral("-1"), GetText(173), x, y);
    addSelectButton(QStringLiteral("0"), GetText(174), x, y);
    for (int id : presets)
        addSelectButton(QString::number(id), presetCaption(id), x, y);
    fitHeight(y);
}

void TimeSelect::btn_Select_Click(int index)
{
    const ImageButton* button = btn_Select(index);
    if (!button) return;
    const int mode = int(SafeCLng(button->Tag()));
    setTimeMode(mode);
    GlobalState& g = globals();
    if (mode == 0) {
        g.TimeFilterFrom = 0;
        g.TimeFilterTo = 24;
    } else if (mode == -1) {
        // At 14:30 the day fraction 0.6041… times 24 gives 14.5. The start and the end are the
        // same, so this window has no length.
        g.TimeFilterFrom = oledate::timePart(oledate::now()) * 24.0;
        g.TimeFilterTo = g.TimeFilterFrom;
    } else {
        presetWindow(mode, g.TimeFilterFrom, g.TimeFilterTo);
    }

    // The form is hidden, which ends its modal showing, and pending events run before a view
    // re-reads its rows.
    unload();
    QCoreApplication::processEvents();
    // CalenderMode is read from the shared values, not from the form object.
    const int view = CalenderMode();
    TabView* target = view == 1   ? FindTabView(QStringLiteral("frm_Reservations"))
                      : view == 2 ? FindTabView(QStringLiteral("frm_Availability"))
                                  : nullptr;
    if (target) target->RefreshTimeFilter();
}

} // namespace tbn
