#include "ReservationsListFixture.h"

#include <QImage>

namespace tbn::test {
namespace {

using ReservationsListLook = ReservationsListFixture;

void save(QWidget* w, const char* name)
{
    const QByteArray dir = qgetenv("TBN_SHOTS_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(QString::fromLocal8Bit(dir));
    EXPECT_TRUE(w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name)));
}

TEST_F(ReservationsListLook, TheListWithRows)
{
    add(18.5, 20.5, QStringLiteral("Anna Müller (Fenster AG, Zürich)"), 1, 0, QStringLiteral("Fensterplatz"));
    add(19, 21, QStringLiteral("Bernd Huber"), 2, 0, QStringLiteral("Kinderstuhl, vegetarisch"));
    add(20, 23, QStringLiteral("Carla Roth"), 1);
    open();
    window(18, 22);
    choose(listed().at(1));
    ASSERT_EQ(listed().size(), 3);
    // The header, the room and every button lie inside the form and do not overlap the list.
    const QRect list = child("dbl_Reservations")->geometry();
    for (const char* name : {"btn_AddNew", "btn_Edit", "btn_Delete", "btn_Print", "btn_SendMail", "btn_Calendar",
                             "btn_SelectTime", "btn_Rooms", "btn_MoveTop", "btn_MoveUp", "btn_MoveDown",
                             "btn_MoveBottom", "lbl_ReservationDate", "lbl_Venue", "pic_TimeBar"}) {
        SCOPED_TRACE(name);
        const QRect r = child(name)->geometry();
        EXPECT_TRUE(view->rect().contains(r));
        EXPECT_FALSE(r.intersects(list));
    }
    save(view, "reservations_list.png");

    view->SetFilter(Variant(QStringLiteral("Müller")));
    save(view, "reservations_list_search.png");
}

TEST_F(ReservationsListLook, TheSeriesChoice)
{
    ModalAnswer shot([](QDialog* d) {
        save(d, "dialog_serie.png");
        clickChild(d, "btn_Cancel");
    });
    AskSeriesChoice(GetText(155), GetText(157));
    EXPECT_TRUE(shot.answered());
}

} // namespace
} // namespace tbn::test
