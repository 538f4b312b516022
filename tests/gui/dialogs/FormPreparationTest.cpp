/*
 * Checks PrepareForm and the form helpers around it against a small form built the way the
 * program's screens are built. TestForm owns a form whose children are made with that form as
 * their parent, so its raw pointers stay valid as long as the TestForm lives. Language lines are
 * passed in through useLanguageLines as form.control.property=value entries. PrepareFormTest adds
 * the owner of the balloon tool tip, which createBalloon has to make before PrepareForm if tips
 * are to go to the balloon. The later tests cover window opacity, the top-most flag, the select
 * button font, the picture store and the shared form registry.
 */
#include "dialogs/FormPreparation.h"
#include "DialogsFixture.h"
#include "controls/BalloonToolTip.h"
#include "controls/ControlArray.h"
#include "controls/ImageCheck.h"
#include "controls/PictureBox.h"
#include "controls/Shadow.h"
#include "controls/TextBox.h"

#include <QLabel>

#include <memory>

using namespace tbn;
using test::FakeMessages;

namespace {

// A form as the screens build them: a title label, the shadow, an image button, an image check box and
// a text box, each with a tool tip.
struct TestForm
{
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    // Stays null when the form is built without title and shadow, and the same holds for shadow.
    QLabel* title = nullptr;
    Shadow* shadow = nullptr;
    ImageButton* save;
    ImageCheck* active;
    TextBox* name;

    // Passing false gives a form with neither title label nor shadow, which is the case the test
    // at 623 prepares.
    explicit TestForm(bool withShadowAndTitle = true)
    {
        form->setObjectName("frm_Test");
        // This design-time caption is replaced by one made from the title label. It stays only
        // when there is no title, as 633 checks.
        form->setWindowTitle("design");
        if (withShadowAndTitle) {
            // The mixed-case design text is what the window caption is made from: "reservation
            // BEARBEITEN" becomes "Reservation Bearbeiten", each word with a capital first letter
            // and the rest in lower case.
            title = new QLabel("reservation BEARBEITEN", form.get());
            title->setObjectName("lbl_Title");
            shadow = new Shadow(form.get());
        }
        save = new ImageButton(form.get());
        save->setObjectName("btn_Save");
        save->setToolTipText("Design-Tipp");
        active = new ImageCheck(form.get());
        active->setObjectName("chk_Active");
        active->setToolTipText("Aktiv schalten");
        // Both pictures start empty, so a non-empty picture after PrepareForm can only have come
        // from the picture store.
        active->setPictureStateChecked(QPixmap());
        active->setPictureStateUnchecked(QPixmap());
        name = new TextBox(form.get());
        name->setObjectName("tbx_Name");
    }
};

// The "/n" in the tool tip text comes out of the balloon as " - " (see 594). The frm_Other line
// belongs to another form and must leave frm_Test untouched.
const QStringList kLines = {
    "frm_Test.lbl_Title.Caption=Übersetzter Titel",
    "frm_Test.btn_Save.Caption=Speichern",
    "frm_Test.btn_Save.ToolTipText=Speichert/ndie Eingaben",
    "frm_Test.tbx_Name.Text=Müller",
    "frm_Other.btn_Save.Caption=Fremd",
};

class PrepareFormTest : public test::DialogsFixture
{
protected:
    void TearDown() override
    {
        // The balloon's owner is destroyed here, before the common teardown, so no balloon owner
        // is carried into the next test.
        balloonOwner.reset();
        DialogsFixture::TearDown();
    }
    // The program's balloon tool tip, made as the main window's load makes it.
    void createBalloon()
    {
        balloonOwner = std::make_unique<QWidget>();
        // An ASSERT inside a helper only returns from the helper, so a caller goes on running even
        // when Create fails.
        ASSERT_TRUE(ToolTipBalloon().Create(balloonOwner.get()));
    }
    std::unique_ptr<QWidget> balloonOwner;
};

} // namespace

