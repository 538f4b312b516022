#pragma once

#include "dialogs/DialogFrame.h"

class QLabel;

namespace tbn {

class DbCombo;
class LockBack;
class TextBox;

// The login "frm_Login", on the frame of the message dialogs: the user is chosen in the combo box
// "drp_User" (every user, by login name) and the password typed into the masked box "tbx_Password" (at
// most 20 characters typed). The captions "Benutzername" and "Passwort" are the label array "Label" (0 and
// 1). The lock backdrop (LockBack) sets Title, becomes its owner and shows it; the main window sets OKOnly
// before that. The form is used for one login and goes with its backdrop.
//
// It is shown without waiting, so the event loop goes on, but it is modal to the whole program: while it
// is up no other window of the program takes a click or a key.
//
// OK, and Enter in the password box: without a chosen user (or without a row for it) the focus goes back
// to drp_User. The right password (stored hash, or a plain stored value, which is then replaced by a hash)
// makes the user current (CurrentUserName, CurrentUserID, CurrentUserType), shows frm_Main's btn_Settings
// to administrators (type 1) only, closes the administration windows for everyone else, sets Result 6,
// closes the login and calls the backdrop's LoginOkay. A wrong password shows language texts 142 and 143
// and leaves the dialog open with the focus in the password box.
// Cancel (shown only without OKOnly), Esc and closing by the window system at start-up: Result 2, the login
// closes and the backdrop's LoginCancel ends the program. With OKOnly, Esc and closing do nothing.
class LoginForm : public DialogFrame
{
    Q_OBJECT
    Q_PROPERTY(bool OKOnly READ OKOnly WRITE setOKOnly)
    Q_PROPERTY(QString Title READ Title WRITE setTitle)
    Q_PROPERTY(int Result READ Result)

public:
    static constexpr int PasswordMaxLength = 20;

    explicit LoginForm(QWidget* owner = nullptr);
    ~LoginForm() override;

    // True: only OK, in Cancel's place (the program is locked); False: OK and Cancel (start-up).
    bool OKOnly() const { return m_okOnly; }
    void setOKOnly(bool okOnly) { m_okOnly = okOnly; }

public slots:
    void btn_OK_Click();
    void btn_Cancel_Click();
    // Closing by the window system.
    void reject() override;

protected:
    void Form_Load() override;
    void onEscape() override;

private:
    struct UserRow
    {
        qint64 id = 0;
        QString firstName;
        QString lastName;
        QString password;
        bool passwordNull = true;
        int userType = 0;
    };
    // Reads the row of the user chosen in drp_User; false when none is chosen, there is no such row or the
    // read fails.
    bool readChosenUser(UserRow& user) const;
    // Replaces the user's stored password by a hash of it; a failure leaves the row as it was.
    static void storePasswordHash(qint64 userId, const QString& password);
    LockBack* backdrop() const;

    DbCombo* m_drpUser;
    TextBox* m_tbxPassword;
    QLabel* m_lblUser;
    QLabel* m_lblPassword;
    bool m_okOnly = false;
    bool m_done = false;
};

// Closes the administration windows (the administration menu and the editors of users, customer groups,
// venues, opening hours and settings) that are open; the others stay.
void CloseAdministrationWindows();

} // namespace tbn
