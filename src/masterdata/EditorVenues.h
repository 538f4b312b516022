#pragma once

#include "VenueEditorsFrame.h"
#include "data/RowSnapshot.h"

class QMimeData;

namespace tbn {

class DbCombo;
class ImageButton;
class ImageCheck;
class PictureBox;
class TextBox;

// The room and table editor "frm_EditorVenues": on the left the rooms (list "dbl_Venues" with the name and
// the active mark, the entry "tbx_VenueText" and "chk_Active"), on the right the panel "cont_Tables" with the
// tables of the shown room (list "dbl_Objects", entry "tbx_ObjectText", "tbx_Persons", "drp_Type"). Each half
// has its add, save and delete buttons in three states and four move buttons; rows are reordered by dragging
// them within their own list. A save writes nothing over a room or table deleted or changed since it was
// shown, and says so. Cancel shows the active tab again; during the first-run chain closing makes the
// first active room current and opens the opening-hours editor.
class EditorVenues : public VenueEditorsFrame
{
    Q_OBJECT

public:
    static constexpr int Width = 780;
    static constexpr int Height = 620;

    EditorVenues();

    Q_INVOKABLE void ShowVenueID(int vVenueID);
    Q_INVOKABLE void ShowVenueObjectID(int vVenueObjectID);

    int venueID() const { return m_VenueID; }
    int venueObjectID() const { return m_VenueObjectID; }
    int dragState() const { return m_DragState; }

public slots:
    void btn_SaveVenue_Click();
    void btn_SaveObject_Click();
    void btn_DeleteVenue_Click();
    void btn_DeleteObject_Click();
    void btn_Cancel_Click();

protected:
    void Form_Unload() override;

private:
    void Form_Load();
    void venueChanged();
    void objectChanged();
    void dragStart(int list);
    void dragOver(int list, int& effect);
    void dragDrop(int list);

    int m_VenueID = 0;
    int m_VenueObjectID = 0;
    // The venue and the object as they were shown; a save writes nothing over a row deleted or changed since.
    RowSnapshot m_storedVenue;
    RowSnapshot m_storedObject;
    int m_DragID = 0;
    int m_DragState = 0;

    PictureBox* m_picVenues;
    DbList* m_dblVenues;
    TextBox* m_tbxVenueText;
    ImageCheck* m_chkActive;
    QLabel* m_lblMutDate;
    QLabel* m_lblMutUser;
    ImageButton* m_btnAddVenue;
    ImageButton* m_btnSaveVenue;
    ImageButton* m_btnDeleteVenue;
    PictureBox* m_contTables;
    PictureBox* m_picObjects;
    DbList* m_dblObjects;
    TextBox* m_tbxObjectText;
    TextBox* m_tbxPersons;
    DbCombo* m_drpType;
    ImageButton* m_btnAddObject;
    ImageButton* m_btnSaveObject;
    ImageButton* m_btnDeleteObject;
    ImageButton* m_btnOK;
};

} // namespace tbn
