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
#include "platform/gui/OleColor.h"

#include <QCloseEvent>
#include <QLabel>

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

void ShowModelessOverMain(QWidget* form)
{
    ShowModelessOver(form, MainForm(), OwnerPlacement::CentreWhenAdopted);
}

EditorFrame::EditorFrame(const QString& name, const QString& designTitle, int width, int height)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    buildFrame(this, name, designTitle, width, height);
    setFixedSize(width, height);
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
