#pragma once

#include "LoginForm.h"

#include <QPointer>
#include <QWidget>

namespace tbn {

class Shadow;

// The lock backdrop "frm_LockBack": a frameless, almost opaque window (opacity 230 of 255) laid exactly
// over the main window "frm_Main", its owner, that fades in over 500 ms and carries the login "frm_Login"
// above it. The main window shows it at start-up (with user management) and when its lock button is
// pressed, after it has set the login's OKOnly. The backdrop is never left without its login: it ignores
// being closed, and it goes only when the login ends; it then unloads itself and its login, so the next
// lock makes both anew.
class LockBack : public QWidget
{
    Q_OBJECT

public:
    static constexpr int FadeTime = 500;
    static constexpr int Alpha = 230;

    explicit LockBack(QWidget* owner = nullptr);
    ~LockBack() override;

    void setVisible(bool visible) override;

    LoginForm* login() const { return m_login; }

public slots:
    // The login succeeded: the backdrop goes.
    void LoginOkay();
    // The login was cancelled at start-up: the backdrop goes and the program ends through frm_Main's
    // CloseTBN (invoked once the current event is done).
    void LoginCancel();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void showLogin();
    void unload();

    Shadow* m_shadow;
    QPointer<LoginForm> m_login;
    bool m_loaded = false;
    bool m_unloading = false;
};

// Registers the factories of the login "frm_Login" and the lock backdrop "frm_LockBack" with the shared
// forms (SharedForms.h). The main window locks the program with
//     SharedForm("frm_Login")->setProperty("OKOnly", true);   // false at start-up: Cancel ends the program
//     SharedForm("frm_LockBack")->show();
// Both forms unload themselves when the login ends, so every login makes new ones.
void RegisterLoginForms();

} // namespace tbn
