// The combo's drop-down button: its look in the combo's colours and its three events.
#include "ComboFixture.h"

#include <QImage>

using namespace tbn;
using tbn::test::ComboFixture;

inline void PrintTo(const QColor& c, std::ostream* os)
{
    *os << "RGB(" << c.red() << ", " << c.green() << ", " << c.blue() << ")";
}

namespace {

class ComboButtonTest : public ComboFixture
{
protected:
    ComboButton* button() const { return combo->btn_DropDown(); }
    QColor pixel(int x, int y) const { return button()->grab().toImage().pixelColor(x, y); }

    const QColor sandDark{201, 183, 144};
    const QColor cream{240, 228, 203};
    const QColor umber{51, 42, 41};
};

TEST_F(ComboButtonTest, DrawsItsArrowOnTheFaceInTheComboColours)
{
    combo->setBackColor(0x00A2CADD);
    show();
    ASSERT_EQ(button()->size(), QSize(21, 19));
    EXPECT_EQ(pixel(0, 0), QColor(221, 202, 162)); // the edge takes the combo's back colour
    EXPECT_EQ(pixel(3, 3), sandDark);              // the face
    EXPECT_EQ(pixel(17, 15), sandDark);
    // The arrow: 7 pixels wide at the top, one at the tip, centred.
    EXPECT_EQ(pixel(7, 8), umber);
    EXPECT_EQ(pixel(13, 8), umber);
    EXPECT_EQ(pixel(6, 8), sandDark);
    EXPECT_EQ(pixel(14, 8), sandDark);
    EXPECT_EQ(pixel(10, 11), umber);
    EXPECT_EQ(pixel(9, 11), sandDark);
    EXPECT_EQ(pixel(10, 12), sandDark);

    // Under the pointer the face lights up.
    enter(button());
    EXPECT_TRUE(button()->hovered());
    EXPECT_EQ(pixel(3, 3), cream);
    EXPECT_EQ(pixel(10, 9), umber);
    leave(button());
    EXPECT_EQ(pixel(3, 3), sandDark);

    // Disabled, the arrow fades into the face.
    combo->setEnabled(false);
    const QColor faded = pixel(10, 9);
    EXPECT_NE(faded, umber);
    EXPECT_NE(faded, sandDark);
}

TEST_F(ComboButtonTest, ReportsClickEnterAndLeaveAndTakesNoFocus)
{
    show();
    std::vector<char> events;
    QObject::connect(button(), &ComboButton::Click, [&] { events.push_back('c'); });
    QObject::connect(button(), &ComboButton::MouseEnter, [&] { events.push_back('e'); });
    QObject::connect(button(), &ComboButton::MouseLeave, [&] { events.push_back('l'); });
    EXPECT_EQ(button()->focusPolicy(), Qt::NoFocus);

    other->setFocus();
    enter(button());
    QTest::mousePress(button(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(button()->pressed());
    QTest::mouseRelease(button(), Qt::LeftButton, {}, QPoint(5, 5));
    leave(button());
    // The press leaves the focus to the combo's text box, as for a click on the combo.
    EXPECT_EQ(form->focusWidget(), box());
    EXPECT_EQ(std::count(events.begin(), events.end(), 'c'), 1);
    EXPECT_EQ(events.front(), 'e');
    EXPECT_EQ(events.back(), 'l');

    // A press that is released outside the button is no click; neither is a click while disabled.
    events.clear();
    QTest::mousePress(button(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(button(), QPoint(40, 5));
    QTest::mouseRelease(button(), Qt::LeftButton, {}, QPoint(40, 5));
    button()->setEnabled(false);
    QTest::mouseClick(button(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(std::count(events.begin(), events.end(), 'c'), 0);
}

TEST_F(ComboButtonTest, ShowsACaptionWhenOneIsSet)
{
    auto* browse = new ComboButton(form);
    browse->setObjectName("btn_Browse");
    browse->setGeometry(250, 20, 30, 21);
    browse->setCaption("...");
    show();
    const QImage image = browse->grab().toImage();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).lightness() < 120) ++ink;
    EXPECT_GT(ink, 0);
    EXPECT_EQ(image.pixelColor(2, 2), sandDark);
}

} // namespace
