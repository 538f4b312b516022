#include "controls/ImageButton.h"
#include "ControlsFixture.h"
#include "controls/ControlArray.h"
#include "controls/ControlSounds.h"
#include "platform/gui/OleColor.h"

#include <QSignalSpy>

using namespace tbn;
using Sound = SoundService::Sound;

namespace {

class ImageButtonTest : public test::ControlsFixture
{
protected:
    ImageButton* makeButton(const QString& name = QStringLiteral("btn_OK"))
    {
        auto* b = new ImageButton(form);
        b->setObjectName(name);
        b->setGeometry(20, 20, 120, 40);
        b->show();
        return b;
    }
};

bool samePixels(const QPixmap& a, const QPixmap& b)
{
    return !a.isNull() && a.toImage() == b.toImage();
}

TEST_F(ImageButtonTest, ShowsItsPictureAtRestActiveUnderTheMouseAndNormalWhilePressed)
{
    auto* b = makeButton();
    show();
    // A new button has the program's faces.
    ASSERT_FALSE(b->Picture().isNull());
    EXPECT_TRUE(samePixels(b->Picture(), loadPicture("Button/button")));
    EXPECT_TRUE(samePixels(b->PictureActive(), loadPicture("Button/button_active")));
    EXPECT_TRUE(samePixels(b->PictureNormal(), loadPicture("Button/button_normal")));

    b->setPictures("Time/time2");
    EXPECT_EQ(b->state(), ImageButton::Rest);
    EXPECT_TRUE(samePixels(b->shownPicture(), loadPicture("Time/time2")));
    enter(b);
    EXPECT_EQ(b->state(), ImageButton::Hover);
    EXPECT_TRUE(samePixels(b->shownPicture(), loadPicture("Time/time2_active")));
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(b->state(), ImageButton::Pressed);
    EXPECT_TRUE(samePixels(b->shownPicture(), loadPicture("Time/time2_normal")));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(b->state(), ImageButton::Hover);
    leave(b);
    EXPECT_EQ(b->state(), ImageButton::Rest);

    // A picture replaced at run time shows at once; missing state pictures fall back to Picture.
    const QImage before = image(b);
    b->setPicture(loadPicture("Time/time3"));
    EXPECT_NE(image(b), before);
    b->setPictureActive(QPixmap());
    b->setPictureNormal(QPixmap());
    EXPECT_TRUE(samePixels(b->shownPicture(), loadPicture("Time/time3")));
    enter(b);
    EXPECT_TRUE(samePixels(b->shownPicture(), loadPicture("Time/time3")));
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(samePixels(b->shownPicture(), loadPicture("Time/time3")));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(10, 10));
}