TEST_F(PrepareFormTest, TitleShadowTranslationCheckPicturesAndSounds)
{
    useLanguageLines(kLines);
    globals().Sounds = true;
    TestForm t;
    PrepareForm(t.form.get());

    // 250 is the shadow fade time from the default fades the fixture sets.
    EXPECT_EQ(t.shadow->FadeTime(), 250);
    // The window caption is taken from the design-time title, before the translation.
    EXPECT_EQ(t.form->windowTitle(), "Reservation Bearbeiten");
    EXPECT_EQ(t.title->text(), "Übersetzter Titel");
    EXPECT_EQ(t.save->Caption(), "Speichern");
    EXPECT_EQ(t.name->Text(), "Müller");
    // Pixmaps are compared through ARGB32 images.
    EXPECT_EQ(image(t.active->PictureStateChecked()), image(pics().img_Checked()->Picture()));
    EXPECT_EQ(image(t.active->PictureStateUnchecked()), image(pics().img_Unchecked()->Picture()));
    // Two null pictures would compare equal above, so this rules that case out.
    EXPECT_FALSE(t.active->PictureStateChecked().isNull());
    // With sounds on, buttons and check boxes get sound 1 for a click and sound 2 for the mouse
    // coming in.
    EXPECT_EQ(t.save->ClickSound(), 1);
    EXPECT_EQ(t.save->MouseInSound(), 2);
    EXPECT_EQ(t.active->ClickSound(), 1);
    EXPECT_EQ(t.active->MouseInSound(), 2);
}

TEST_F(PrepareFormTest, WithSoundsOffButtonsAndCheckBoxesAreSilent)
{
    globals().Sounds = true;
    TestForm t; // made while the setting was on
    // The setting is read when PrepareForm runs, not when the controls are made, so turning it off
    // here has to take effect.
    globals().Sounds = false;
    PrepareForm(t.form.get());
    for (QWidget* w : {static_cast<QWidget*>(t.save), static_cast<QWidget*>(t.active)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        // Both control types are read through the same Qt property names, so one loop serves both
        // of them.
        EXPECT_EQ(w->property("ClickSound").toInt(), 0);
        EXPECT_EQ(w->property("MouseInSound").toInt(), 0);
    }

    // A silent button plays nothing when clicked.
    test::FakeSounds sounds;
    t.form->show();
    test::click(t.save);
    EXPECT_TRUE(sounds.played().empty());
}

TEST_F(PrepareFormTest, WithToolTipsOnTheTextsGoToTheBalloon)
{
    createBalloon();
    useLanguageLines(kLines);
    globals().ToolTips = true;
    TestForm t;
    PrepareForm(t.form.get());
    BalloonToolTip& balloon = ToolTipBalloon();
    ASSERT_TRUE(balloon.HasToolTip(t.save));
    // The "/n" of the language line is shown as " - " in the balloon text.
    EXPECT_EQ(balloon.ToolText(t.save), "Speichert - die Eingaben");
    EXPECT_EQ(balloon.ToolText(t.active), "Aktiv schalten");
    EXPECT_FALSE(balloon.HasToolTip(t.name)) << "a control without tool tip gets no tool";
    // Only the balloon shows the text.
    EXPECT_EQ(t.save->toolTip(), "");
}

TEST_F(PrepareFormTest, WithToolTipsOffNoControlKeepsATip)
{
    createBalloon();
    useLanguageLines(kLines);
    globals().ToolTips = false;
    TestForm t;
    PrepareForm(t.form.get());
    // findChildren returns every descendant, so controls nested inside others are checked as well.
    for (QWidget* w : t.form->findChildren<QWidget*>()) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_EQ(w->toolTip(), "");
        EXPECT_FALSE(ToolTipBalloon().HasToolTip(w));
    }
}

TEST_F(PrepareFormTest, WithToolTipsOnButNoBalloonYetTheControlsKeepTheirPlainTips)
{
    // No balloon is created here, so the design-time text stays as the control's plain Qt tool
    // tip.
    globals().ToolTips = true;
    TestForm t;
    PrepareForm(t.form.get());
    EXPECT_EQ(t.save->toolTip(), "Design-Tipp");
}

TEST_F(PrepareFormTest, AFormWithoutShadowAndTitleIsStillPrepared)
{
    createBalloon();
    QStringList lines = kLines;
    // Without this, the title line would name a control the form does not have and would be
    // reported, as the test at 640 shows.
    lines.removeFirst(); // the form has no title label
    useLanguageLines(lines);
    globals().ToolTips = true;
    globals().Sounds = false;
    TestForm t(false);
    PrepareForm(t.form.get());
    EXPECT_EQ(t.form->windowTitle(), "design");
    EXPECT_EQ(t.save->Caption(), "Speichern");
    EXPECT_TRUE(ToolTipBalloon().HasToolTip(t.save));
    EXPECT_EQ(t.save->ClickSound(), 0);
    EXPECT_FALSE(t.active->PictureStateChecked().isNull());
}

