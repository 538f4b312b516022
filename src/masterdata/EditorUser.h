#pragma once

#include "EditorSettingsBase.h"
#include "data/RowSnapshot.h"

namespace tbn {

class DbList;

// The user editor "frm_EditorUser": the list of all users (dbl_Users) and the fields of one user, with add,
// save, delete and cancel. Passwords are never shown: the password box starts empty for every user, a typed
// password is stored as a salted hash, and an empty box keeps a stored user's password (a new user needs
// one); a password of blanks only is refused for every user. The last administrator can be neither deleted
// nor made a user, and the signed-in user cannot delete himself; such a request is refused with a message
// and nothing is written.
//
// Cancel adds the default administrator when no administrator is left, then closes; Esc closes without.
// While the first-run chain runs (HideWizard False), closing shows the room editor "frm_EditorVenues".
class EditorUser : public SettingsEditorBase
{
    Q_OBJECT
    Q_PROPERTY(int UserID READ UserID)

public:
    static constexpr int Width = 820;
    static constexpr int Height = 630;

    EditorUser();

    int UserID() const { return m_userId; }

    // Shows user vUserID (0: an empty new user of type 2) in add mode.
    void ShowUserID(int vUserID);
    // Writes the fields into the row of the shown user, adding it when there is none, then shows an empty
    // new user. False (after the error message, the fields kept) when the database refused the row, or when
    // the user was deleted or changed since he was shown.
    bool SaveRecord();
    // Save mode: the add button hides and the save button shows.
    void CheckForSave();

public slots:
    void btn_AddUser_Click();
    void btn_SaveUser_Click();
    void btn_DeleteUser_Click();
    void btn_Cancel_Click();

protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The number of users of type 1 other than userId.
    static int otherAdministrators(int userId);
    // The stored user type of the user; 0 when there is no such row.
    static int storedUserType(int userId);

    int m_userId = 0;
    // The user as shown (the fields and the stored password); the save writes nothing over a user deleted or
    // changed since.
    RowSnapshot m_stored;
    DbList* m_dblUsers;
    DbCombo* m_drpUserTypeFX;
    TextBox* m_tbxPassword;
    ImageButton* m_btnAddUser;
    ImageButton* m_btnSaveUser;
    ImageButton* m_btnDeleteUser;
    QLabel* m_lblMutDate;
    QLabel* m_lblMutUser;
};

} // namespace tbn
