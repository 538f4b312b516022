/*
 * Tests an image check box control. A click or Space flips Value and emits valueChanged before
 * clicked. A value set by code emits only valueChanged. The shown picture follows the state, the
 * sound numbers follow the global setting at creation, and a loaded element copies its template's
 * properties. Each test builds its checks on the fixture's form through makeCheck and shows the
 * form before driving input.
 */
#include "controls/ImageCheck.h"
#include "ControlsFixture.h"
#include "controls/ControlArray.h"

#include <QSignalSpy>

using namespace tbn;
using Sound = SoundService::Sound;

namespace {

class ImageCheckTest : public test::ControlsFixture
{
protected:
    // Places every check at the same 200 by 27 rectangle on the fixture form. A test that needs
    // two checks moves one away so that mouse entry reaches only one.
    ImageCheck* makeCheck(const QString& name = QStringLiteral("chk_Active"))
    {
        auto* c = new ImageCheck(form);
        c->setObjectName(name);
        c->setGeometry(20, 20, 200, 27);
        c->show();
        return c;
    }
};

TEST_F(ImageCheckTest, AClickSwitchesTheValueBeforeTheClickIsRaised)
{
    auto* c = makeCheck("btn_Closed");
    show();
    QStringList seen;
    QObject::connect(c, &ImageCheck::valueChanged,
                     [&](int value, int previous) { seen << QString("changed %1 from %2").arg(value).arg(previous); });
    QObject::connect(c, &ImageCheck::clicked, [&] { seen << QString("click reads %1").arg(c->Value()); });

    // The first click lands at the centre and flips 0 to 1. The second lands at x 150 of the
    // 200-wide control and flips it back, so the caption counts as part of the click area.
    QTest::mouseClick(c, Qt::LeftButton);
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(150, 10)); // on the caption
    EXPECT_EQ(seen, QStringList({"changed 1 from 0", "click reads 1", "changed 0 from 1", "click reads 0"}));

    // Space while it has the focus is a click too; a press released beside it is none.
    seen.clear();
    c->setFocus(Qt::TabFocusReason);
    QTest::keyClick(c, Qt::Key_Space);
    QTest::mousePress(c, Qt::LeftButton, {}, QPoint(5, 5));
    // The release is 60 pixels down, below the 27-high control, so no click and no change is
    // expected.
    QTest::mouseRelease(c, Qt::LeftButton, {}, QPoint(5, 60));
    EXPECT_EQ(seen, QStringList({"changed 1 from 0", "click reads 1"}));
    // While disabled, a click leaves Value at the 1 set by the Space press.
    c->setEnabled(false);
    QTest::mouseClick(c, Qt::LeftButton);
    EXPECT_EQ(c->Value(), 1);
}

TEST_F(ImageCheckTest, ValueSetByCodeRaisesTheChangeEventOnly)
{
    auto* c = makeCheck("lbl_Yearly");
    QSignalSpy changes(c, &ImageCheck::valueChanged);
    QSignalSpy clicks(c, &ImageCheck::clicked);
    c->setValue(1);
    c->setValue(1); // unchanged: no event
    // setProperty by name returns true only for a declared property, so this also proves that
    // Value is reachable by name. It is the second change, from 1 to 0.
    EXPECT_TRUE(c->setProperty("Value", 0));
    c->setValue(-1); // any value but 0 checks
    EXPECT_EQ(c->Value(), 1);
    // Three changes are counted: 0 to 1, 1 to 0, and 0 to 1 from the -1. The repeated 1 is not
    // counted.
    EXPECT_EQ(changes.count(), 3);
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(ImageCheckTest, ShowsThePictureOfItsState)
{
    auto* c = makeCheck("lbl_Prefs");
    const QPixmap checked = loadPicture("Check/checked");
    const QPixmap unchecked = loadPicture("Check/unchecked");
    ASSERT_FALSE(checked.isNull());
    EXPECT_EQ(c->PictureStateChecked().toImage(), checked.toImage());
    EXPECT_EQ(c->PictureStateUnchecked().toImage(), unchecked.toImage());
    // A fresh check starts at 0 and so shows the unchecked picture.
    EXPECT_EQ(c->shownPicture().toImage(), unchecked.toImage());
    c->setValue(1);
    EXPECT_EQ(c->shownPicture().toImage(), checked.toImage());

    // Pictures given later show at once, on the left of the caption.
    c->setCaption("Fensterplatz ");
    c->setPictureStateChecked(loadPicture("Check/checked_list"));
    show();
    const QImage shot = image(c);
    const QImage list = loadPicture("Check/checked_list").toImage().convertToFormat(QImage::Format_RGB32);
    // The picture is centred vertically. For the 27-high control and the 16-high list picture, top
    // is (27 - 16) / 2 = 5.
    const int top = (c->height() - list.height()) / 2;
    EXPECT_EQ(QColor(shot.pixel(2 + 8, top + 3)), QColor(list.pixel(8, 3))); // 2 pixels of room for the focus ring
}

TEST_F(ImageCheckTest, SoundsFollowTheSetting)
{
    // The sound numbers are fixed when the check is made, so quiet keeps 0 for both after Sounds
    // is switched back on.
    globals().Sounds = false;
    auto* quiet = makeCheck("lbl_Quiet");
    EXPECT_EQ(quiet->ClickSound(), 0);
    EXPECT_EQ(quiet->MouseInSound(), 0);
    globals().Sounds = true;
    auto* loud = makeCheck();
    loud->move(20, 100);
    EXPECT_EQ(loud->ClickSound(), 1);
    EXPECT_EQ(loud->MouseInSound(), 2);
    show();
    enter(quiet);
    QTest::mouseClick(quiet, Qt::LeftButton);
    // Entering and clicking quiet plays nothing, because its sounds are 0.
    EXPECT_TRUE(sounds.played().empty());
    enter(loud);
    QTest::mouseClick(loud, Qt::LeftButton);
    // Only loud plays: MouseOver on entry, then Click.
    EXPECT_EQ(sounds.played(), std::vector<Sound>({Sound::MouseOver, Sound::Click}));
}

TEST_F(ImageCheckTest, ALoadedElementStartsWithTheTemplatesProperties)
{
    auto* zero = makeCheck("lbl_Prefs");
    zero->setCaption("Fensterplatz");
    zero->setValue(1);
    zero->setForeColor(0x123456);
    zero->setClickSound(0);
    // The new element takes the template's caption, value, colour and click sound of 0. It keeps
    // the MouseInSound of 2 and gets control index 1.
    auto* one = loadElement(zero, 1);
    EXPECT_EQ(one->Caption(), "Fensterplatz");
    EXPECT_EQ(one->Value(), 1);
    EXPECT_EQ(one->ForeColor(), 0x123456u);
    EXPECT_EQ(one->ClickSound(), 0);
    EXPECT_EQ(one->MouseInSound(), 2);
    EXPECT_EQ(controlIndex(one), 1);
}

} // namespace
