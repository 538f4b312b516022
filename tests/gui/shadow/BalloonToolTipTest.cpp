/*
 * Tests BalloonToolTip: until Create runs, every call is ignored except the header, and after it
 * one balloon window sits on the form. AddTool turns the given text, or the control's own tool
 * tip, into the stored text and then clears the control's own tip. The fixture forces desktop
 * transparency on and builds three buttons and a created tool tip for each test. Instead of
 * waiting for timers, the timing tests send enter and leave events and then call
 * InitialDelayElapsed or AutoPopElapsed directly. A tool disappears with its control.
 */
#include "controls/BalloonToolTip.h"
#include "controls/DesktopTransparency.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyleHints>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace tbn;

namespace {

// A form with three buttons and a balloon tool tip made with it.
class BalloonToolTipTest : public ::testing::Test
{
protected:
    // The transparency override is set before anything is built, so the balloon is made as on a
    // desktop with transparency. A fatal failure of Create here makes gtest skip the test body.
    void SetUp() override
    {
        setDesktopTransparencyOverride(true);
        form = std::make_unique<QWidget>();
        form->setGeometry(50, 50, 400, 300);
        // Each button gets the form as parent, so the form deletes them; the three pointers below
        // are only looked up by object name and do not own anything.
        for (const char* name : {"btn_Save", "btn_Cancel", "btn_Help"}) {
            auto* button = new QPushButton(QString::fromLatin1(name), form.get());
            button->setObjectName(QString::fromLatin1(name));
        }
        save = form->findChild<QPushButton*>(QStringLiteral("btn_Save"));
        cancel = form->findChild<QPushButton*>(QStringLiteral("btn_Cancel"));
        help = form->findChild<QPushButton*>(QStringLiteral("btn_Help"));
        // Save stays at (0, 0); the moves stack the buttons 40 pixels apart so they do not lie on
        // top of each other.
        cancel->move(0, 40);
        help->move(0, 80);
        tips = std::make_unique<BalloonToolTip>();
        ASSERT_TRUE(tips->Create(form.get()));
    }
    void TearDown() override
    {
        // The tool tip goes first, while the form that parents its balloon window and the controls
        // it watches still exist. The override is cleared last so later tests see the real desktop
        // setting.
        tips.reset();
        form.reset();
        setDesktopTransparencyOverride(std::nullopt);
    }

    // Sends an enter event as if the mouse came in at the global point: the local position comes
    // from mapFromGlobal, and the scene and global positions are the point itself. sendEvent
    // delivers at once, so the tool tip has reacted when this returns, even if the form is not
    // shown.
    static void enter(QWidget* control, QPoint global)
    {
        QEnterEvent event(control->mapFromGlobal(QPointF(global)), QPointF(global), QPointF(global));
        QCoreApplication::sendEvent(control, &event);
    }
    // A plain Leave event carries no position; it is delivered at once like the enter event.
    static void leave(QWidget* control)
    {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(control, &event);
    }

    std::unique_ptr<QWidget> form;
    std::unique_ptr<BalloonToolTip> tips;
    // Non-owning pointers to the form's children; a test that deletes one of them sets its pointer
    // to nullptr.
    QPushButton* save = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* help = nullptr;
};

} // namespace

// Without a window, AddTool fails and leaves the control's own tip alone. The setters are ignored
// and the getters read 0 or empty. Only the header is kept.
TEST(BalloonToolTipWithoutWindow, DoesNothingBeforeCreate)
{
    BalloonToolTip tips;
    QPushButton button;
    button.setToolTip(QStringLiteral("Speichern"));
    EXPECT_EQ(tips.hWnd(), nullptr);
    EXPECT_FALSE(tips.AddTool(&button, QStringLiteral("Speichern")));
    EXPECT_EQ(button.toolTip(), QStringLiteral("Speichern")) << "the control keeps its tip";
    EXPECT_FALSE(tips.HasToolTip(&button));
    EXPECT_FALSE(tips.RemoveTool(&button));
    EXPECT_EQ(tips.ToolCount(), 0);
    EXPECT_EQ(tips.ToolText(&button), QString());
    // The colour is dropped because there is no window, so BackColor still reads 0.
    tips.setBackColor(0xA2CADD);
    EXPECT_EQ(tips.BackColor(), 0u);
    tips.setDelayTime(2, 20000);
    EXPECT_EQ(tips.DelayTime(2), 0);
    tips.setMaxTipWidth(240);
    EXPECT_EQ(tips.MaxTipWidth(), 0);
    EXPECT_EQ(tips.Margin(0), 0);
    tips.setToolTipHeader(QStringLiteral("Hinweis")); // the header works without a window
    EXPECT_EQ(tips.ToolTipHeader(), QStringLiteral("Hinweis"));
    // Header showing starts switched on.
    EXPECT_TRUE(tips.ToolTipHeaderShow());
    // fIsWindow is static and only asks whether the object is a widget, so it needs no window.
    EXPECT_TRUE(BalloonToolTip::fIsWindow(&button));
}