TEST_F(ImageButtonTest, CopyingTheThreePicturesOfATemplateCopiesItsLookInEveryState)
{
    auto* templ = makeButton("pic_TimeUser");
    templ->setGeometry(0, 0, 64, 64);
    templ->setPictures("Time/time_user");
    auto* live = makeButton("btn_SelectTime");
    live->setGeometry(100, 0, 64, 64);
    show();
    EXPECT_NE(image(templ), image(live));

    live->setPicture(templ->Picture());
    live->setPictureNormal(templ->PictureNormal());
    live->setPictureActive(templ->PictureActive());

    EXPECT_EQ(image(templ), image(live));
    enter(templ);
    enter(live);
    EXPECT_EQ(live->state(), ImageButton::Hover);
    EXPECT_EQ(image(templ), image(live));
    QTest::mousePress(templ, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mousePress(live, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(live->state(), ImageButton::Pressed);
    EXPECT_EQ(image(templ), image(live));
    QTest::mouseRelease(templ, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(live, Qt::LeftButton, {}, QPoint(5, 5));
}

TEST_F(ImageButtonTest, ThePickListSetUpSharesOneFontObjectAcrossTheThreeStates)
{
    auto* b = makeButton("btn_Select");
    // Three separate fonts to begin with.
    EXPECT_NE(b->CaptionFont1(), b->CaptionFont2());
    b->CaptionFont1()->setSize(14);
    EXPECT_NE(b->CaptionFont2()->Size(), 14);

    b->setCaptionFont3(b->CaptionFont1());
    b->setCaptionFont2(b->CaptionFont1());
    b->setMargins("6;6;6;11");
    b->CaptionFont1()->setSize(18);
    for (int state = 1; state <= 3; ++state) {
        SCOPED_TRACE(state);
        EXPECT_EQ(b->CaptionFont(state), b->CaptionFont1());
        EXPECT_EQ(b->CaptionFont(state)->Size(), 18);
    }
    EXPECT_EQ(b->Margins(), "6;6;6;11");
    EXPECT_EQ(b->captionMargins(), QMargins(6, 6, 6, 11));

    // A loaded element gets fonts of its own, shared the same way.
    auto* e = loadElement(b, 1);
    EXPECT_NE(e->CaptionFont1(), b->CaptionFont1());
    EXPECT_EQ(e->CaptionFont2(), e->CaptionFont1());
    EXPECT_EQ(e->CaptionFont3(), e->CaptionFont1());
    EXPECT_EQ(e->CaptionFont1()->Size(), 18);
    b->CaptionFont1()->setSize(9);
    EXPECT_EQ(e->CaptionFont1()->Size(), 18);
}

TEST_F(ImageButtonTest, MarginsReadBackAsSetAndUnreadableNumbersCountAsZero)
{
    auto* b = makeButton();
    const struct
    {
        const char* text;
        QMargins margins;
    } cases[] = {
        {"6;6;10;8", {6, 6, 10, 8}}, {"6;6;6;12", {6, 6, 6, 12}}, {" 1 ; 2;3 ;4", {1, 2, 3, 4}},
        {"5;x;7", {5, 0, 7, 0}},     {"", {0, 0, 0, 0}},          {"-3;2;2;2", {0, 2, 2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        b->setMargins(c.text);
        EXPECT_EQ(b->Margins(), QString(c.text));
        EXPECT_EQ(b->captionMargins(), c.margins);
    }
}

// The caption is drawn in the font and colour of the state: a caption of full blocks shows the colour
// in the middle of the button.
TEST_F(ImageButtonTest, DrawsTheCaptionInTheColourAndFontOfItsState)
{
    auto* b = makeButton();
    b->setGeometry(0, 0, 160, 80);
    b->setMargins("0;0;0;0");
    b->setCaption(QString(3, QChar(0x2588)));
    b->CaptionFont1()->setSize(36);
    b->CaptionFont2()->setSize(36);
    b->CaptionFont3()->setSize(4); // too small to reach the point looked at
    b->setCaptionColor1(oleRgb(10, 200, 30));
    b->setCaptionColor2(oleRgb(200, 20, 140));
    b->setCaptionColor3(oleRgb(0, 0, 255));
    show();
    const QPoint middle(55, 40); // inside the first block of a large caption
    EXPECT_EQ(QColor(image(b).pixel(middle)), QColor(10, 200, 30));
    enter(b);
    EXPECT_EQ(QColor(image(b).pixel(middle)), QColor(200, 20, 140));
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_NE(QColor(image(b).pixel(middle)), QColor(0, 0, 255));
    b->CaptionFont3()->setSize(36);
    EXPECT_EQ(QColor(image(b).pixel(middle)), QColor(0, 0, 255));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, 5));
}

// A glyph keeps its own size in the middle of the face and takes the caption colour of the state; a copied
// button shows it too.
TEST_F(ImageButtonTest, DrawsTheGlyphInTheMiddleInTheCaptionColourOfItsState)
{
    QPixmap glyph(10, 6);
    glyph.fill(Qt::black);
    auto* b = makeButton();
    b->setGeometry(0, 0, 40, 30);
    b->setGlyph(glyph);
    b->setCaptionColor1(oleRgb(10, 200, 30));
    b->setCaptionColor2(oleRgb(200, 20, 140));
    auto* copy = makeButton("btn_Copy");
    copy->setGeometry(50, 0, 40, 30);
    copy->copyPropertiesFrom(*b);
    show();
    const QImage rest = image(b);
    EXPECT_EQ(QColor(rest.pixel(15, 12)), QColor(10, 200, 30));
    EXPECT_EQ(QColor(rest.pixel(24, 17)), QColor(10, 200, 30));
    EXPECT_NE(QColor(rest.pixel(14, 12)), QColor(10, 200, 30));
    EXPECT_NE(QColor(rest.pixel(25, 17)), QColor(10, 200, 30));
    EXPECT_NE(QColor(rest.pixel(15, 11)), QColor(10, 200, 30));
    EXPECT_NE(QColor(rest.pixel(24, 18)), QColor(10, 200, 30));
    EXPECT_EQ(image(copy), rest);
    enter(b);
    EXPECT_EQ(QColor(image(b).pixel(20, 15)), QColor(200, 20, 140));
}

TEST_F(ImageButtonTest, RaisesOneClickPerClickOfTheUser)
{
    auto* b = makeButton();
    auto* other = makeButton("btn_Cancel");
    other->move(200, 20);
    show();
    QSignalSpy clicks(b, &ImageButton::clicked);

    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    // Pressed on the button, released beside it: no click.
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(b, QPoint(300, 10));
    EXPECT_NE(b->state(), ImageButton::Pressed);
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(300, 10));
    EXPECT_EQ(clicks.count(), 1);
    QTest::mouseClick(b, Qt::RightButton);
    EXPECT_EQ(clicks.count(), 1);
    // Keyboard: Space while the button has the focus; Enter goes on to the form.
    int formKeys = 0;
    struct KeyCounter : QObject
    {
        int& count;
        explicit KeyCounter(int& c) : count(c) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress) ++count;
            return false;
        }
    } counter(formKeys);
    form->installEventFilter(&counter);
    b->setFocus(Qt::TabFocusReason);
    QTest::keyClick(b, Qt::Key_Space);
    QTest::keyClick(b, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(formKeys, 1);
    form->removeEventFilter(&counter);
    // A disabled button does nothing.
    b->setEnabled(false);
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 2);
    // Without a handler for the second event, both clicks of a double click are clicks.
    b->setEnabled(true);
    doubleClick(b);
    EXPECT_EQ(clicks.count(), 4);
}

