// The login over its backdrop as the user sees it, at start-up and when locked, with the texts of the German
// language file. With TBN_SHOTS_DIR set, the pictures are written there as PNG files to be looked at.
#include "LoginFixture.h"
#include "LookChecks.h"
#include "controls/ControlArray.h"
#include "platform/gui/OleColor.h"

#include <QDir>
#include <QLabel>
#include <QPainter>

using namespace tbn;

namespace {

class LoginLook : public test::LoginFixture
{
protected:
    // The main window as it shows through the backdrop: the program's colours and a few texts.
    void dressMain()
    {
        QPalette pal = main->palette();
        pal.setColor(QPalette::Window, oleToQColor(palette::Sand));
        main->setPalette(pal);
        main->setAutoFillBackground(true);
        int x = 180;
        for (const char* tab : {"Verfügbarkeit", "Reservationen", "Kunden"}) {
            auto* label = new QLabel(QString::fromUtf8(tab), main);
            label->setGeometry(x, 14, 200, 30);
            QFont f = label->font();
            f.setPointSize(14);
            label->setFont(f);
            label->show();
            x += 220;
        }
    }

    // Checks that every caption fits, then draws the main window, the backdrop with its opacity and the
    // login with its own, as the screen composes them.
    QImage shoot(const QString& name)
    {
        LoginForm* form = login();
        for (QLabel* label : form->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty()) continue;
            SCOPED_TRACE(label->objectName().toStdString());
            test::expectTextFits(label);
            EXPECT_TRUE(form->rect().contains(label->geometry()));
        }
        for (ImageButton* b : form->findChildren<ImageButton*>()) {
            if (!b->isVisible()) continue;
            SCOPED_TRACE(b->objectName().toStdString());
            test::expectCaptionFits(b);
            EXPECT_TRUE(form->rect().contains(b->geometry()));
        }
        for (QWidget* field : {static_cast<QWidget*>(userBox()), static_cast<QWidget*>(passwordBox())})
            EXPECT_TRUE(form->rect().contains(field->geometry()));

        QImage shot = main->grab().toImage().convertToFormat(QImage::Format_RGB32);
        {
            QPainter p(&shot);
            const QPoint origin = main->geometry().topLeft();
            p.setOpacity(LockBack::Alpha / 255.0);
            p.drawPixmap(backdrop()->geometry().topLeft() - origin, backdrop()->grab());
            p.setOpacity(form->windowOpacity());
            p.drawPixmap(form->geometry().topLeft() - origin, form->grab());
        }
        test::saveShot(shot, name + ".png");
        return shot;
    }
};

} // namespace

TEST_F(LoginLook, AtStartUpAndLocked)
{
    dressMain();
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked" : "start-up");
        showLogin(locked);
        chooseUser("an");
        typePassword("Sesam");
        // The form lines of the language file give the captions.
        const QList<QWidget*> labels = findControlArray(login(), "Label");
        ASSERT_EQ(labels.size(), 2);
        EXPECT_EQ(qobject_cast<QLabel*>(labels[0])->text(), "Benutzername");
        EXPECT_EQ(qobject_cast<QLabel*>(labels[1])->text(), "Passwort");
        EXPECT_EQ(button("btn_OK")->Caption(), "OK");
        EXPECT_EQ(button("btn_Cancel")->Caption(), "Abbrechen");
        EXPECT_EQ(login()->windowTitle(), "Anmeldung");

        const QImage shot = shoot(locked ? "login-locked" : "login-start");
        // Near the corner only the backdrop shows: almost its umber, with a trace of the sand below.
        const QColor corner = shot.pixelColor(shot.width() - 5, shot.height() - 5);
        const QColor umber = oleToQColor(palette::Umber);
        EXPECT_NEAR(corner.red(), umber.red() + (221 - umber.red()) * 25 / 255, 3);
        EXPECT_NEAR(corner.green(), umber.green() + (202 - umber.green()) * 25 / 255, 3);

        typePassword(" öffne");
        pressEnterInPassword();
        ASSERT_FALSE(LoadedForm("frm_LockBack"));
        settle();
    }
}
