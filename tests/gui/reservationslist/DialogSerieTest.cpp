/*
 * Tests the modal series-choice dialog through AskSeriesChoice, answering it with ModalAnswer
 * callbacks that run while the dialog is shown. They check the value each way out returns, that
 * each call shows its own texts with the title in capitals, and the answer buttons' captions,
 * fonts, margins, colours, layout and window opacity.
 */
#include "ReservationsListFixture.h"

#include "controls/FontObject.h"

namespace tbn::test {
namespace {

using DialogSerieTest = ReservationsListFixture;

TEST_F(DialogSerieTest, EachWayOutGivesItsAnswerAndClosingTheWindowIsCancel)
{
    struct Case
    {
        const char* how;
        std::function<void(QDialog*)> answer;
        int result;
    };
    // The series button returns 1 and the this-date button 2; cancel, Esc and closing the window
    // all return 0.
    const Case cases[] = {
        {"whole series", [](QDialog* d) { clickChild(d, "btn_SelectSerie"); }, 1},
        {"this date", [](QDialog* d) { clickChild(d, "btn_SelectElement"); }, 2},
        {"cancel", [](QDialog* d) { clickChild(d, "btn_Cancel"); }, 0},
        {"Esc", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }, 0},
        {"window closed", [](QDialog* d) { d->close(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        int resultAtShow = -1;
        ModalAnswer answer([&](QDialog* d) {
            resultAtShow = qobject_cast<DialogSerie*>(d)->Result();
            c.answer(d);
        });
        EXPECT_EQ(AskSeriesChoice(QStringLiteral("Titel"), QStringLiteral("Frage")), c.result);
        EXPECT_TRUE(answer.answered());
        // The dialog shows with Result 2, so a 0 afterwards comes from the way out and not from
        // the starting value.
        EXPECT_EQ(resultAtShow, 2);
    }
}

TEST_F(DialogSerieTest, TwoUsesInARowShowEachCallersTextsTheTitleInCapitals)
{
    QStringList seen;
    // Each use records the title and message it shows and then answers, so the second use must
    // show its own texts and not the first call's.
    auto look = [&seen](QDialog* d) {
        seen << d->findChild<QLabel*>("lbl_Title")->text() << d->findChild<QLabel*>("lbl_Message")->text();
        clickChild(d, "btn_SelectElement");
    };
    {
        ModalAnswer first(look);
        AskSeriesChoice(GetText(155), GetText(157));
    }
    {
        ModalAnswer second(look);
        AskSeriesChoice(QStringLiteral("Serientermin bearbeiten"), QStringLiteral("Ganze Serie?"));
    }
    // The title is expected in capitals and the message with "\r\n" turned into "\n"; the copy
    // keeps GetText's result unchanged.
    EXPECT_EQ(seen, QStringList({GetText(155).toUpper(), QString(GetText(157)).replace("\r\n", "\n"),
                                 "SERIENTERMIN BEARBEITEN", "Ganze Serie?"}));
}

TEST_F(DialogSerieTest, TheAnswerButtonsCarryTheirTextsFontsMarginsAndColours)
{
    ModalAnswer check([](QDialog* d) {
        auto* serie = d->findChild<ImageButton*>("btn_SelectSerie");
        auto* element = d->findChild<ImageButton*>("btn_SelectElement");
        auto* cancel = d->findChild<ImageButton*>("btn_Cancel");
        ASSERT_TRUE(serie && element && cancel);
        EXPECT_EQ(serie->Caption(), GetText(82));
        EXPECT_EQ(element->Caption(), GetText(83));
        EXPECT_EQ(cancel->Caption(), "Abbrechen");
        for (ImageButton* b : {serie, element}) {
            EXPECT_EQ(b->CaptionFont1()->Size(), 14);
            EXPECT_EQ(b->CaptionFont2()->Size(), 14);
            EXPECT_EQ(b->CaptionFont3()->Size(), 14);
            EXPECT_EQ(b->Margins(), "6;6;6;12");
            EXPECT_EQ(b->CaptionColor1(), 0x292A33u); // RGB(51, 42, 41)
            EXPECT_EQ(b->CaptionColor2(), 0xEBEFF7u); // RGB(247, 239, 235)
            EXPECT_EQ(b->CaptionColor3(), b->CaptionColor1());
        }
        // Nothing overlaps and everything lies inside the window.
        EXPECT_LT(serie->geometry().right(), element->geometry().left());
        EXPECT_LT(element->geometry().right(), cancel->geometry().left());
        for (const char* name : {"btn_SelectSerie", "btn_SelectElement", "btn_Cancel", "lbl_Message", "lbl_Title"})
            EXPECT_TRUE(d->rect().contains(d->findChild<QWidget*>(name)->geometry())) << name;
        // The window opacity follows FormAlpha scaled from 0..255 to 0..1.
        EXPECT_NEAR(d->windowOpacity(), globals().FormAlpha / 255.0, 0.01);
        clickChild(d, "btn_Cancel");
    });
    AskSeriesChoice(GetText(175), GetText(159));
    EXPECT_TRUE(check.answered());
}

} // namespace
} // namespace tbn::test
