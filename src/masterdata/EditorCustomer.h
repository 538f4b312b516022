#pragma once

#include "CustomerForms.h"
#include "data/RowSnapshot.h"

#include <QVector>

class QLabel;

namespace tbn {

class DbCombo;
class ImageButton;
class ImageCheck;
class TextBox;

// The customer editor "frm_EditorCustomer": one row of tbl_Clients in controls bound to its columns by
// their Tags, and the customer's preferences as eight check boxes "lbl_Prefs" (index = PrefID of tbl_Prefs;
// a preference without text stays hidden). The customer list sets ID (0: a new customer) and shows it; the
// editor loads the record when it is first shown. OK checks the salutation, the last name and a telephone
// or mobile number, saves the row and its preferences in one transaction, closes and re-reads the customer
// list; a failed save shows the error and keeps the editor open with the input. Cancel closes without
// saving. The editor has no Esc key.
class EditorCustomer : public EditorFrame
{
    Q_OBJECT
    Q_PROPERTY(int ID READ ID WRITE setID)
    Q_PROPERTY(bool UserEditOn READ UserEditOn WRITE setUserEditOn)

public:
    static constexpr int Width = 720;
    static constexpr int Height = 600;

    EditorCustomer();

    int ID() const { return m_ID; }
    void setID(int id) { m_ID = id; }
    bool UserEditOn() const { return m_userEditOn; }
    void setUserEditOn(bool on) { m_userEditOn = on; }

    // Sets ID and shows that customer (no row: empty fields).
    Q_INVOKABLE void ShowID(int vID);
    // Shows the preferences with their texts and the customer's ticks.
    Q_INVOKABLE void ShowPrefs(int vID);
    // Writes the row and the ticked preferences in one transaction; ID becomes the row's key. On failure
    // nothing is written, the error is shown (text 88 with the description) and false comes back. A customer
    // deleted or changed since it was shown (at another workstation, or in another window) is not written
    // over: the message says so (texts 975 with 978 or 979) and false comes back.
    Q_INVOKABLE bool SaveRecord();

    void Form_Load();
    void setVisible(bool visible) override;

public slots:
    void btn_OK_Click();
    void btn_Cancel_Click();

protected:
    void Form_Unload() override;

private:
    TextBox* makeTextBox(const QString& name, const QString& tag, int maxLength, const QRect& geometry);
    DbCombo* makeCombo(const QString& name, const QString& tag, const QRect& geometry);
    // The customer's name as it was shown, for the messages.
    QString customerName() const;

    int m_ID = 0;
    bool m_userEditOn = false;
    bool m_loaded = false;
    DbCombo* m_drpSalutation;
    DbCombo* m_drpGroups;
    TextBox* m_tbxLastName;
    TextBox* m_tbxPhone;
    TextBox* m_tbxMobile;
    QVector<ImageCheck*> m_prefs; // index 0 unused: lbl_Prefs(1) to lbl_Prefs(8)
    QLabel* m_lblMutDate;
    QLabel* m_lblMutUser;
    // The customer as it was shown: its bound columns and preferences.
    RowSnapshot m_stored;
};

} // namespace tbn
