// Renders a form with its shadow and a shown balloon tool tip offscreen and checks how the parts lie
// together. With TABLINOR_SHOTS_DIR set, the pictures are written there as PNG files to look at.
#include "controls/BalloonToolTip.h"
#include "controls/DesktopTransparency.h"
#include "controls/Shadow.h"

#include <QCoreApplication>
#include <QDir>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

using namespace tbn;

namespace {

// Does nothing when TABLINOR_SHOTS_DIR is unset or empty, so normal runs write no files. mkpath
// also creates missing parent folders, and a failed save is a non-fatal failure naming the file.
void savePicture(const QImage& image, const QString& name)
{
    const QString folder = qEnvironmentVariable("TABLINOR_SHOTS_DIR");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    EXPECT_TRUE(image.save(QDir(folder).filePath(name))) << name.toStdString();
}

// A small dialog in the program's colours.
std::unique_ptr<QWidget> makeDialog()
{
    // The caller owns the frameless top-level form, and the form owns the layout and labels. The
    // palette comments give the same colours as OLE values.
    auto form = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
    form->setObjectName(QStringLiteral("frm_Dialog"));
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, QColor(0xF0, 0xE4, 0xCB));     // &HCBE4F0
    palette.setColor(QPalette::WindowText, QColor(0x33, 0x2A, 0x29)); // &H292A33
    form->setPalette(palette);
    form->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(form.get());
    auto* title = new QLabel(QStringLiteral("Reservation löschen"), form.get());
    title->setObjectName(QStringLiteral("lbl_Title"));
    QFont titleFont = title->font();
    // The title is four points larger than the default font and bold.
    titleFont.setPointSize(titleFont.pointSize() + 4);
    titleFont.setBold(true);
    title->setFont(titleFont);
    auto* message =
        new QLabel(QStringLiteral("Möchten Sie die Reservation für Frau Müller wirklich löschen?"), form.get());
    message->setWordWrap(true);
    auto* ok = new QPushButton(QStringLiteral("Löschen"), form.get());
    ok->setObjectName(QStringLiteral("btn_OK"));
    layout->addWidget(title);
    layout->addWidget(message, 1);
    // The button keeps its own size at the right; the message takes the spare height because of
    // its stretch factor 1.
    layout->addWidget(ok, 0, Qt::AlignRight);
    // The geometry is fixed after the layout is built, so the pixel checks later work on a 400 by
    // 220 form.
    form->setGeometry(100, 100, 400, 220);
    return form;
}

} // namespace

TEST(EffectPictures, FormWithItsShadow)
{
    setDesktopTransparencyOverride(true);
    auto form = makeDialog();
    auto* shadow = new Shadow(form.get());
    // With fade-in off, the strips are visible at full shadow opacity as soon as the form shows.
    shadow->setFadeIn(false);
    form->show();
    ASSERT_TRUE(shadow->RightStrip()->isVisible());

    const QImage formPicture = form->grab().toImage();
    const QImage right = shadow->RightStrip()->image();
    const QImage bottom = shadow->BottomStrip()->image();
    savePicture(formPicture, QStringLiteral("form.png"));
    savePicture(right, QStringLiteral("strip_right.png"));
    savePicture(bottom, QStringLiteral("strip_bottom.png"));

    // The parts as the desktop lays them together, on a light desktop.
    const QPoint origin(30, 30);
    // The canvas is 80 pixels larger each way: 30 at the left and top for the origin, 50 at the
    // right and bottom, room for the 10-pixel strips.
    QImage desktop(form->width() + 80, form->height() + 80, QImage::Format_ARGB32_Premultiplied);
    desktop.fill(QColor(0xFA, 0xFA, 0xFA));
    QPainter painter(&desktop);
    painter.drawImage(origin, formPicture);
    for (ShadowStrip* strip : {shadow->RightStrip(), shadow->BottomStrip()}) {
        painter.setOpacity(strip->paintOpacity());
        // Strip geometry is global, so the form's top-left is subtracted and the origin added. The
        // right strip at (500, 110) for a form at (100, 100) lands at (430, 40) on the canvas.
        painter.drawImage(origin + strip->geometry().topLeft() - form->geometry().topLeft(), strip->image());
    }
    painter.end();
    savePicture(desktop, QStringLiteral("form_with_shadow.png"));

    // Right beside the form's right edge the shadow is darkest; it fades outwards and is clear above.
    const QPoint edge = origin + QPoint(form->width(), 100);
    const QColor nextToForm = desktop.pixelColor(edge);
    const QColor outermost = desktop.pixelColor(edge + QPoint(9, 0));
    EXPECT_LT(nextToForm.lightness(), outermost.lightness());
    EXPECT_LT(nextToForm.lightness(), 160);
    EXPECT_EQ(desktop.pixelColor(edge + QPoint(10, 0)), QColor(0xFA, 0xFA, 0xFA));
    // Two pixels down at the top right lies above the right strip, which starts 10 pixels below
    // the form's top.
    EXPECT_EQ(desktop.pixelColor(origin + QPoint(form->width() + 2, 2)), QColor(0xFA, 0xFA, 0xFA));
    EXPECT_LT(desktop.pixelColor(origin + QPoint(200, form->height())).lightness(), 160) << "below the form";
    EXPECT_EQ(desktop.pixelColor(origin + QPoint(200, form->height() + 10)), QColor(0xFA, 0xFA, 0xFA));
    setDesktopTransparencyOverride(std::nullopt);
}

