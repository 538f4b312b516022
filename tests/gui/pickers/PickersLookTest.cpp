// The three pickers as the user sees them, with the texts of the German language file: every caption
// fits, nothing lies outside the window, the program's colours. With TBN_SHOTS_DIR set, the pictures are
// written there as PNG files to be looked at.
#include "LookChecks.h"
#include "PickersFixture.h"
#include "main/DateSelector.h"
#include "main/TimeSelect.h"
#include "main/VenueSelect.h"
#include "platform/gui/OleColor.h"

#include <QDir>
#include <QLabel>

using namespace tbn;

namespace {

class PickersLook : public test::PickersFixture
{
protected:
    void shoot(QWidget* form, const QString& name)
    {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        for (QLabel* label : form->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty()) continue;
            SCOPED_TRACE(label->objectName().toStdString());
            test::expectTextFits(label, true);
            EXPECT_TRUE(form->rect().contains(label->geometry()));
        }
        for (ImageButton* b : form->findChildren<ImageButton*>()) {
            if (!b->isVisible()) continue;
            SCOPED_TRACE(b->objectName().toStdString() + " " + b->Caption().toStdString());
            test::expectCaptionFits(b);
            EXPECT_TRUE(form->rect().contains(b->geometry()));
        }
        const QImage shot = form->grab().toImage();
        // Umber body, the dark sand border, a light title strip.
        EXPECT_EQ(QColor(shot.pixel(8, form->height() - 8)), oleToQColor(palette::Umber));
        EXPECT_EQ(QColor(shot.pixel(0, form->height() / 2)), oleToQColor(palette::SandDark));
        EXPECT_GT(QColor(shot.pixel(form->width() - 8, 20)).lightness(), 180);
        test::saveShot(shot, name + ".png");
    }
};

} // namespace

TEST_F(PickersLook, DatePicker)
{
    execute(
        "INSERT INTO tbl_ClosedDays (DayName, ClosedDate, Yearly) VALUES ('Heiligabend', '2019-12-24 00:00:00', -1)");
    auto* p = qobject_cast<DateSelector*>(SharedForm(QStringLiteral("frm_DateSelector")));
    ASSERT_TRUE(p);
    p->setSelectedDate(oledate::fromDate(2026, 12, 18));
    p->ShowReset();
    shoot(p, "date_picker");
    EXPECT_EQ(p->findChild<QLabel*>("lbl_Title")->text(), "DATUM WÄHLEN");
}

TEST_F(PickersLook, TimePicker)
{
    auto* p = qobject_cast<TimeSelect*>(SharedForm(QStringLiteral("frm_TimeSelect")));
    ASSERT_TRUE(p);
    shoot(p, "time_picker");
}

TEST_F(PickersLook, RoomPicker)
{
    execute("INSERT INTO tbl_Venues (VenueID, VenueText, Active, Sort) VALUES (1, 'Wintergarten', -1, 10)");
    execute("INSERT INTO tbl_Venues (VenueID, VenueText, Active, Sort) VALUES (2, 'Großer Saal', -1, 20)");
    execute("INSERT INTO tbl_Venues (VenueID, VenueText, Active, Sort) VALUES (3, 'Terrasse', -1, 30)");
    auto* p = qobject_cast<VenueSelect*>(SharedForm(QStringLiteral("frm_VenueSelect")));
    ASSERT_TRUE(p);
    shoot(p, "room_picker");
}
