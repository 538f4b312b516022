// How the two editors look: German texts whole, nothing clipped or outside the window, the program's
// colours. With TBN_SHOTS_DIR set, the pictures are written there to be looked at.
#include "LookChecks.h"
#include "VenuesFixture.h"

#include "masterdata/EditorSettingsBase.h"
#include "platform/gui/OleColor.h"

#include <QDir>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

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

    // The columns of a list as the list draws them: every header caption whole in its column, and the last
    // column reaching the right edge of the part of the list that shows (the picture box around it hides
    // the rest), so no row stops short of it.
    static void expectColumnsFit(DbList* list)
    {
        SCOPED_TRACE(list->objectName().toStdString());
        ListModel& m = list->model();
        const QFontMetrics fm(m.Font());
        int right = 0;
        for (int order = 1; order <= m.Columns.Count(); ++order) {
            const auto c = m.Columns.byOrder(order);
            if (!c || !c->Visible || c->ColumnWidth < 1) continue;
            right += c->ColumnWidth;
            SCOPED_TRACE(c->ColumnText.toStdString());
            // Right-aligned captions get a blank after them; the others start 3 pixels in, after their icon.
            if (c->ColumnAlign == 1)
                EXPECT_LE(fm.horizontalAdvance(c->ColumnText + ' '), c->ColumnWidth - 1);
            else
                EXPECT_LE(fm.horizontalAdvance(c->ColumnText), c->ColumnWidth - 4 - (c->ColumnIcon.isNull() ? 0 : 18));
        }
        const int shown = std::min(list->width(), list->parentWidget()->width() - list->x());
        EXPECT_GE(right, shown);
    }


    void addRoomsAndClosedDays()
    {
        execute(QStringLiteral(
            "INSERT INTO tbl_Venues (VenueID, VenueText, Active, Sort, MutDate, MutUser) VALUES "
            "(1, 'Wintergarten', -1, 10, '2026-12-01 00:00:00', 'Anna'), (2, 'Terrasse', 0, 20, NULL, NULL)"));
        execute(QStringLiteral("INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, ObjectText, ObjectTypeFX, "
                               "Persons, Sort) VALUES (1, 1, 'Tisch 1', 1, 4, 10), (2, 1, 'Fenstertisch', 1, 2, 20), "
                               "(3, 1, 'Theke', 3, 8, 30)"));
        execute(
            QStringLiteral("INSERT INTO tbl_ClosedDays (DayName, ClosedDate, Yearly) VALUES "
                           "('Heiligabend', '2026-12-24 00:00:00', -1), ('Betriebsferien', '2027-01-04 00:00:00', 0)"));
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

TEST_F(VenuesLook, TheListsShowTheirHeadersAndTypesWholeAndFillTheirWidth)
{
    addRoomsAndClosedDays();
    auto* rooms = open<EditorVenues>("frm_EditorVenues");
    ASSERT_TRUE(rooms);
    auto* objects = child<DbList>(rooms, "dbl_Objects");
    QTest::mouseClick(child(rooms, "dbl_Venues"), Qt::LeftButton, {}, rowPoint(0));
    ASSERT_EQ(objects->model().RecordCount(), 3);
    expectColumnsFit(child<DbList>(rooms, "dbl_Venues"));
    expectColumnsFit(objects);
    // Every object type, centred in its cell, fits between the cell's margins (3 pixels left, 4 right).
    const auto type = objects->model().Columns.Item(Variant(QStringLiteral("ObjType")));
    const QFontMetrics fm(objects->model().Font());
    for (const QString& name : rows(QStringLiteral("SELECT ObjectType FROM tbl_ObjectTypes"))) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_LE(fm.horizontalAdvance(name), type->ColumnWidth - 7);
    }
    rooms->unload();
    settle();

    auto* hours = open<EditorOpenHours>("frm_EditorOpenHours");
    ASSERT_TRUE(hours);
    auto* days = child<DbList>(hours, "dbl_ClosedDays");
    expectColumnsFit(days);
    // The yearly column is headed by its word, not by its first letter.
    EXPECT_EQ(days->model().Columns.Item(Variant(QStringLiteral("Yearly")))->ColumnText, QStringLiteral("Jährlich"));
}

// The move buttons beside the lists of the three editors show their arrows large enough to read.
TEST_F(VenuesLook, TheMoveButtonsShowGlyphsLargeEnoughToRead)
{
    RegisterSettingsForms();
    struct Case
    {
        const char* form;
        const char* button;
    };
    const Case cases[] = {
        {"frm_EditorVenues", "btn_MoveTop"},     {"frm_EditorVenues", "btn_MoveUp"},
        {"frm_EditorVenues", "btn_MoveDown"},    {"frm_EditorVenues", "btn_MoveBottom"},
        {"frm_EditorVenues", "obtn_MoveTop"},    {"frm_EditorVenues", "obtn_MoveBottom"},
        {"frm_EditorOpenHours", "btn_MoveTop"},  {"frm_EditorOpenHours", "btn_MoveUp"},
        {"frm_EditorOpenHours", "btn_MoveDown"}, {"frm_EditorOpenHours", "btn_MoveBottom"},
        {"frm_EditorUser", "btn_MoveTop"},       {"frm_EditorUser", "btn_MoveUp"},
        {"frm_EditorUser", "btn_MoveDown"},      {"frm_EditorUser", "btn_MoveBottom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.button);
        QWidget* form = SharedForm(QLatin1String(c.form));
        ASSERT_TRUE(form);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        auto* button = child<ImageButton>(form, c.button);
        ASSERT_TRUE(button);
        const QRect glyph = glyphBounds(button);
        EXPECT_GE(glyph.width(), 14);
        EXPECT_GE(glyph.height(), 12);
    }
}
