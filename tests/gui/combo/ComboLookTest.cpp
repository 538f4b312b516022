// Renders an open combo with its drop-down over a form, as a user sees it. With TBN_SHOTS_DIR set, the
// picture is written there as a PNG file to be looked at.
#include "ComboFixture.h"

#include <QDir>
#include <QLabel>
#include <QPainter>

using namespace tbn;
using tbn::test::ComboFixture;

namespace {

TEST_F(ComboFixture, LookOfAnOpenComboOverAForm)
{
    form->resize(360, 220);
    QPalette pal = form->palette();
    pal.setColor(QPalette::Window, QColor(51, 42, 41));
    form->setPalette(pal);
    form->setAutoFillBackground(true);

    const auto label = [&](const QString& text, int y) {
        auto* l = new QLabel(text, form);
        l->setGeometry(20, y, 90, 21);
        QPalette lp = l->palette();
        lp.setColor(QPalette::WindowText, QColor(240, 228, 203));
        l->setPalette(lp);
    };
    label("Anrede", 20);
    label("Gruppe", 130);
    combo->setGeometry(110, 20, 180, 21);
    DbCombo* groups = makeCombo("drp_Groups", QRect(110, 130, 180, 21));
    groups->setSQLSelect("SELECT * FROM tbl_Groups");
    groups->setSQLOrder("GroupName");
    groups->setBoundText("GroupName");
    groups->setBoundID("GroupID");
    for (DbCombo* c : {combo, groups}) {
        c->setBackColor(0x00A2CADD);
        c->setForeColor(0x00292A33);
    }
    combo->setDropDownHeight(60);
    combo->setID(Variant(3));
    groups->setID(Variant(7));
    other->hide();
    show();
    openWithF4();

    // The drop-down lies under the box, as wide as the combo.
    const QPoint at = dropDown()->mapToGlobal(QPoint(0, 0)) - form->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(at, QPoint(110, 40));
    EXPECT_EQ(dropDown()->size(), QSize(180, 61));

    QImage shot = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    {
        QPainter p(&shot);
        p.drawPixmap(at, dropDown()->grab());
    }
    // The frame of the drop-down shows light grey around the list.
    EXPECT_EQ(shot.pixelColor(at.x(), at.y() + 30), QColor(192, 192, 192));
    EXPECT_EQ(shot.pixelColor(at.x() + 179, at.y() + 60), QColor(192, 192, 192));

    const QString dir = qEnvironmentVariable("TBN_SHOTS_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        EXPECT_TRUE(shot.scaled(shot.size() * 2).save(dir + "/combo-open.png"));
        // The right end of the box and the top of the drop-down, pixel by pixel.
        const QImage detail = shot.copy(QRect(at.x() + 130, 14, 56, 40));
        EXPECT_TRUE(detail.scaled(detail.size() * 8).save(dir + "/combo-open-detail.png"));
    }
}

} // namespace
