// The view as the user sees it, with the texts of the German language file: captions fit, the tiles in
// the program's colours. With TBN_SHOTS_DIR set, the pictures are written there as PNG files to be
// looked at.
#include "AvailabilityFixture.h"
#include "LookChecks.h"

#include <QDir>

using namespace tbn;

namespace {

class AvailabilityLook : public test::AvailabilityFixture
{
protected:
    void SetUp() override
    {
        AvailabilityFixture::SetUp();
        const char* names[] = {"Tisch 1", "Tisch 2",    "Fensterplatz", "Wintergarten-Nische",
                               "Tisch 5", "Stammtisch", "Bar"};
        const int persons[] = {2, 4, 6, 8, 4, 12, 1};
        const int types[] = {1, 1, 3, 2, 1, 3, 1};
        for (int i = 0; i < 7; ++i)
            addTable(i + 1, QString::fromUtf8(names[i]), persons[i], 1, types[i]);
        book(1, {3, 4}, 13, 16);
        book(2, {6}, 15, 18);
    }

    void shoot(const QString& name)
    {
        for (QLabel* label : view->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty()) continue;
            SCOPED_TRACE(label->objectName().toStdString() + " " + label->text().toStdString());
            const QRect needed = label->fontMetrics().boundingRect(
                label->contentsRect(), int(label->alignment()) | Qt::TextWordWrap, label->text());
            EXPECT_TRUE(label->contentsRect().contains(needed));
        }
        for (ImageButton* b : view->findChildren<ImageButton*>()) {
            if (!b->isVisible() || b->Caption().isEmpty()) continue;
            SCOPED_TRACE(b->objectName().toStdString() + " " + b->Caption().toStdString());
            const QFontMetrics fm(b->CaptionFont1()->font());
            const QRect inside = b->contentsRect().marginsRemoved(b->captionMargins());
            EXPECT_TRUE(inside.contains(fm.boundingRect(inside, Qt::AlignCenter | Qt::TextWordWrap, b->Caption())));
            EXPECT_TRUE(view->rect().contains(b->mapTo(view.get(), b->rect().bottomRight())));
        }
        const QImage shot = view->grab().toImage();
        test::saveShot(shot, name + ".png");
    }
    // The colour of the tile's box beside its button.
    QColor tileColor(int table) const
    {
        const QImage shot = view->grab().toImage();
        const PictureBox* box = view->pic_Object(slotOf(table));
        return QColor(shot.pixel(box->mapTo(view.get(), QPoint(5, 5))));
    }
};

TEST_F(AvailabilityLook, FreeAndSelectedTiles)
{
    makeView();
    clickTile(2);
    clickTile(7);
    shoot("availability_free");
    EXPECT_EQ(shownNames().size(), 4);
    EXPECT_EQ(tileColor(1), QColor(221, 202, 162));
    EXPECT_EQ(tileColor(2), QColor(170, 92, 46));
    // The black line between two tiles.
    const QImage shot = view->grab().toImage();
    const PictureBox* first = view->pic_Object(slotOf(1));
    EXPECT_EQ(QColor(shot.pixel(first->mapTo(view.get(), QPoint(176, 60)))), QColor(Qt::black));
}

TEST_F(AvailabilityLook, BookedTiles)
{
    makeView();
    click(control("btn_ShowNOK"));
    clickTile(4);
    shoot("availability_booked");
    EXPECT_EQ(shownNames(), QStringList({"Fensterplatz", "Wintergarten-Nische", "Stammtisch"}));
    EXPECT_EQ(tileColor(3), QColor(221, 202, 162));
    EXPECT_EQ(tileColor(4), QColor(170, 92, 46));
}

TEST_F(AvailabilityLook, NothingFree)
{
    execute("DELETE FROM tbl_VenueObjects WHERE VenueObjectID NOT IN (3, 4, 6)");
    makeView();
    shoot("availability_none");
    EXPECT_TRUE(control<PictureBox>("pic_AvailState")->isVisible());
}

} // namespace
