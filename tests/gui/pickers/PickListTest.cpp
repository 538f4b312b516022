/*
 * Checks the time and room pickers, both read through PickList's btn_Select column: which buttons
 * they load from tbl_TimeFilters and tbl_Venues, the layout and window size, and what a pick or
 * Escape writes to the static picker state and the global time window. A pick hides the picker,
 * then calls RefreshTimeFilter or SetVenue on the fake view chosen by CalenderMode (1
 * reservations, 2 availability, 3 neither). The form is deleted once settle delivers the deferred
 * deletion, so the next opening builds a new form from the current table rows.
 */
#include "PickersFixture.h"
#include "controls/ControlArray.h"
#include "main/TimeSelect.h"
#include "main/VenueSelect.h"

using namespace tbn;

namespace {

class PickListTest : public test::PickersFixture
{
protected:
    // The picker state is static and outlives each form, so it is reset to values that no pick in
    // these tests produces; a test can then see whether anything changed.
    void SetUp() override
    {
        PickersFixture::SetUp();
        TimeSelect::setTimeMode(7);
        TimeSelect::setCalenderMode(0);
        VenueSelect::setVenueID(0);
        VenueSelect::setVenueText(QString());
        VenueSelect::setCalenderMode(0);
        GlobalState& g = globals();
        g.TimeFilterFrom = 8;
        g.TimeFilterTo = 9;
    }

    // The loaded buttons of the column, top to bottom: "Tag caption (x, y)".
    static QStringList column(PickList* p)
    {
        QStringList out;
        // Element 0 stays hidden with an empty tag, so counting starts at 1 and stops at the first
        // element not loaded.
        for (int i = 1; p->btn_Select(i); ++i) {
            const ImageButton* b = p->btn_Select(i);
            out << QStringLiteral("%1 %2 (%3, %4)").arg(b->Tag(), b->Caption()).arg(b->x()).arg(b->y());
        }
        return out;
    }
};

// Returns null without recording a failure; callers check with ASSERT_TRUE.
TimeSelect* openTime()
{
    auto* picker = qobject_cast<TimeSelect*>(SharedForm(QStringLiteral("frm_TimeSelect")));
    if (picker) picker->show();
    return picker;
}

VenueSelect* openVenue()
{
    auto* picker = qobject_cast<VenueSelect*>(SharedForm(QStringLiteral("frm_VenueSelect")));
    if (picker) picker->show();
    return picker;
}

} // namespace

TEST_F(PickListTest, TheTimePickerListsNowWholeDayAndThePresetsInKeyOrder)
{
    TimeSelect* p = openTime();
    ASSERT_TRUE(p);
    // Tags: -1 is Now, 0 is the whole day, and then each preset's ID. Each button starts 62 pixels
    // below the previous one: a height of 52 plus a gap of 10.
    EXPECT_EQ(column(p), QStringList({"-1 Jetzt (22, 61)", "0 Ganzer Tag (22, 123)", "1 Mittag (22, 185)",
                                      "2 Nachmittag (22, 247)", "3 Abend (22, 309)"}));
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        const ImageButton* b = p->btn_Select(i);
        EXPECT_TRUE(b->isVisible());
        EXPECT_EQ(b->size(), QSize(335, 52));
        EXPECT_EQ(b->Margins(), "6;6;6;11");
        EXPECT_EQ(b->CaptionFont1()->Size(), 14);
        EXPECT_EQ(b->CaptionFont2(), b->CaptionFont1());
        EXPECT_EQ(b->CaptionFont3(), b->CaptionFont1());
    }
    EXPECT_FALSE(p->btn_Select(0)->isVisible());
    EXPECT_EQ(p->btn_Select(0)->Tag(), "");
    // The column ends 10 pixels below the last button; the window adds 6 pixels and the title's height
    // counted in twips (56 / 15, 4 pixels).
    EXPECT_EQ(p->size(), QSize(375, 309 + 52 + 10 + 6 + 4));
    EXPECT_EQ(p->findChild<QWidget*>("MyBorder")->geometry(), p->rect());
    EXPECT_EQ(p->windowTitle(), "Zeitraum Wählen");
    EXPECT_DOUBLE_EQ(p->windowOpacity(), 245 / 255.0);
    // A free element is taken again before a new one is loaded.
    p->btn_Select(2)->setTag(QString());
    EXPECT_EQ(p->SelectButton(), 2);
    p->btn_Select(2)->setTag("0");
    EXPECT_EQ(p->SelectButton(), 6);
}

