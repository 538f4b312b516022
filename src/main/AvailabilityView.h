#pragma once

#include "TabView.h"
#include "TimeBar.h"

#include <QStringList>
#include <QWidget>

#include <vector>

class QLabel;

namespace tbn {

class ImageButton;
class PictureBox;

// Registers the factory of the availability view "frm_Availability" in the shared-forms registry, so that
// the main window makes it when it embeds its tab views.
void RegisterAvailabilityForm();

// The availability view "frm_Availability", the first tab of the main window: the objects (tables) of
// the current room as a grid of tiles, for the working date and the time window of its time bar, showing
// either the free objects (the start) or the booked ones. A click on a tile selects it or takes it out of
// the selection; btn_AddSelect books the selected free objects in the reservation editor, btn_Edit opens
// the reservation of one selected booked object through the reservations list. The three picker buttons
// choose the date, the time window and the room; four buttons scroll the grid.
//
// Tiles sit 5 to a row, 177 x 127 pixels each, on the carrier pic_Scroller inside the frame pic_List. A
// tile is the four elements of the arrays pic_Object, btn_Object, lbl_Object and lbl_Persons with one
// index (from 1; element 0 is the hidden template). Slots are made on demand and reused, never unloaded.
class AvailabilityView : public QWidget, public TabView, public TimeBarHost
{
    Q_OBJECT

public:
    static constexpr int FormWidth = 1024;
    static constexpr int FormHeight = 668;

    explicit AvailabilityView(QWidget* parent = nullptr);
    ~AvailabilityView() override;

    // Scroll offset of the grid (0 or more; the carrier's top is minus this once a scroll ran) and the
    // height of the tile grid (rows x 127).
    int lScrollStart = 0;
    int lScrollMax = 0;

    // The selected objects' keys in the order they were selected.
    QStringList ObjectSelected() const { return m_selected; }
    // Whether the selection holds the key ("ID=" and the object's key); letter case does not count.
    bool IsSelected(const QString& vIndex) const;
    // Takes the key out of the selection; a missing key is nothing to remove.
    void RemoveSelected(const QString& vIndex);

    bool showAvailable() const { return bShowAvailable; }
    QString sqlWhere() const { return strSQLWhere; }

    // TabView and TimeBarHost.
    void ShowTimeBar(const Variant& timeFrom, const Variant& timeTo) override;
    void SetTimeFilter(bool vClearSelected) override;
    void RefreshTimeBar() override;
    void SetFilter(const Variant& vSearchString, bool vClearSelected) override;
    void RefreshTimeFilter() override;
    void SetVenue() override;
    void ShowResvHeader() override;

    // WorkingDate from the date picker, the time bar for the shared window, then the grid.
    void RefreshReservations(bool vClearSelected);
    // Reads the objects (of the current room, narrowed by vSearch) and places a tile for each that is free
    // (free mode) or booked (booked mode) under the reservation condition vstrSQLWhere. In the free mode
    // every booked table leaves the selection, in the booked mode each that gets a tile. A build that fails
    // shows the error once and leaves the grid empty.
    void ShowObjectsList(const QString& vstrSQLWhere, const QString& vSearch, bool vClearSelected);
    // True when no reservation under the condition (" WHERE ..." or "") books the object; otherwise false
    // with vReservationID the reservation that begins first. Raises tbn::Error when it cannot be read,
    // so a failed check never counts an object as free.
    bool IsObjectOK(int vVenueObjectID, const QString& vSQLWhere, int& vReservationID);
    // Frees every tile slot (hidden, Tag "").
    void UnloadAllButtons();
    // The lowest free tile slot, made when there is none.
    int SelectButton();
    // Moves the grid's carrier to the top vY in shrinking steps, drawing each one.
    void StartScrollToY(int vY);

    // The tile slots (1 up to slotCount()); element 0 is the template.
    int slotCount() const { return int(m_btnObject.size()) - 1; }
    PictureBox* pic_Object(int i) const { return element(m_picObject, i); }
    ImageButton* btn_Object(int i) const { return element(m_btnObject, i); }
    QLabel* lbl_Object(int i) const { return element(m_lblObject, i); }
    QLabel* lbl_Persons(int i) const { return element(m_lblPersons, i); }
    TimeBar* timeBar() const { return m_timeBar; }

    // The click of tile i, from its button, its labels or its picture box.
    void btn_Object_Click(int index);

public slots:
    void btn_AddSelect_Click();
    void btn_Edit_Click();
    void btn_CancelSelect_Click();
    void btn_ShowOK_Click();
    void btn_ShowNOK_Click();
    void btn_Calendar_Click();
    void btn_SelectTime_Click();
    void btn_Rooms_Click();
    void btn_MoveTop_Click();
    void btn_MoveUp_Click();
    void btn_MoveDown_Click();
    void btn_MoveBottom_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void ScrollUp();
    void ScrollDown();
    // The reservation condition of the working date and the shown window.
    QString reservationCondition() const;
    // The pictures and colours of tile i for its state.
    void setTileLook(int i, bool free, bool selected);
    void setTileColors(int i, bool selected);
    void showEmptyGrid();
    // After a build: the scroll offset within the new grid's height, and the carrier at it.
    void keepScrollInsideGrid();
    ImageButton* makeButton(const QString& name, const QRect& geometry, void (AvailabilityView::*slot)());
    QLabel* makeLabel(const QString& name, QWidget* parent, const QRect& geometry, double points, bool bold);
    template <class T> static T* element(const std::vector<T*>& array, int i)
    {
        return i >= 0 && i < int(array.size()) ? array[size_t(i)] : nullptr;
    }

    QStringList m_selected; // object keys, in selection order
    bool bShowAvailable = true;
    QString strSQLWhere;

    ImageButton* m_btnShowOK;
    ImageButton* m_btnShowNOK;
    ImageButton* m_btnAddSelect;
    ImageButton* m_btnEdit;
    ImageButton* m_btnCancelSelect;
    ImageButton* m_btnCalendar;
    ImageButton* m_btnSelectTime;
    ImageButton* m_btnRooms;
    ImageButton* m_btnMoveTop;
    ImageButton* m_btnMoveUp;
    ImageButton* m_btnMoveDown;
    ImageButton* m_btnMoveBottom;
    QLabel* m_lblVenue;
    QLabel* m_lblReservationDate;
    PictureBox* m_picAvailState;
    QLabel* m_lblAvailState;
    PictureBox* m_picList;
    PictureBox* m_picScroller;
    TimeBar* m_timeBar;
    std::vector<PictureBox*> m_picObject;
    std::vector<ImageButton*> m_btnObject;
    std::vector<QLabel*> m_lblObject;
    std::vector<QLabel*> m_lblPersons;
};

} // namespace tbn
