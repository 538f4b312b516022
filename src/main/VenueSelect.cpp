#include "VenueSelect.h"

#include "TabView.h"
#include "controls/ImageButton.h"
#include "controls/PictureBox.h"
#include "core/Conversions.h"
#include "data/SqlHelpers.h"
#include "dialogs/FormPreparation.h"
#include "language/Language.h"
#include "platform/Errors.h"

#include <QCoreApplication>

#include <utility>
#include <vector>

namespace tbn {
namespace {

struct Values
{
    int calenderMode = 0;
    int venueId = 0;
    QString venueText;
};

Values& values()
{
    static Values v;
    return v;
}

} // namespace

VenueSelect::VenueSelect() : PickList(QStringLiteral("frm_VenueSelect"), QStringLiteral("RAUM WÄHLEN"))
{
    PrepareForm(this);
    ShowVenues();
    stretchBorder();
    SetFormAlpha(this, pickerAlpha());
}

int VenueSelect::CalenderMode()
{
    return values().calenderMode;
}

void VenueSelect::setCalenderMode(int calenderMode)
{
    values().calenderMode = calenderMode;
}

int VenueSelect::VenueID()
{
    return values().venueId;
}

void VenueSelect::setVenueID(int venueId)
{
    values().venueId = venueId;
}

QString VenueSelect::VenueText()
{
    return values().venueText;
}

void VenueSelect::setVenueText(const QString& venueText)
{
    values().venueText = venueText;
}

void VenueSelect::ShowVenues()
{
    std::vector<std::pair<int, QString>> venues;
    try {
        Recordset rs = OpenRecordset(QStringLiteral("SELECT * FROM tbl_Venues WHERE Active<>0 ORDER BY Sort"));
        if (rs.State() == 0) return;
        for (; !rs.Eof(); rs.MoveNext())
            venues.emplace_back(int(SafeCLng(rs[QStringLiteral("VenueID")].Value())),
                                rs[QStringLiteral("VenueText")].Value().text());
    } catch (const Error&) {
        return;
    }
    if (venues.empty()) return;

    int y = m_imgTitle->height() + 5;
    const int x = btn_Select(0)->x();
    addSelectButton(QStringLiteral("0"), GetText(1), x, y);
    for (const auto& [id, text] : venues)
        addSelectButton(QString::number(id), text, x, y);
    fitHeight(y);
}

void VenueSelect::btn_Select_Click(int index)
{
    const ImageButton* button = btn_Select(index);
    if (!button) return;
    setVenueID(int(SafeCLng(button->Tag())));
    setVenueText(button->Caption());

    unload();
    QCoreApplication::processEvents();
    const int view = CalenderMode();
    TabView* target = view == 1   ? FindTabView(QStringLiteral("frm_Reservations"))
                      : view == 2 ? FindTabView(QStringLiteral("frm_Availability"))
                                  : nullptr;
    if (target) target->SetVenue();
}

} // namespace tbn