TEST_F(PickListTest, APickSetsTheTimeWindowUnloadsAndRefreshesTheViewThatOpenedIt)
{
    // Day zero of the date type means 00:00, which makes preset 3 end at 00:00.
    execute("UPDATE tbl_TimeFilters SET TimeTo='1899-12-30 00:00:00' WHERE TimeFilterID=3");
    struct Case
    {
        int button;
        int calenderMode;
        int timeMode;
        double from, to;
    };
    // The fixed clock's 13:45:36 in hours, about 13.76.
    const double now = 13 + 45 / 60.0 + 36 / 3600.0;
    const Case cases[] = {
        {1, 2, -1, now, now},  // now: a window of no length
        {2, 1, 0, 0, 24},      // the whole day
        {3, 2, 1, 11.5, 14.5}, // a preset
        {5, 1, 3, 17.5, 24},   // a preset ending at 00:00 runs to the end of the day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        TimeSelect::setCalenderMode(c.calenderMode);
        // Mode 1 calls the reservations view and mode 2 the availability view; the other view must
        // stay untouched.
        test::FakeView& view = c.calenderMode == 1 ? *reservations : *availability;
        test::FakeView& other = c.calenderMode == 1 ? *availability : *reservations;
        const int before = view.refreshTimeFilter;
        const int otherBefore = other.refreshTimeFilter;
        TimeSelect* p = openTime();
        ASSERT_TRUE(p);
        QPointer<QWidget> guard(p);
        test::click(p->btn_Select(c.button));
        EXPECT_EQ(TimeSelect::TimeMode(), c.timeMode);
        EXPECT_NEAR(globals().TimeFilterFrom, c.from, 1e-6);
        EXPECT_NEAR(globals().TimeFilterTo, c.to, 1e-6);
        EXPECT_EQ(view.refreshTimeFilter, before + 1);
        EXPECT_EQ(other.refreshTimeFilter, otherBefore);
        // The window is already written when the view is called.
        EXPECT_NEAR(view.windowAtCall.second, c.to, 1e-6);
        // The picker is hidden before the view is called.
        EXPECT_FALSE(view.pickerShownAtCall);
        settle();
        // QPointer goes null once the deferred deletion has destroyed the form.
        EXPECT_FALSE(guard);
    }
}

TEST_F(PickListTest, APresetDeletedMeanwhileGivesTheWholeDayAndOtherModesCallNoView)
{
    TimeSelect::setCalenderMode(3);
    TimeSelect* p = openTime();
    ASSERT_TRUE(p);
    // The preset is deleted while its button (tag 2) is still loaded, and the pick falls back to
    // the whole day.
    execute("DELETE FROM tbl_TimeFilters WHERE TimeFilterID=2");
    test::click(p->btn_Select(4));
    EXPECT_EQ(TimeSelect::TimeMode(), 2);
    EXPECT_EQ(globals().TimeFilterFrom, 0);
    EXPECT_EQ(globals().TimeFilterTo, 24);
    // Calendar mode 3 calls neither view.
    EXPECT_EQ(availability->refreshTimeFilter + reservations->refreshTimeFilter, 0);
    settle();
    EXPECT_FALSE(LoadedForm("frm_TimeSelect"));
}

TEST_F(PickListTest, EscapeUnloadsTheTimePickerAndChangesNothing)
{
    TimeSelect::setCalenderMode(1);
    TimeSelect* p = openTime();
    ASSERT_TRUE(p);
    QPointer<QWidget> guard(p);
    p->btn_Select(3)->setFocus();
    test::pressKey(p, Qt::Key_Escape);
    EXPECT_FALSE(p->isVisible());
    settle();
    EXPECT_FALSE(guard);
    EXPECT_EQ(TimeSelect::TimeMode(), 7);
    // Escape leaves the state that SetUp set untouched.
    EXPECT_EQ(globals().TimeFilterFrom, 8);
    EXPECT_EQ(globals().TimeFilterTo, 9);
    EXPECT_EQ(availability->refreshTimeFilter + reservations->refreshTimeFilter, 0);

    // Each opening is a new form that shows the presets as they stand: without presets, no button at all,
    // and Esc still closes it.
    execute("DELETE FROM tbl_TimeFilters");
    p = openTime();
    ASSERT_TRUE(p);
    // With no presets left, even Now and Whole Day are missing, and the window keeps its design
    // height.
    EXPECT_TRUE(column(p).isEmpty());
    EXPECT_EQ(p->height(), PickList::DesignHeight);
    test::pressKey(p, Qt::Key_Escape);
    EXPECT_FALSE(p->isVisible());
}

