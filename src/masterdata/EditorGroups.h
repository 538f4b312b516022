#pragma once

#include "CustomerForms.h"
#include "data/RowSnapshot.h"

class QLabel;

namespace tbn {

class DbList;
class ImageButton;
class ListModel;
class PictureBox;
class TextBox;

// The customer groups editor "frm_EditorGroups": the groups (tbl_Groups) in the list "dbl_Groups" beside
// the name and comment of the group shown ("tbx_GroupName", "tbx_Comments", bound by their Tags). Three
// button states: showing (add shown, save hidden, delete shown for a stored group), edited (after any
// change of the texts: add hidden, save shown). Saving and deleting end on an empty new group. A failed
// save shows the error and keeps the input. Cancel adds the default administrator when no administrator
// exists and closes; Esc only closes. While the first-run chain runs (HideWizard false), closing opens the
// room editor. Only for users who may administer the program.
class EditorGroups : public EditorFrame
{
    Q_OBJECT

public:
    static constexpr int Width = 660;
    static constexpr int Height = 470;

    EditorGroups();

    // Shows that group, or an empty new one for 0 (or a key without row).
    Q_INVOKABLE void ShowID(int vID);
    // Writes the entry (a new row gets the next key) and empties it; false after an error, or for a group
    // deleted or changed since it was shown, which is said.
    Q_INVOKABLE bool SaveRecord();
    // The edited state: add hidden, save shown.
    Q_INVOKABLE void CheckForSave();

    int GroupID() const { return m_GroupID; }
    void setVisible(bool visible) override;

public slots:
    void btn_Add_Click();
    void btn_Save_Click();
    void btn_Delete_Click();
    void btn_Cancel_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void afterUnload() override;

private:
    void Form_Load();
    ImageButton* makeButton(const QString& name, const QString& caption, const QRect& geometry);

    int m_GroupID = 0;
    // The group as it was shown; the save writes nothing over a group deleted or changed since.
    RowSnapshot m_stored;
    PictureBox* m_picVenues;
    DbList* m_dbList;
    ListModel* m_List;
    TextBox* m_tbxGroupName;
    TextBox* m_tbxComments;
    QLabel* m_lblMutDate;
    QLabel* m_lblMutUser;
    ImageButton* m_btnAdd;
    ImageButton* m_btnSave;
    ImageButton* m_btnDelete;
};

} // namespace tbn