// The move-to-first button: its click pages up, its second event (a double click) goes to the top.
TEST_F(ImageButtonTest, TheSecondEventIsTheDoubleClickAndReplacesTheSecondClick)
{
    auto* b = makeButton("btn_MoveTop");
    show();
    QStringList keys;
    QObject::connect(b, &ImageButton::clicked, [&] { keys << "PageUp"; });
    QObject::connect(b, &ImageButton::doubleClicked, [&] { keys << "Ctrl+Home"; });
    doubleClick(b);
    EXPECT_EQ(keys, QStringList({"PageUp", "Ctrl+Home"}));
    EXPECT_EQ(sounds.played(), std::vector<Sound>({Sound::Click, Sound::Click}));
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(keys.size(), 3);
}

TEST_F(ImageButtonTest, SoundsFollowTheSettingAndTheSoundNumbers)
{
    globals().Sounds = false;
    auto* quiet = makeButton("btn_Quiet");
    EXPECT_EQ(quiet->ClickSound(), 0);
    EXPECT_EQ(quiet->MouseInSound(), 0);
    globals().Sounds = true;
    auto* b = makeButton();
    EXPECT_EQ(b->ClickSound(), 1);
    EXPECT_EQ(b->MouseInSound(), 2);
    show();

    enter(quiet);
    QTest::mouseClick(quiet, Qt::LeftButton);
    EXPECT_TRUE(sounds.played().empty());

    enter(b);
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(sounds.played(), std::vector<Sound>({Sound::MouseOver, Sound::Click}));

    const struct
    {
        int click, mouseIn;
        std::vector<Sound> played;
    } cases[] = {
        {0, 0, {}},
        {1, 0, {Sound::Click}},
        {0, 2, {Sound::MouseOver}},
        {2, 1, {Sound::Click, Sound::MouseOver}}, // the numbers choose the sound
        {7, 9, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.click << " " << c.mouseIn);
        sounds.clear();
        leave(b);
        b->setClickSound(c.click);
        b->setMouseInSound(c.mouseIn);
        enter(b);
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(sounds.played(), c.played);
    }
}

TEST_F(ImageButtonTest, PropertiesAreReachableByName)
{
    auto* b = makeButton();
    EXPECT_TRUE(b->setProperty("Caption", "Übernehmen"));
    EXPECT_TRUE(b->setProperty("Tag", "-1"));
    EXPECT_TRUE(b->setProperty("ToolTipText", "Speichert die Änderungen"));
    EXPECT_EQ(b->Caption(), "Übernehmen");
    EXPECT_EQ(b->Tag(), "-1");
    EXPECT_EQ(b->toolTip(), "Speichert die Änderungen");
    EXPECT_EQ(b->property("Picture").value<QPixmap>().cacheKey(), b->Picture().cacheKey());
}

} // namespace
