// The view's main road with the real pickers: a room, a day and a preset window picked, free tables
// selected and booked.
#include "AvailabilityFixture.h"
#include "main/DateSelector.h"
#include "platform/Formats.h"

using namespace tbn;

namespace {

class PickersTest : public test::AvailabilityFixture
{
protected:
    // Clicks the picker's button with that index once the picker shows modal over the caller.
    template <class Picker> static test::ModalAnswer pickButton(int index)
    {
        return test::ModalAnswer([index](QDialog* shown) {
            auto* picker = qobject_cast<Picker*>(shown);
            ASSERT_TRUE(picker);
            click(picker->btn_Select(index));
        });
    }
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(PickersTest, RoomDayAndPresetPickedThenTwoFreeTablesBooked)
{
    execute("DELETE FROM tbl_Venues WHERE VenueID=2");
    for (int id = 1; id <= 7; ++id)
        addTable(id, QStringLiteral("Tisch %1").arg(id), 2 + id % 3);
    book(1, {4}, 0, 24); // all day
    GlobalState& g = globals();
    g.WorkingDate = Tuesday + 3;
    g.CurrentVenueID = 0;
    g.CurrentVenueText = GetText(1);
    QWidget main;
    main.setObjectName("frm_Main");
    RegisterForm(&main);
    main.show();
    test::RecordingEditor editor;
    makeView();
    EXPECT_EQ(control<QLabel>("lbl_Venue")->text(), "Alle Räume");

    // The room.
    {
        const test::ModalAnswer pick = pickButton<VenueSelect>(2);
        click(control("btn_Rooms"));
        EXPECT_TRUE(pick.answered());
    }
    settle();
    EXPECT_EQ(g.CurrentVenueID, 1);
    EXPECT_EQ(control<QLabel>("lbl_Venue")->text(), "Wintergarten");
    EXPECT_EQ(VenueSelect::CalenderMode(), 2);

    // Today from the date picker: the window starts now.
    {
        const test::ModalAnswer pick([](QDialog* shown) {
            auto* picker = qobject_cast<DateSelector*>(shown);
            ASSERT_TRUE(picker);
            EXPECT_EQ(picker->SelectedDate(), Tuesday + 3);
            EXPECT_EQ(picker->CalenderMode(), 1);
            click(picker->findChild<ImageButton*>("btn_GoToday"));
        });
        click(control("btn_Calendar"));
        EXPECT_TRUE(pick.answered());
    }
    EXPECT_EQ(g.WorkingDate, Tuesday);
    EXPECT_EQ(control<QLabel>("lbl_ReservationDate")->text(), "Dienstag, 15. Dezember 2026 (13:45 - 15:45 Uhr)");

    // The evening preset.
    {
        const test::ModalAnswer pick = pickButton<TimeSelect>(5);
        click(control("btn_SelectTime"));
        EXPECT_TRUE(pick.answered());
    }
    settle();
    EXPECT_EQ(TimeSelect::CalenderMode(), 2);
    EXPECT_EQ(control<QLabel>("lbl_ReservationDate")->text(), "Dienstag, 15. Dezember 2026 (17:30 - 23:00 Uhr)");
    EXPECT_EQ(image(control("btn_SelectTime")->Picture()), image(pics().pic_Time(3)->Picture()));

    // Six free tables; two of them booked.
    EXPECT_EQ(shownNames(), QStringList({"Tisch 1", "Tisch 2", "Tisch 3", "Tisch 5", "Tisch 6", "Tisch 7"}));
    clickTile(6);
    clickTile(2);
    click(control("btn_AddSelect"));
    EXPECT_EQ(editor.calls, QStringList({"HideRepeats=0", "EditSerie=1", "ObjectIDs=6,2", "ReservationID=0"}));
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.parentWidget(), &main);
    EXPECT_EQ(editor.windowModality(), Qt::NonModal);
    // What the editor reads from the view.
    EXPECT_EQ(fmt::shortTime(view->GDATEFROM), "17:30");
    EXPECT_EQ(fmt::shortTime(view->GDATETO), "23:00");
    editor.setParent(nullptr);
}

TEST_F(PickersTest, TheRoomPickerNeedsAnActiveRoom)
{
    execute("UPDATE tbl_Venues SET Active=0");
    makeView();
    messages.expect(test::FakeMessages::Error);
    click(control("btn_Rooms"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, GetText(2));
    EXPECT_EQ(messages.shown()[0].message, GetText(63));
    EXPECT_FALSE(LoadedForm("frm_VenueSelect"));
}

} // namespace
