#include "WindowFrame.h"

#include "FormPreparation.h"
#include "SharedForms.h"
#include "controls/PictureBox.h"
#include "controls/Shadow.h"
#include "platform/gui/OleColor.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace tbn {

BorderShape::BorderShape(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MyBorder"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BorderShape::stretch()
{
    if (QWidget* window = parentWidget()) setGeometry(0, 0, window->width(), window->height());
    raise();
}

void BorderShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(oleToQColor(palette::SandDark));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void SetTextColor(QWidget* widget, quint32 ole)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, oleToQColor(ole));
    widget->setPalette(pal);
}

QFont PointFont(QFont font, double points, bool bold)
{
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void StyleFramelessWindow(QWidget* window)
{
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, oleToQColor(palette::Umber));
    pal.setColor(QPalette::WindowText, oleToQColor(palette::Cream));
    window->setPalette(pal);
    window->setAutoFillBackground(true);
}

void PaintTitleStrip(PictureBox* picture)
{
    QPixmap strip(picture->size());
    QPainter p(&strip);
    QLinearGradient gradient(0, 0, 0, strip.height());
    gradient.setColorAt(0, oleToQColor(palette::Cream));
    gradient.setColorAt(1, oleToQColor(palette::Sand));
    p.fillRect(strip.rect(), gradient);
    p.setPen(oleToQColor(palette::SandDark));
    p.drawLine(0, strip.height() - 1, strip.width(), strip.height() - 1);
    p.end();
    picture->setPicture(strip);
}

QLabel* MakeTitleLabel(QWidget* window, const QString& title, double points)
{
    auto* label = new QLabel(title, window);
    label->setObjectName(QStringLiteral("lbl_Title"));
    label->setFont(PointFont(window->font(), points, true));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetTextColor(label, palette::Umber);
    return label;
}

WindowFrame MakeTitleStrip(QWidget* window, const QString& title, int width, const QRect& labelGeometry)
{
    WindowFrame frame{};
    frame.imgTitle = new PictureBox(window);
    frame.imgTitle->setObjectName(QStringLiteral("img_Title"));
    frame.imgTitle->setGeometry(0, 0, width, FrameTitleHeight);
    PaintTitleStrip(frame.imgTitle);
    frame.lblTitle = MakeTitleLabel(window, title, 12);
    frame.lblTitle->setGeometry(labelGeometry);
    AttachTitleDrag(window, frame.imgTitle);
    AttachTitleDrag(window, frame.lblTitle);
    return frame;
}

WindowFrame MakeWindowFrame(QWidget* window, const QString& title, int width)
{
    WindowFrame frame = MakeTitleStrip(window, title, width, QRect(20, 11, width - 25, 34));
    frame.border = new BorderShape(window);
    frame.shadow = new Shadow(window);
    return frame;
}

void FramedWindow::buildFrame(QWidget* window, const QString& name, const QString& title, int width, int height)
{
    window->setObjectName(name);
    StyleFramelessWindow(window);
    window->resize(width, height);
    const WindowFrame frame = MakeWindowFrame(window, title, width);
    m_imgTitle = frame.imgTitle;
    m_lblTitle = frame.lblTitle;
    m_border = frame.border;
    m_shadow = frame.shadow;
}

void ShowModelessOver(QWidget* form, QWidget* owner, OwnerPlacement placement)
{
    if (!form) return;
    if (owner && form != owner && form->parentWidget() != owner) {
        form->setParent(owner, form->windowFlags() | Qt::Window);
        if (placement == OwnerPlacement::CentreWhenAdopted)
            form->move(owner->frameGeometry().center() - form->rect().center());
    }
    if (owner && placement == OwnerPlacement::CentreAlways)
        form->move(owner->frameGeometry().center() - form->rect().center());
    form->show();
    if (form->isVisible()) {
        form->raise();
        form->activateWindow();
    }
}

void ShowSharedFormModeless(const QString& name, OwnerPlacement placement)
{
    QWidget* form = SharedForm(name);
    if (!form) return;
    ShowModelessOver(form, LoadedForm(QStringLiteral("frm_Main")), placement);
}

} // namespace tbn
