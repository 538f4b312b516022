/*
 * Tests a table of event types and a hook that routes a widget's chosen events to an owner before
 * the widget gets them. The table keeps each message once and reuses freed slots without shrinking
 * its count. Adding -1 selects every message, and a later add narrows that to one message. The
 * hook calls the owner's Before callback only for events in its table, and a handled flag keeps
 * the event from the widget. It lets go of the widget once the owner is destroyed or UnSubclass
 * runs.
 */
#include "controls/WindowHooks.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

using namespace tbn;

TEST(MessageTable, AddsOnceAndReusesFreedSlots)
{
    MessageTable table;
    EXPECT_EQ(table.count(), 0);
    EXPECT_FALSE(table.contains(5));
    table.AddMsg(5);
    table.AddMsg(7);
    table.AddMsg(5); // already there
    EXPECT_EQ(table.count(), 2);
    table.DelMsg(5);
    EXPECT_FALSE(table.contains(5));
    EXPECT_FALSE(table.contains(-1)) << "a free slot matches no message";
    EXPECT_EQ(table.count(), 2) << "counts do not shrink";
    table.AddMsg(9); // takes the freed slot
    EXPECT_EQ(table.count(), 2);
    EXPECT_TRUE(table.contains(9));
    EXPECT_TRUE(table.contains(7));
    table.DelMsg(42); // not in the table
    EXPECT_EQ(table.count(), 2);
}

TEST(MessageTable, AllAndNone)
{
    MessageTable table;
    table.AddMsg(3);
    table.AddMsg(-1);
    // After -1 is added the count reads -1, and contains answers true even for a message that was
    // never added.
    EXPECT_EQ(table.count(), -1);
    EXPECT_TRUE(table.contains(1234));
    table.AddMsg(5); // narrows "every message" to this one
    EXPECT_EQ(table.count(), 1);
    EXPECT_TRUE(table.contains(5));
    EXPECT_FALSE(table.contains(3));
    // Deleting -1 empties the whole table, which also drops the narrowed 5, so the count falls to
    // 0.
    table.DelMsg(-1);
    EXPECT_EQ(table.count(), 0);
    EXPECT_FALSE(table.contains(5));
    table.AddMsg(8);
    EXPECT_EQ(table.count(), 1);
    EXPECT_TRUE(table.contains(8));
}

namespace {

// An owner that logs each event type routed to it and sets handled from swallow, so a test can
// choose whether the window still gets the event.
class Recorder : public QObject, public iSubclass
{
public:
    void iSubclass_Before(bool& handled, QWidget*, QEvent* event) override
    {
        seen.push_back(event->type());
        handled = swallow;
    }
    std::vector<QEvent::Type> seen;
    bool swallow = false;
};

// Counts only QEvent::User arrivals, which shows whether an event got past the hook to the window.
class CountingWidget : public QWidget
{
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User) ++userEvents;
        return QWidget::event(e);
    }
    int userEvents = 0;
};

} // namespace

TEST(WindowSubclass, RoutesChosenEventsBeforeTheWindow)
{
    CountingWidget window;
    auto owner = std::make_unique<Recorder>();
    WindowSubclass hook;
    hook.Subclass(&window, owner.get());

    QEvent user(QEvent::User);
    QCoreApplication::sendEvent(&window, &user);
    EXPECT_TRUE(owner->seen.empty()) << "not in the table";
    EXPECT_EQ(window.userEvents, 1);

    hook.AddMsg(QEvent::User);
    QCoreApplication::sendEvent(&window, &user);
    ASSERT_EQ(owner->seen.size(), 1u);
    EXPECT_EQ(window.userEvents, 2) << "not handled: the window sees it too";

    owner->swallow = true;
    QCoreApplication::sendEvent(&window, &user);
    EXPECT_EQ(owner->seen.size(), 2u);
    EXPECT_EQ(window.userEvents, 2) << "handled: the window never sees it";

    owner.reset(); // the owner has gone: the hook lets go of the window
    QCoreApplication::sendEvent(&window, &user);
    EXPECT_EQ(window.userEvents, 3);
    EXPECT_EQ(hook.window(), nullptr);
}

TEST(WindowSubclass, UnSubclassStopsTheCallbacks)
{
    CountingWidget window;
    Recorder owner;
    WindowSubclass hook;
    hook.UnSubclass(); // without a window: nothing
    hook.Subclass(&window, &owner);
    // -1 routes every event type, so the User event reaches the owner.
    hook.AddMsg(-1);
    QEvent user(QEvent::User);
    QCoreApplication::sendEvent(&window, &user);
    EXPECT_FALSE(owner.seen.empty());
    const size_t before = owner.seen.size();
    hook.UnSubclass();
    // UnSubclass also empties the message table.
    EXPECT_EQ(hook.table().count(), 0);
    QCoreApplication::sendEvent(&window, &user);
    EXPECT_EQ(owner.seen.size(), before);
    // Two User events reached the window: one routed but not swallowed, and one sent after
    // UnSubclass.
    EXPECT_EQ(window.userEvents, 2);
}