// Create parents the balloon to the form under a fixed object name, and ToolTipHandle returns the
// same window as hWnd.
TEST_F(BalloonToolTipTest, CreateMakesOneBalloonWindowOwnedByTheForm)
{
    QWidget* window = tips->hWnd();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parentWidget(), form.get());
    EXPECT_EQ(window->objectName(), QStringLiteral("ToolTipBalloon"));
    EXPECT_EQ(tips->ToolTipHandle(), window);
    // The tips start in the tool-tip colours (system colours info background and info text).
    EXPECT_EQ(tips->balloon()->backColor(), QColor(255, 255, 225));
    EXPECT_EQ(tips->balloon()->foreColor(), QColor(0, 0, 0));
    // The colour read back is an OLE value 0x00BBGGRR: blue 225 (0xE1), green 255, red 255 gives
    // 0xE1FFFF.
    EXPECT_EQ(tips->BackColor(), 0xE1FFFFu);
    QWidget other;
    // A second Create with another parent returns true but keeps the first window.
    EXPECT_TRUE(tips->Create(&other));
    EXPECT_EQ(tips->hWnd(), window) << "made once";
}

TEST_F(BalloonToolTipTest, TextRulesOfAddTool)
{
    // One row per text rule: the text passed to AddTool, the control's own tip, an optional
    // header, and the expected stored text and leftover control tip.
    struct Case
    {
        const char* name;
        QString strText;
        QString controlTip;
        QString header; // empty: no header
        QString stored;
        QString tipAfter; // the control's own tool tip afterwards
    };
    const QString nbsp(QChar(0xA0));
    // An empty strText falls back to the control's own tip with & turned into +, while a given
    // text keeps its &. A no-break space becomes CRLF in either text. A shown header goes in
    // front, followed by CRLF. With no text at all the stored text is empty, so no header is
    // added. In every row the control's own tip is cleared.
    const Case cases[] = {
        {"own tip, & becomes +", "", "Speichern & Schließen", "", "Speichern + Schließen", ""},
        {"given text keeps &", "Speichern & Schließen", "alt", "", "Speichern & Schließen", ""},
        {"no-break space breaks the line", "Zeile eins" + nbsp + "Zeile zwei", "", "", "Zeile eins\r\nZeile zwei", ""},
        {"header above the text", "Text", "", "Hinweis", "Hinweis\r\nText", ""},
        {"header and own tip", "", "A&B" + nbsp + "C", "Kopf", "Kopf\r\nA+B\r\nC", ""},
        {"no text at all", "", "", "Kopf", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The control lives on the stack for one round only; its destruction removes its tool,
        // which is why the count is 0 after the loop.
        QPushButton control(form.get());
        control.setToolTip(c.controlTip);
        // Header showing is switched off in every round and switched back on only by
        // setToolTipHeader, so a header from an earlier row does not leak into rows without one.
        tips->setToolTipHeaderShow(false);
        if (!c.header.isEmpty()) tips->setToolTipHeader(c.header);
        // The third argument never shows up in the stored text in any row.
        EXPECT_TRUE(tips->AddTool(&control, c.strText, QStringLiteral("ignored title")));
        EXPECT_TRUE(tips->HasToolTip(&control));
        EXPECT_EQ(tips->ToolText(&control), c.stored);
        EXPECT_EQ(control.toolTip(), c.tipAfter);
    }
    EXPECT_EQ(tips->ToolCount(), 0) << "the tools of ended controls went with them";
}

// A control gets at most one tool: a second AddTool fails and keeps the first text. RemoveTool
// fails for a control without a tool, and once a tool is removed the control can be added again.
TEST_F(BalloonToolTipTest, RegistryAddRemoveAndCount)
{
    EXPECT_TRUE(tips->AddTool(save, QStringLiteral("Speichern")));
    EXPECT_FALSE(tips->AddTool(save, QStringLiteral("Nochmal"))) << "a second tool for the same control";
    EXPECT_EQ(tips->ToolText(save), QStringLiteral("Speichern"));
    EXPECT_TRUE(tips->AddTool(cancel, QStringLiteral("Abbrechen")));
    EXPECT_EQ(tips->ToolCount(), 2);

    EXPECT_FALSE(tips->RemoveTool(help)) << "no tool";
    EXPECT_TRUE(tips->RemoveTool(save));
    EXPECT_FALSE(tips->HasToolTip(save));
    EXPECT_EQ(tips->ToolText(save), QString());
    EXPECT_EQ(tips->ToolCount(), 1);
    // After this line two tools exist again, save and cancel, so deleting cancel below drops the
    // count from 2 to 1.
    EXPECT_TRUE(tips->AddTool(save, QStringLiteral("Wieder da")));
    EXPECT_EQ(tips->ToolText(save), QStringLiteral("Wieder da"));

    QObject notAControl;
    EXPECT_FALSE(BalloonToolTip::fIsWindow(&notAControl));
    EXPECT_FALSE(BalloonToolTip::fIsWindow(nullptr));
    // AddTool rejects anything that is not a widget, null included, just as fIsWindow does.
    EXPECT_FALSE(tips->AddTool(&notAControl, QStringLiteral("x")));
    EXPECT_FALSE(tips->AddTool(nullptr, QStringLiteral("x")));

    delete cancel; // a control that ends takes its tool along
    // The pointer is cleared so that nothing later uses the freed button.
    cancel = nullptr;
    EXPECT_EQ(tips->ToolCount(), 1);
}

// The header is applied when a text is stored, not when it is read, so switching header showing
// later leaves existing tools as they are. setToolText makes no & or no-break-space replacements
// but still adds a shown header. It leaves controls without a tool alone, removes the tool on an
// empty text, and stops at the first NUL.
TEST_F(BalloonToolTipTest, ToolTextSetAndHeaderChanges)
{
    tips->setToolTipHeader(QStringLiteral("Hinweis"));
    ASSERT_TRUE(tips->AddTool(save, QStringLiteral("Speichern")));
    EXPECT_EQ(tips->ToolText(save), QStringLiteral("Hinweis\r\nSpeichern"));

    tips->setToolTipHeaderShow(false);
    EXPECT_EQ(tips->ToolText(save), QStringLiteral("Hinweis\r\nSpeichern")) << "existing tools keep their header";
    ASSERT_TRUE(tips->AddTool(cancel, QStringLiteral("Abbrechen")));
    EXPECT_EQ(tips->ToolText(cancel), QStringLiteral("Abbrechen"));

    const QString nbsp(QChar(0xA0));
    tips->setToolText(cancel, "A & B" + nbsp + "C");
    EXPECT_EQ(tips->ToolText(cancel), "A & B" + nbsp + "C") << "no replacements when the text is set";
    // Header showing goes back on, so the next setToolText puts Hinweis in front of the new text.
    tips->setToolTipHeaderShow(true);
    tips->setToolText(cancel, QStringLiteral("Neu"));
    EXPECT_EQ(tips->ToolText(cancel), QStringLiteral("Hinweis\r\nNeu"));

    tips->setToolText(help, QStringLiteral("Hilfe"));
    EXPECT_FALSE(tips->HasToolTip(help)) << "a control without tool is left alone";

    tips->setToolText(cancel, QString());
    EXPECT_FALSE(tips->HasToolTip(cancel)) << "an empty text removes the tool";

    // Only the part before QChar(0) is kept, and the shown header is still put in front.
    tips->setToolText(save, QStringLiteral("vorne") + QChar(0) + QStringLiteral("hinten"));
    EXPECT_EQ(tips->ToolText(save), QStringLiteral("Hinweis\r\nvorne")) << "read up to the first NUL";
}

// Delay indexes as used here: 1 is the reshow delay, 2 the auto-pop time and 3 the initial delay.
// Setting 0 to 600 gives initial 600, auto-pop ten times that (6000) and reshow a fifth of it
// (120).
TEST_F(BalloonToolTipTest, DelaysMarginsWidthAndColours)
{
    // Delay 0 sets the three others from one value; a negative value restores the default.
    tips->setDelayTime(0, 600);
    EXPECT_EQ(tips->DelayTime(3), 600);
    EXPECT_EQ(tips->DelayTime(2), 6000);
    EXPECT_EQ(tips->DelayTime(1), 120);
    tips->setDelayTime(6, 20000); // 6 And 3 = 2
    EXPECT_EQ(tips->DelayTime(2), 20000);
    EXPECT_EQ(tips->DelayTime(3), 600);
    // -1 puts the initial delay back to the platform's double-click interval.
    tips->setDelayTime(3, -1);
    EXPECT_EQ(tips->DelayTime(3), QGuiApplication::styleHints()->mouseDoubleClickInterval());

    tips->setMargin(1, 5);
    EXPECT_EQ(tips->Margin(1), 5);
    // Margins that were never set read 0, index 7 included.
    EXPECT_EQ(tips->Margin(0), 0);
    EXPECT_EQ(tips->Margin(7), 0);

    EXPECT_EQ(tips->MaxTipWidth(), 65535) << "no limit at first";
    tips->setMaxTipWidth(240);
    EXPECT_EQ(tips->MaxTipWidth(), 240);
    // Zero and negative widths both go back to the 65535 that means no limit.
    tips->setMaxTipWidth(0);
    EXPECT_EQ(tips->MaxTipWidth(), 65535);
    tips->setMaxTipWidth(-7);
    EXPECT_EQ(tips->MaxTipWidth(), 65535);

    tips->setBackColor(0xA2CADD);
    tips->setForeColor(0x292A33);
    EXPECT_EQ(tips->ForeColor(), 0x292A33u);
    EXPECT_EQ(tips->ForeColor(), 0x292A33u) << "reading leaves it unchanged";
    EXPECT_EQ(tips->BackColor(), 0xA2CADDu);
    // The OLE value 0xA2CADD holds red 0xDD in its low byte, green 0xCA and blue 0xA2, which is
    // how the balloon's QColor gets its channels.
    EXPECT_EQ(tips->balloon()->backColor(), QColor(0xDD, 0xCA, 0xA2)) << "OLE values are 0x00BBGGRR";
    EXPECT_EQ(tips->balloon()->foreColor(), QColor(0x33, 0x2A, 0x29));
}

// The same long tip is shown twice: first as one line wider than 240 pixels, then wrapped to at
// most 240 pixels over two or more lines.
TEST_F(BalloonToolTipTest, MaxTipWidthWrapsLongTips)
{
    const QString text = QStringLiteral("Reservationen dieses Tages anzeigen und die freien Tische für die "
                                        "gewählte Zeit hervorheben");
    ASSERT_TRUE(tips->AddTool(save, text));
    form->show();
    const QPoint mouse = save->mapToGlobal(QPoint(10, 10));

    enter(save, mouse);
    tips->InitialDelayElapsed();
    const QRect unlimited = tips->balloon()->textRect();
    EXPECT_GT(unlimited.width(), 240);
    // The line height comes from the balloon's own font, so the one-line and several-line checks
    // do not depend on the platform font size.
    const int lineHeight = QFontMetrics(tips->balloon()->font()).height();
    EXPECT_LT(unlimited.height(), 2 * lineHeight) << "one line";
    // Leaving hides the tip, so the next enter starts a fresh one.
    leave(save);

    // The limit is set after the tool was added and still takes effect, so the width is applied
    // when the tip is laid out for showing.
    tips->setMaxTipWidth(240);
    enter(save, mouse);
    tips->InitialDelayElapsed();
    const QRect wrapped = tips->balloon()->textRect();
    EXPECT_LE(wrapped.width(), 240);
    EXPECT_GE(wrapped.height(), 2 * lineHeight) << "wrapped into several lines";
}

// Entering starts the initial timer with delay 3 and records the pending tool. The balloon shows
// only when that delay elapses, and then the auto-pop timer runs with delay 2. Once it pops, the
// tip stays away until the mouse has left and come back.
TEST_F(BalloonToolTipTest, TipAppearsAfterTheDelayAndStaysItsTime)
{
    tips->setDelayTime(2, 20000);
    tips->setDelayTime(3, 500);
    ASSERT_TRUE(tips->AddTool(save, QStringLiteral("Speichern & Schließen")));
    ASSERT_TRUE(tips->AddTool(cancel, QStringLiteral("Abbrechen")));
    form->show();
    BalloonWindow* balloon = tips->balloon();
    const QPoint mouse = save->mapToGlobal(QPoint(12, 8));

    enter(save, mouse);
    EXPECT_TRUE(tips->InitialTimer().isActive());
    EXPECT_EQ(tips->InitialTimer().interval(), 500);
    EXPECT_EQ(tips->PendingTool(), save);
    EXPECT_FALSE(balloon->isVisible());

    tips->InitialDelayElapsed();
    EXPECT_TRUE(balloon->isVisible());
    // The text was given to AddTool directly, so its & is kept.
    EXPECT_EQ(balloon->tipText(), QStringLiteral("Speichern & Schließen"));
    EXPECT_EQ(tips->ShownTool(), save);
    EXPECT_TRUE(tips->AutoPopTimer().isActive());
    EXPECT_EQ(tips->AutoPopTimer().interval(), 20000);
    // stemTip is in balloon coordinates; mapped to the screen it lies 18 pixels below the cursor
    // when the balloon opens downwards.
    EXPECT_EQ(balloon->mapToGlobal(balloon->stemTip()), mouse + QPoint(0, 18)) << "the stem points below the cursor";

    tips->AutoPopElapsed();
    EXPECT_FALSE(balloon->isVisible());
    // A move inside the same control, one pixel to the right, must not start a new tip after the
    // pop.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(mouse + QPoint(1, 0)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(save, &move);
    EXPECT_FALSE(tips->InitialTimer().isActive()) << "not again before the mouse has left";

    leave(save);
    enter(save, mouse);
    EXPECT_TRUE(tips->InitialTimer().isActive());
    tips->InitialDelayElapsed();
    EXPECT_TRUE(balloon->isVisible());

    // Moving on to the next tool while a tip shows: the shorter reshow delay.
    leave(save);
    // Leaving a control hides its shown tip at once.
    EXPECT_FALSE(balloon->isVisible());
    enter(cancel, cancel->mapToGlobal(QPoint(5, 5)));
    // Because a tip was showing just before, the next control uses the reshow delay (index 1), not
    // the initial delay of 500.
    EXPECT_EQ(tips->InitialTimer().interval(), tips->DelayTime(1));
    tips->InitialDelayElapsed();
    EXPECT_EQ(balloon->tipText(), QStringLiteral("Abbrechen"));

    // A click ends the tip.
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_FALSE(balloon->isVisible());
    EXPECT_EQ(tips->ShownTool(), nullptr);
}

// A tool with empty text is registered but never starts the timer. Removing the pending tool stops
// its timer, so a late InitialDelayElapsed shows nothing.
TEST_F(BalloonToolTipTest, NoTipForAToolWithoutTextOrARemovedTool)
{
    ASSERT_TRUE(tips->AddTool(help, QString()));
    ASSERT_TRUE(tips->AddTool(save, QStringLiteral("Speichern")));
    form->show();
    enter(help, help->mapToGlobal(QPoint(3, 3)));
    EXPECT_FALSE(tips->InitialTimer().isActive());

    enter(save, save->mapToGlobal(QPoint(3, 3)));
    EXPECT_TRUE(tips->InitialTimer().isActive());
    tips->RemoveTool(save);
    EXPECT_FALSE(tips->InitialTimer().isActive());
    // Called by hand after the removal, it finds no pending tool and leaves the balloon hidden.
    tips->InitialDelayElapsed();
    EXPECT_FALSE(tips->balloon()->isVisible());
}

// With the cursor 5 pixels above the bottom of the available area, the balloon is placed above it
// and kept on the screen. Its stem then ends 2 pixels above the cursor instead of 18 below it.
TEST_F(BalloonToolTipTest, BalloonFlipsAboveNearTheBottomOfTheScreen)
{
    ASSERT_TRUE(tips->AddTool(save, QStringLiteral("Speichern")));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint mouse(screen.center().x(), screen.bottom() - 5);
    enter(save, mouse);
    tips->InitialDelayElapsed();
    BalloonWindow* balloon = tips->balloon();
    EXPECT_TRUE(screen.contains(balloon->geometry())) << "kept on the screen";
    EXPECT_LT(balloon->geometry().bottom(), mouse.y());
    EXPECT_EQ(balloon->mapToGlobal(balloon->stemTip()), mouse - QPoint(0, 2));
}

// ToolTipBalloon returns the same object on each call. It is parented to the application object,
// so it is deleted when the application object goes.
TEST(ToolTipBalloon, IsOneSharedInstance)
{
    BalloonToolTip& first = ToolTipBalloon();
    EXPECT_EQ(&first, &ToolTipBalloon());
    EXPECT_EQ(first.parent(), QCoreApplication::instance());
}
