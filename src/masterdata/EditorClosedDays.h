#pragma once

#include "data/RowSnapshot.h"

#include <QObject>
#include <QPoint>

class QLabel;
class QWidget;

namespace tbn {

class DbList;
class ImageButton;
class ImageCheck;
class PictureBox;
class TextBox;
class VenueEditorsFrame;

// The closed days in the lower part of the opening-hours editor: the list "dbl_ClosedDays" (name, date,
// yearly mark) in the picture box "pic_Venues", the entry fields "tbx_DayName", "tbx_ClosedDate" (with the
// date picker behind "btn_Calendar") and "lbl_Yearly", the audit labels, the add, save and delete buttons in
// their three states and the four move buttons of the list. The controls are children of the editor.
class ClosedDaysPart : public QObject
{
    Q_OBJECT

public:
    // Builds the controls into the form with the entry area's top-left corner at `origin`.
    ClosedDaysPart(VenueEditorsFrame* form, QPoint origin);

    // Sets up the list and reads the closed days (the form's load).
    void loadList();

    // Shows the closed day of that key in the entry fields; 0 shows an empty new day.
    void ShowClosedDayID(int vClosedDayID);
    // Saves the entry: a date field that holds no date is refused with a message; a failed write shows
    // its error and keeps the entry, and so does a day deleted or changed since it was shown. True when the
    // day was stored.
    bool SaveDay();
    // Deletes the list's cursor row after a question.
    void DeleteDay();
    void PickDate();

    // Whether the entry holds an edit that the save button would store.
    bool hasUnsavedEntry() const;
    int closedDayID() const { return m_ClosedDayID; }

private:
    void entryChanged();
    void listKeyDown(int& keyCode, int& shift);

    VenueEditorsFrame* m_form;
    int m_ClosedDayID = 0;
    // The closed day as it was shown; the save writes nothing over a day deleted or changed since.
    RowSnapshot m_stored;
    PictureBox* m_picVenues;
    DbList* m_list;
    TextBox* m_tbxDayName;
    TextBox* m_tbxClosedDate;
    ImageButton* m_btnCalendar;
    ImageCheck* m_lblYearly;
    QLabel* m_lblMutDate;
    QLabel* m_lblMutUser;
    ImageButton* m_btnAddDay;
    ImageButton* m_btnSaveDay;
    ImageButton* m_btnDeleteDay;
};

} // namespace tbn