TEST_F(PrepareFormTest, ALineForAMissingControlIsReportedAndTheRestStillApplied)
{
    useLanguageLines({"frm_Test.btn_Gone.Caption=Weg", "frm_Test.btn_Save.Caption=Speichern"});
    // The fixture fails the test on any unexpected message, so this allows exactly one information
    // message, the report of the missing control.
    messages.expect(FakeMessages::Info);
    TestForm t;
    PrepareForm(t.form.get());
    EXPECT_EQ(t.save->Caption(), "Speichern");
}

TEST_F(PrepareFormTest, SetFormAlphaSetsTheWholeWindowsOpacity)
{
    QWidget form;
    auto* child = new QWidget(&form);
    const struct
    {
        int alpha;
        double opacity;
    } cases[] = {{245, 245 / 255.0}, {255, 1.0}, {0, 0.0}, {300, 1.0}, {-4, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alpha);
        SetFormAlpha(child, c.alpha); // a control's window is its form
        EXPECT_NEAR(form.windowOpacity(), c.opacity, 0.005);
    }
    SetFormFade(&form, 128);
    EXPECT_NEAR(form.windowOpacity(), 128 / 255.0, 0.005);
}

TEST_F(PrepareFormTest, TopMostKeepsPositionSizeAndVisibility)
{
    QWidget form;
    form.setGeometry(120, 90, 300, 200);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QRect before = form.geometry();
    // Changing window flags on a shown Qt widget hides it, so the checks below make sure
    // visibility and geometry come back unchanged.
    SetTopMost(&form);
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.geometry(), before);
    SetNotTopMost(&form);
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.geometry(), before);
}

TEST_F(PrepareFormTest, SelectButtonsShareOneFontOfFourteenPoints)
{
    QWidget form;
    auto* b = new ImageButton(&form);
    SetupSelectButton(b);
    EXPECT_EQ(b->CaptionFont1()->Size(), 14);
    // Pointer equality means the three states share one font object, not three copies.
    EXPECT_EQ(b->CaptionFont2(), b->CaptionFont1());
    EXPECT_EQ(b->CaptionFont3(), b->CaptionFont1());
    EXPECT_EQ(b->Margins(), "6;6;6;11");
    b->CaptionFont1()->setSize(16);
    // A size set through the first font shows up in the third state, which again proves it is a
    // single object.
    EXPECT_EQ(b->CaptionFont(3)->font().pointSizeF(), 16);
}

TEST_F(PrepareFormTest, ThePictureStoreHoldsEveryPicture)
{
    PictureStore& p = pics();
    EXPECT_EQ(p.objectName(), "pics");
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(p.pic_Time(i));
        EXPECT_EQ(p.pic_Time(i)->objectName(), "pic_Time");
        // Each picture box keeps its own index in the control array, as the checks below require.
        EXPECT_EQ(controlIndex(p.pic_Time(i)), i);
        EXPECT_EQ(image(p.pic_Time(i)->Picture()), image(loadPicture(QString("Time/time%1").arg(i))));
        EXPECT_EQ(image(p.pic_Time(i)->PictureActive()), image(loadPicture(QString("Time/time%1_active").arg(i))));
        EXPECT_EQ(image(p.pic_Time(i)->PictureNormal()), image(loadPicture(QString("Time/time%1_normal").arg(i))));
    }
    // Indices outside 0..3 give null rather than a box.
    EXPECT_FALSE(p.pic_Time(4));
    EXPECT_FALSE(p.pic_Time(-1));
    EXPECT_EQ(image(p.pic_TimeUser()->Picture()), image(loadPicture("Time/time_user")));
    for (int type = 1; type <= 3; ++type) {
        SCOPED_TRACE(type);
        const QString n = QString::number(type);
        EXPECT_EQ(image(p.pic_ObjectOK(type)->Picture()), image(loadPicture("Object/ok" + n)));
        EXPECT_EQ(image(p.pic_ObjectSel(type)->PictureActive()), image(loadPicture("Object/sel" + n + "_active")));
        EXPECT_EQ(image(p.pic_ObjectNOK(type)->Picture()), image(loadPicture("Object/nok" + n)));
        EXPECT_EQ(image(p.pic_ObjectNOKSel(type)->PictureNormal()),
                  image(loadPicture("Object/noksel" + n + "_normal")));
        EXPECT_EQ(controlIndex(p.pic_ObjectOK(type)), type);
    }
    // Object types run from 1 to 3, so 0 and 4 give null.
    EXPECT_FALSE(p.pic_ObjectOK(0));
    EXPECT_FALSE(p.pic_ObjectNOK(4));
    const struct
    {
        PictureBox* box;
        const char* picture;
    } images[] = {{p.img_Checked(), "Check/checked"},
                  {p.img_Unchecked(), "Check/unchecked"},
                  {p.img_CheckedList(), "Check/checked_list"},
                  {p.img_UncheckedList(), "Check/unchecked_list"},
                  {p.pic_TimeBarOpen(), "TimeBar/open"}};
    for (const auto& i : images) {
        SCOPED_TRACE(i.picture);
        EXPECT_FALSE(i.box->Picture().isNull());
        EXPECT_EQ(image(i.box->Picture()), image(loadPicture(i.picture)));
    }
}

