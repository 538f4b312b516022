// How the two editors look: German texts whole, nothing clipped or outside the window, the program's
// colours. With TBN_SHOTS_DIR set, the pictures are written there to be looked at.
#include "LookChecks.h"
#include "VenuesFixture.h"

#include "platform/gui/OleColor.h"

#include <QDir>
#include <QFontMetrics>
#include <QLabel>

using namespace tbn;
using namespace tbn::test;

namespace {

class VenuesLook : public VenuesFixture
{
protected:
    void check(QWidget* form, const QString& name)
    {
        for (QLabel* label : form->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(form) || label->text().isEmpty()) continue;
            SCOPED_TRACE(label->objectName().toStdString() + " " + label->text().toStdString());
            EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width());
        }
        for (ImageButton* b : form->findChildren<ImageButton*>()) {
            if (!b->isVisibleTo(form)) continue;
            SCOPED_TRACE(b->objectName().toStdString() + " " + b->Caption().toStdString());
            test::expectCaptionFits(b);
            EXPECT_TRUE(form->rect().contains(QRect(b->mapTo(form, QPoint(0, 0)), b->size())));
        }
        const QList<ImageButton*> buttons = form->findChildren<ImageButton*>();
        for (ImageButton* a : buttons)
            for (ImageButton* b : buttons)
                if (a < b && a->isVisibleTo(form) && b->isVisibleTo(form))
                    EXPECT_FALSE(QRect(a->mapTo(form, QPoint(0, 0)), a->size())
                                     .intersects(QRect(b->mapTo(form, QPoint(0, 0)), b->size())))
                        << a->objectName().toStdString() << " overlaps " << b->objectName().toStdString();
        for (QWidget* w : form->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(form) || w->objectName() == QLatin1String("MyBorder") ||
                w->objectName().startsWith(QLatin1String("dbl_")))
                continue;
            EXPECT_TRUE(form->rect().contains(QRect(w->mapTo(form, QPoint(0, 0)), w->size())))
                << w->objectName().toStdString();
        }
        const QImage shot = form->grab().toImage();
        EXPECT_EQ(QColor(shot.pixel(8, form->height() - 8)), oleToQColor(palette::Umber));
        EXPECT_EQ(QColor(shot.pixel(0, form->height() / 2)), oleToQColor(palette::SandDark));
        test::saveShot(shot, name + ".png");
    }
};

} // namespace

TEST_F(VenuesLook, OpeningHoursWithClosedDays)
{
    execute(QStringLiteral("UPDATE tbl_OpenHours SET Time3='18:00', Time4='00:00' WHERE OpenHourID=5"));
    execute(QStringLiteral("UPDATE tbl_OpenHours SET Time1='00:00', Time2='02:00' WHERE OpenHourID=6"));
    execute(QStringLiteral("UPDATE tbl_OpenHours SET Time3='', Time4='', DayClosed=-1 WHERE OpenHourID=1"));
    execute(QStringLiteral("INSERT INTO tbl_ClosedDays (DayName, ClosedDate, Yearly) VALUES "
                           "('Heiligabend', '2026-12-24 00:00:00', -1), ('Betriebsferien', '2027-01-04 00:00:00', 0)"));
    auto* form = open<EditorOpenHours>("frm_EditorOpenHours");
    ASSERT_TRUE(form);
    QTest::mouseClick(child(form, "dbl_ClosedDays"), Qt::LeftButton, {}, rowPoint(0));
    check(form, QStringLiteral("frm_EditorOpenHours"));
}

TEST_F(VenuesLook, RoomsAndTables)
{
    execute(QStringLiteral(
        "INSERT INTO tbl_Venues (VenueID, VenueText, Active, Sort, MutDate, MutUser) VALUES "
        "(1, 'Wintergarten', -1, 10, '2026-12-01 00:00:00', 'Anna'), (2, 'Terrasse', 0, 20, NULL, NULL)"));
    execute(QStringLiteral("INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, ObjectText, ObjectTypeFX, Persons, "
                           "Sort) VALUES (1, 1, 'Tisch 1', 1, 4, 10), (2, 1, 'Fenstertisch', 1, 2, 20), "
                           "(3, 1, 'Theke', 3, 8, 30)"));
    auto* form = open<EditorVenues>("frm_EditorVenues");
    ASSERT_TRUE(form);
    QTest::mouseClick(child(form, "dbl_Venues"), Qt::LeftButton, {}, rowPoint(0));
    check(form, QStringLiteral("frm_EditorVenues"));
}