TEST_F(PickListTest, ShownModalTheTimePickerReturnsAfterThePickAndIsGone)
{
    QWidget owner;
    owner.setObjectName("frm_Main");
    owner.resize(1024, 768);
    owner.show();
    TimeSelect::setCalenderMode(2);
    auto* p = qobject_cast<TimeSelect*>(SharedForm(QStringLiteral("frm_TimeSelect")));
    ASSERT_TRUE(p);
    QPointer<QWidget> guard(p);
    // The modal callback clicks button 2, the whole day, so mode 2 refreshes the availability view
    // once.
    test::ModalAnswer pick([](QDialog* shown) {
        auto* picker = qobject_cast<TimeSelect*>(shown);
        ASSERT_TRUE(picker);
        test::click(picker->btn_Select(2));
    });
    p->ShowModal(&owner);
    EXPECT_TRUE(pick.answered());
    EXPECT_EQ(availability->refreshTimeFilter, 1);
    EXPECT_EQ(TimeSelect::TimeMode(), 0);
    settle();
    // Unlike the date picker, the time picker is destroyed after a modal pick.
    EXPECT_FALSE(guard);
    // The next opening makes a new form.
    EXPECT_TRUE(SharedForm(QStringLiteral("frm_TimeSelect")));
}

TEST_F(PickListTest, TheRoomPickerListsAllRoomsThenTheActiveRoomsBySort)
{
    // Active -1 and 1 both count as active, while 0 leaves the room out. The active rooms are
    // ordered by Sort: Terrasse (10), Saal (20), Bar (30).
    execute("INSERT INTO tbl_Venues (VenueID, VenueText, Active, Sort) VALUES (1, 'Saal', -1, 20)");
    execute("INSERT INTO tbl_Venues (VenueID, VenueText, Active, Sort) VALUES (2, 'Terrasse', 1, 10)");
    execute("INSERT INTO tbl_Venues (VenueID, VenueText, Active, Sort) VALUES (3, 'Keller', 0, 5)");
    execute("INSERT INTO tbl_Venues (VenueID, VenueText, Active, Sort) VALUES (4, 'Bar', -1, 30)");
    VenueSelect* p = openVenue();
    ASSERT_TRUE(p);
    EXPECT_EQ(column(p),
              QStringList({"0 Alle Räume (22, 61)", "2 Terrasse (22, 123)", "1 Saal (22, 185)", "4 Bar (22, 247)"}));
    // The last button's y of 247, plus its height, the gap, the border and the title.
    EXPECT_EQ(p->height(), 247 + 52 + 10 + 6 + 4);
    EXPECT_EQ(p->btn_Select(3)->Margins(), "6;6;6;11");

    // The room editor set the values from outside; a pick overwrites them and calls the view named.
    VenueSelect::setVenueID(4);
    VenueSelect::setVenueText("Bar");
    VenueSelect::setCalenderMode(1);
    // Button 3 is Saal. Mode 1 sends SetVenue to the reservations view only.
    test::click(p->btn_Select(3));
    EXPECT_EQ(VenueSelect::VenueID(), 1);
    EXPECT_EQ(VenueSelect::VenueText(), "Saal");
    EXPECT_EQ(reservations->setVenue, 1);
    EXPECT_EQ(availability->setVenue, 0);
    EXPECT_FALSE(reservations->pickerShownAtCall);
    settle();
    EXPECT_FALSE(LoadedForm("frm_VenueSelect"));

    // All rooms hands over 0 and the text of all rooms.
    VenueSelect::setCalenderMode(2);
    p = openVenue();
    ASSERT_TRUE(p);
    test::click(p->btn_Select(1));
    EXPECT_EQ(VenueSelect::VenueID(), 0);
    // Tag 0 hands over the "Alle Räume" caption from the language file as the room text.
    EXPECT_EQ(VenueSelect::VenueText(), "Alle Räume");
    EXPECT_EQ(availability->setVenue, 1);
    settle();

    // Esc changes nothing and calls nobody.
    p = openVenue();
    ASSERT_TRUE(p);
    test::pressKey(p, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(LoadedForm("frm_VenueSelect"));
    EXPECT_EQ(VenueSelect::VenueID(), 0);
    // The two earlier picks account for the sum of 2; Escape adds no call.
    EXPECT_EQ(availability->setVenue + reservations->setVenue, 2);
}

TEST_F(PickListTest, WithoutAnActiveRoomTheColumnIsEmpty)
{
    execute("INSERT INTO tbl_Venues (VenueID, VenueText, Active, Sort) VALUES (3, 'Keller', 0, 5)");
    VenueSelect* p = openVenue();
    ASSERT_TRUE(p);
    // With no active room, even the "Alle Räume" button is not loaded.
    EXPECT_TRUE(column(p).isEmpty());
    EXPECT_EQ(p->height(), PickList::DesignHeight);
}