TEST_F(PrepareFormTest, TimeButtonPicturesGoToBothViewsWhenTheyAreLoaded)
{
    // No form named frm_Availability or frm_Reservations is registered yet.
    SetTimeButtonPictures(1); // no view loaded: nothing happens

    QWidget availability, reservations;
    ImageButton* buttons[2];
    QWidget* views[2] = {&availability, &reservations};
    const char* names[2] = {"frm_Availability", "frm_Reservations"};
    for (int i = 0; i < 2; ++i) {
        views[i]->setObjectName(names[i]);
        buttons[i] = new ImageButton(views[i]);
        buttons[i]->setObjectName("btn_SelectTime");
        RegisterForm(views[i]);
    }
    for (int mode : {-1, 0, 3}) {
        SCOPED_TRACE(mode);
        SetTimeButtonPictures(mode);
        // Mode -1 takes the user's time picture, and modes 0 to 3 take the matching pictures from
        // the store.
        const ImageButton* source = mode == -1 ? pics().pic_TimeUser() : pics().pic_Time(mode);
        for (ImageButton* b : buttons) {
            EXPECT_EQ(image(b->Picture()), image(source->Picture()));
            EXPECT_EQ(image(b->PictureNormal()), image(source->PictureNormal()));
            EXPECT_EQ(image(b->PictureActive()), image(source->PictureActive()));
        }
    }
    // A time mode without pictures leaves the buttons as they are.
    SetTimeButtonPictures(9);
    // The buttons still hold the pictures of mode 3, the last mode set in the loop.
    EXPECT_EQ(image(buttons[0]->Picture()), image(pics().pic_Time(3)->Picture()));
}

TEST_F(PrepareFormTest, HideDateSelectorMakesThePickerFirstAndHidesIt)
{
    // Neither a loaded picker nor a factory exists at this point.
    HideDateSelector(); // no picker and no way to make one: nothing happens

    int made = 0;
    SetFormFactory("frm_DateSelector", [&made] {
        ++made;
        auto* picker = new QWidget;
        picker->setObjectName("frm_DateSelector");
        return picker;
    });
    HideDateSelector();
    ASSERT_EQ(made, 1);
    // The form is found by its name in upper case, so the lookup does not depend on case.
    QWidget* picker = LoadedForm("FRM_DATESELECTOR");
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->isHidden());

    picker->show();
    HideDateSelector();
    EXPECT_EQ(made, 1) << "one shared instance";
    EXPECT_FALSE(picker->isVisible());
}

TEST_F(PrepareFormTest, AForgottenFormIsMadeAfreshAndLeftToItsOwner)
{
    SetFormFactory("frm_Once", [] { return new QWidget; });
    QWidget* first = SharedForm("frm_Once");
    ASSERT_TRUE(first);
    EXPECT_EQ(SharedForm("frm_Once"), first);

    // After ForgetForm the registry no longer returns this instance, so the next SharedForm call
    // runs the factory again.
    ForgetForm(first);
    first->setObjectName(QString()); // a form on its way out is no longer found by its name either
    QWidget* second = SharedForm("frm_Once");
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);

    QPointer<QWidget> forgotten(first);
    UnloadSharedForms();
    ASSERT_TRUE(forgotten) << "the registry no longer deletes a form it forgot";
    // The registry has given up ownership, so the test has to delete the form itself.
    delete first;
}
