#include "CustomerForms.h"

#include "CustomerList.h"
#include "EditorCustomer.h"
#include "EditorGroups.h"
#include "SettingSelect.h"
#include "controls/PictureBox.h"
#include "controls/Shadow.h"
#include "core/Globals.h"
#include "dialogs/FormPreparation.h"
#include "dialogs/SharedForms.h"
#include "main/MainWindow.h"
#include "main/PickerForms.h"
#include "platform/gui/OleColor.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace tbn {

void RegisterCustomerForms()
{
    SetFormFactory(QStringLiteral("frm_Customers"), [] { return new CustomerList; });
    SetFormFactory(QStringLiteral("frm_EditorCustomer"), [] { return new EditorCustomer; });
    SetFormFactory(QStringLiteral("frm_EditorGroups"),
                   []() -> QWidget* { return AdministrationAllowed() ? new EditorGroups : nullptr; });
    SetFormFactory(QStringLiteral("frm_SettingSelect"),
                   []() -> QWidget* { return AdministrationAllowed() ? new SettingSelect : nullptr; });
}

bool AdministrationAllowed()
{
    const GlobalState& g = globals();
    return !g.UseUserManagement || g.CurrentUserType == 1;
}

void ShowModelessOverMain(QWidget* form)
{
    if (!form) return;
    QWidget* main = MainForm();
    if (main && form->parentWidget() != main) {
        form->setParent(main, form->windowFlags() | Qt::Window);
        form->move(main->frameGeometry().center() - form->rect().center());
    }
    form->setWindowModality(Qt::NonModal);
    form->show();
    form->raise();
    form->activateWindow();
}

EditorFrame::EditorFrame(const QString& name, const QString& designTitle, int width, int height)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(name);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, oleToQColor(palette::Umber));
    pal.setColor(QPalette::WindowText, oleToQColor(palette::Cream));
    setPalette(pal);
    setAutoFillBackground(true);
    setFixedSize(width, height);

    m_imgTitle = new PictureBox(this);
    m_imgTitle->setObjectName(QStringLiteral("img_Title"));
    m_imgTitle->setGeometry(0, 0, width, TitleHeight);
    QPixmap strip(m_imgTitle->size());
    QPainter p(&strip);
    QLinearGradient gradient(0, 0, 0, strip.height());
    gradient.setColorAt(0, oleToQColor(palette::Cream));
    gradient.setColorAt(1, oleToQColor(palette::Sand));
    p.fillRect(strip.rect(), gradient);
    p.setPen(oleToQColor(palette::SandDark));
    p.drawLine(0, strip.height() - 1, strip.width(), strip.height() - 1);
    p.end();
    m_imgTitle->setPicture(strip);

    m_lblTitle = new QLabel(designTitle, this);
    m_lblTitle->setObjectName(QStringLiteral("lbl_Title"));
    m_lblTitle->setGeometry(20, 11, width - 25, 34);
    QFont f = font();
    f.setPointSizeF(12);
    f.setBold(true);
    m_lblTitle->setFont(f);
    m_lblTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette titlePal = m_lblTitle->palette();
    titlePal.setColor(QPalette::WindowText, oleToQColor(palette::Umber));
    m_lblTitle->setPalette(titlePal);

    m_border = new BorderShape(this);
    m_shadow = new Shadow(this);
    AttachTitleDrag(this, m_imgTitle);
    AttachTitleDrag(this, m_lblTitle);
}

void EditorFrame::stretchBorder()
{
    m_border->setGeometry(0, 0, width(), height());
    m_border->raise();
}

QLabel* EditorFrame::makeLabel(const QString& name, const QString& caption, const QRect& geometry)
{
    auto* label = new QLabel(caption, this);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

void EditorFrame::unload()
{
    close();
}

void EditorFrame::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (m_unloading || globals().AppClosing) return;
    m_unloading = true;
    Form_Unload();
    hide();
    // Gone for the registry at once: neither its entry nor its name finds it while it waits for deletion.
    ForgetForm(this);
    setObjectName(QString());
    deleteLater();
    afterUnload();
}

} // namespace tbn