TEST(EffectPictures, BalloonToolTipAsTheMainWindowConfiguresIt)
{
    // The settings follow the main window's: 240-pixel width, 20-second auto-pop, OLE colours and
    // a header over a text split by a no-break space.
    setDesktopTransparencyOverride(true);
    auto form = makeDialog();
    form->show();
    BalloonToolTip tips;
    ASSERT_TRUE(tips.Create(form.get()));
    tips.setMaxTipWidth(240);
    tips.setDelayTime(2, 20000);
    tips.setBackColor(0xA2CADD);
    tips.setForeColor(0x292A33);
    auto* ok = form->findChild<QPushButton*>(QStringLiteral("btn_OK"));
    tips.setToolTipHeader(QStringLiteral("Löschen"));
    ASSERT_TRUE(tips.AddTool(ok, QStringLiteral("Löscht die gewählte Reservation und alle Wiederholungen der "
                                                "Serie.") +
                                     QChar(0xA0) + QStringLiteral("Rückgängig nicht möglich.")));
    const QPoint mouse = ok->mapToGlobal(QPoint(ok->width() / 2, ok->height() / 2));
    // The local position is the button's centre and the global one its screen point, so the tip
    // points at the middle of the button.
    QEnterEvent enter(QPointF(ok->width() / 2, ok->height() / 2), QPointF(mouse), QPointF(mouse));
    QCoreApplication::sendEvent(ok, &enter);
    // The timer is not waited for; the initial delay is ended by hand.
    tips.InitialDelayElapsed();
    BalloonWindow* balloon = tips.balloon();
    ASSERT_TRUE(balloon->isVisible());

    const QImage picture = balloon->grab().toImage();
    savePicture(picture, QStringLiteral("balloon.png"));
    // On the form's colour, as it shows over the dialog.
    QImage onForm(picture.size() + QSize(20, 20), QImage::Format_ARGB32_Premultiplied);
    onForm.fill(QColor(0xF0, 0xE4, 0xCB));
    QPainter painter(&onForm);
    painter.drawImage(10, 10, picture);
    painter.end();
    savePicture(onForm, QStringLiteral("balloon_on_form.png"));

    const QRect text = balloon->textRect();
    EXPECT_LE(text.width(), 240);
    EXPECT_TRUE(balloon->rect().contains(text));
    // OLE 0xA2CADD drawn as red 0xDD, green 0xCA, blue 0xA2; the pixel is taken 3 rows above the
    // bottom, below the text.
    EXPECT_EQ(picture.pixelColor(text.center().x(), balloon->rect().bottom() - 3), QColor(0xDD, 0xCA, 0xA2))
        << "the balloon's background";
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << "outside the rounded corner";
    // The top-right corner pixel is transparent, which is where the stem sits when the balloon
    // opens downwards.
    EXPECT_EQ(qAlpha(picture.pixel(picture.width() - 1, 0)), 0) << "beside the stem";

    // Near the bottom of the screen the balloon opens upwards, its stem pointing down at the cursor.
    QEvent leave(QEvent::Leave);
    // Leaving first ends the shown tip, so the next enter starts a new one at the low point.
    QCoreApplication::sendEvent(ok, &leave);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // 4 pixels above the bottom of the available area leaves no room below, so the balloon must
    // open upwards.
    const QPoint low(screen.center().x(), screen.bottom() - 4);
    QEnterEvent enterLow(QPointF(ok->mapFromGlobal(low)), QPointF(low), QPointF(low));
    QCoreApplication::sendEvent(ok, &enterLow);
    tips.InitialDelayElapsed();
    const QImage above = balloon->grab().toImage();
    QImage aboveOnForm(above.size() + QSize(20, 20), QImage::Format_ARGB32_Premultiplied);
    aboveOnForm.fill(QColor(0xF0, 0xE4, 0xCB));
    // The painter ended on the first image, so begin reuses it for the second.
    painter.begin(&aboveOnForm);
    painter.drawImage(10, 10, above);
    painter.end();
    savePicture(aboveOnForm, QStringLiteral("balloon_above_on_form.png"));
    EXPECT_LT(balloon->geometry().bottom(), low.y());
    // Opening upwards moves the stem to the bottom, so the bottom-right pixel is the transparent
    // one now.
    EXPECT_EQ(qAlpha(above.pixel(above.width() - 1, above.height() - 1)), 0) << "beside the stem, below";
    setDesktopTransparencyOverride(std::nullopt);
}
