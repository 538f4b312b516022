/*
 * A backdrop window laid over its owner. On its first showing it loads itself, puts the shared
 * login above it, and then waits for the login to call LoginOkay or LoginCancel. Both calls end in
 * unload, which takes the backdrop and the login out of the form registry and deletes them later.
 * Until then, close requests are ignored.
 */
#include "LockBack.h"

#include "LoginForm.h"
#include "controls/Shadow.h"
#include "dialogs/FormPreparation.h"
#include "dialogs/SharedForms.h"
#include "platform/gui/OleColor.h"

#include <QCloseEvent>
#include <QMetaObject>

namespace tbn {

LockBack::LockBack(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frm_LockBack"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, oleToQColor(palette::Umber));
    setPalette(pal);
    setAutoFillBackground(true);
    m_shadow = new Shadow(this);
}

LockBack::~LockBack() = default;

void LockBack::setVisible(bool visible)
{
    // Only the first showing loads; the backdrop is made visible before showLogin, so the login
    // appears above an already shown window.
    if (visible && !m_loaded) {
        m_loaded = true;
        Form_Load();
        QWidget::setVisible(true);
        showLogin();
        return;
    }
    QWidget::setVisible(visible);
}

void LockBack::Form_Load()
{
    if (QWidget* mainForm = parentWidget()) setGeometry(mainForm->frameGeometry());
    m_shadow->setFadeTime(FadeTime);
    SetFormAlpha(this, Alpha);

    m_login = qobject_cast<LoginForm*>(SharedForm(QStringLiteral("frm_Login")));
    if (!m_login) m_login = new LoginForm;
    m_login->setTitle(QStringLiteral("Anmeldung"));
}

void LockBack::showLogin()
{
    if (!m_login) return;
    // The backdrop owns the login, so the dialog stays above it; it stands in the middle of the backdrop.
    m_login->setParent(this, m_login->windowFlags());
    m_login->move(geometry().center() - QPoint(m_login->width() / 2, m_login->height() / 2));
    m_login->show();
}

void LockBack::unload()
{
    // Guards against a second unload, and the flag also lets closeEvent accept from now on.
    if (m_unloading) return;
    m_unloading = true;
    hide();
    // Out of the registry and nameless, so the next lock makes a new backdrop and login; both go once the
    // event that ended the login is done.
    for (QWidget* form : {static_cast<QWidget*>(m_login.data()), static_cast<QWidget*>(this)}) {
        if (!form) continue;
        if (form != this) form->hide();
        ForgetForm(form);
        form->setObjectName(QString());
    }
    // A login parented to the backdrop goes with it as a child; only one parented elsewhere is
    // deleted on its own.
    if (m_login && m_login->parentWidget() != this) m_login->deleteLater();
    deleteLater();
}

void LockBack::LoginOkay()
{
    unload();
    if (QWidget* mainForm = parentWidget()) mainForm->activateWindow();
}

void LockBack::LoginCancel()
{
    // The main window is taken before unload and held in a QPointer, so a window deleted in the
    // meantime is skipped.
    QPointer<QWidget> mainForm = parentWidget() ? parentWidget() : LoadedForm(QStringLiteral("frm_Main"));
    unload();
    if (mainForm) QMetaObject::invokeMethod(mainForm, "CloseTBN", Qt::QueuedConnection);
}

void LockBack::closeEvent(QCloseEvent* event)
{
    if (!m_unloading) event->ignore();
}

void RegisterLoginForms()
{
    SetFormFactory(QStringLiteral("frm_Login"), [] { return new LoginForm; });
    SetFormFactory(QStringLiteral("frm_LockBack"), [] { return new LockBack(LoadedForm(QStringLiteral("frm_Main"))); });
}

} // namespace tbn
