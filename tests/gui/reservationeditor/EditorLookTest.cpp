// The reservation editor as the user sees it with the German texts: every caption and summary whole,
// nothing outside the window, the program's colours. With TBN_SHOTS_DIR set, the pictures are written
// there as PNG files to be looked at.
#include "EditorFixture.h"
#include "LookChecks.h"

#include "controls/ComboButton.h"
#include "platform/gui/OleColor.h"

#include <QDir>

using namespace tbn;

namespace {

class EditorLook : public test::EditorFixture
{
protected:
    void shoot(const QString& name)
    {
        QApplication::processEvents();
        for (QLabel* l : editor->findChildren<QLabel*>()) {
            if (!l->isVisible() || l->text().isEmpty()) continue;
            SCOPED_TRACE(l->objectName().toStdString() + " " + l->text().toStdString());
            test::expectTextFits(l);
            EXPECT_TRUE(editor->rect().contains(l->geometry()));
        }
        for (ImageButton* b : editor->findChildren<ImageButton*>()) {
            if (!b->isVisible()) continue;
            SCOPED_TRACE(b->objectName().toStdString() + " " + b->Caption().toStdString());
            test::expectCaptionFits(b);
            EXPECT_TRUE(editor->rect().contains(b->geometry()));
        }
        for (ImageCheck* c : editor->findChildren<ImageCheck*>()) {
            if (!c->isVisible()) continue;
            SCOPED_TRACE(c->Caption().toStdString());
            EXPECT_LE(c->sizeHint().width(), c->width());
        }
        for (QWidget* field : editor->findChildren<QWidget*>()) {
            if (!field->isVisible() || field->parentWidget() != editor) continue;
            EXPECT_TRUE(editor->rect().contains(field->geometry())) << field->objectName().toStdString();
        }
        const QImage shot = editor->grab().toImage();
        // Umber body, the dark sand border, a light title strip.
        EXPECT_EQ(QColor(shot.pixel(8, editor->height() - 8)), oleToQColor(palette::Umber));
        EXPECT_EQ(QColor(shot.pixel(0, editor->height() / 2)), oleToQColor(palette::SandDark));
        EXPECT_GT(QColor(shot.pixel(editor->width() - 8, 20)).lightness(), 180);
        test::saveShot(shot, name + ".png");
    }
};

} // namespace

TEST_F(EditorLook, AStoredSeriesWithItsCustomer)
{
    execute("INSERT INTO tbl_Reservations (ReservationID, ClientFX, BeginDate, EndDate, Persons, State, RepParentID, "
            "Recurrency, Repetitions, RepModified, Active) VALUES (20, 7, '2027-01-04 19:00:00', "
            "'2027-01-04 21:30:00', 12, 2, 0, 4, 3, 0, -1)");
    for (int object : {1, 2, 3})
        execute(QString("INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (20, %1)").arg(object));
    ASSERT_TRUE(open(false, true, QString(), 20));
    shoot("reservation_editor");
}

TEST_F(EditorLook, AStoredReservationWithoutAnEnd)
{
    // Opened with the default duration of the settings: the duration combo and the summary show it.
    execute("INSERT INTO tbl_Reservations (ReservationID, ClientFX, BeginDate, EndDate, Persons, State, RepParentID, "
            "Recurrency, Repetitions, Active) VALUES (31, 7, '2027-01-05 19:30:00', NULL, 4, 1, 0, 1, 0, -1)");
    execute("INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (31, 3)");
    ASSERT_TRUE(open(false, true, QString(), 31));
    shoot("reservation_editor_without_end");
}

TEST_F(EditorLook, ANewBookingWithTheSearchListOpen)
{
    ASSERT_TRUE(openNew());
    click(w("btn_Search"));
    shoot("reservation_editor_search");
}

TEST_F(EditorLook, AStoredReservationWithoutADay)
{
    execute("INSERT INTO tbl_Reservations (ReservationID, ClientFX, BeginDate, EndDate, Persons, State, RepParentID, "
            "Recurrency, Repetitions, Active) VALUES (30, 7, NULL, NULL, 4, 1, 0, 1, 0, -1)");
    execute("INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (30, 3)");
    ASSERT_TRUE(open(false, true, QString(), 30));
    shoot("reservation_editor_without_day");
}

// The repeat box shows each of its intervals whole, left of its drop-down arrow.
TEST_F(EditorLook, TheRepeatBoxShowsEveryIntervalLeftOfItsArrow)
{
    ASSERT_TRUE(openNew());
    auto* combo = w<DbCombo>("drp_Interval");
    QLineEdit* text = combo->tbx_Text();
    const QStringList intervals = rows("SELECT IntervalID, IntervalText FROM tbl_Intervals");
    ASSERT_FALSE(intervals.isEmpty());
    for (const QString& row : intervals) {
        const QStringList values = row.split('|');
        SCOPED_TRACE(values[1].toStdString());
        combo->setID(Variant(values[0].toInt()));
        ASSERT_EQ(text->text(), values[1]);
        text->end(false);
        // The caret after the last letter: its rectangle is centred on the caret's place.
        const QRect caret = text->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int textEnd = text->mapTo(combo, caret.center()).x();
        EXPECT_LE(textEnd, combo->btn_DropDown()->x());
    }
    combo->setID(Variant(1));
    shoot("reservation_editor_no_repeat");
}
