#pragma once

#include "ReservationSave.h"
#include "main/AvailabilityViewSeams.h"

#include <QWidget>

#include <array>
#include <optional>

class QLabel;

namespace tbn {

class BorderShape;
class DbCombo;
class DbList;
class ImageButton;
class ImageCheck;
class PictureBox;
class Shadow;
class TextBox;

// Registers the factory of the reservation editor "frm_EditorReservation" in the shared-forms registry.
void RegisterReservationEditorForms();

// The reservation editor "frm_EditorReservation": one reservation with its customer (picked in the search
// list or typed in), its day, start time, duration, persons, state, repeats and the customer's
// preferences, with a summary of all of it.
//
// Callers set HideRepeats, EditSerie, ObjectIDs (a new booking only) and ReservationID, in this order, and
// show the form modeless with the main window as owner. Setting ReservationID starts a new opening: the
// next showing loads the fields afresh from the members, so entries loaded for one reservation are never
// saved into another. A new booking takes its window from the availability view's GDATEFROM/GDATETO and
// its day from WorkingDate.
//
// OK checks the customer entries, asks before a changed series loses repeats edited on their own, then
// checks the objects and saves everything in one transaction (ReservationSave). A clash, a failure, or a
// reservation or customer deleted or changed since the editor read it shows its message and leaves the
// editor open with the entries. After a save the view in use is refreshed and
// the customers tab's list read again. Cancel, Esc and closing hide the form without saving; it stays
// loaded until the program ends.
class EditorReservation : public QWidget, public ReservationEditorInput
{
    Q_OBJECT
    Q_PROPERTY(bool HideRepeats READ HideRepeats WRITE setHideRepeats)
    Q_PROPERTY(bool EditSerie READ EditSerie WRITE setEditSerie)
    Q_PROPERTY(QString ObjectIDs READ ObjectIDs WRITE setObjectIDs)
    Q_PROPERTY(int ReservationID READ ReservationID WRITE setReservationID)
    Q_PROPERTY(int CustomerID READ CustomerID WRITE setCustomerID)

public:
    static constexpr int Width = 980;
    static constexpr int Height = 704;
    static constexpr int PrefCount = 8;

    explicit EditorReservation(QWidget* owner = nullptr);
    ~EditorReservation() override;

    void setVisible(bool visible) override;

    bool HideRepeats() const { return m_hideRepeats; }
    void setHideRepeats(bool hide) override { m_hideRepeats = hide; }
    bool EditSerie() const { return m_editSerie; }
    void setEditSerie(bool editSerie) override { m_editSerie = editSerie; }
    QString ObjectIDs() const { return m_objectIDs; }
    void setObjectIDs(const QString& ids) override { m_objectIDs = ids; }
    int ReservationID() const { return m_reservationID; }
    // A caller setting the reservation opens it anew: the next showing loads the fields again.
    void setReservationID(int id) override;
    int CustomerID() const { return m_customerID; }
    void setCustomerID(int id) { m_customerID = id; }

    // Loads the reservation (0: the defaults of a new one) into the working values and the booking fields.
    Q_INVOKABLE void ShowReservationID(int vID);
    // Writes the six summary labels from the working values.
    Q_INVOKABLE void ShowResumee();
    // Shows the customer: the fields named by their Tags, the change labels and the preferences; empty
    // fields when there is no such customer.
    Q_INVOKABLE void ShowID(int vID);
    // Captions, visibility and check states of the preference boxes for the customer.
    Q_INVOKABLE void ShowPrefs(int vID);
    // Filters the customer list by the words of the search text ("" lists every customer).
    Q_INVOKABLE void SetFilter(const QString& vSearchString);
    // Checks the objects and saves customer, reservation, links and series in one transaction; a clash or
    // a failure is shown and nothing is written. True when saved.
    bool SaveRecord();
    // The customer as the lists show it: "First Last (Firm, City)".
    Q_INVOKABLE QString GetListClient() const;
    // What OK hands to the save: members, working values and the customer fields by their Tags.
    ReservationEntries entries() const;

    // Working values and flags, read by tests.
    double ResvDate() const { return m_resvDate; }
    double ResvBegin() const { return m_resvBegin; }
    double ResvEnd() const { return m_resvEnd; }
    int ResvMinutes() const { return m_resvMinutes; }
    int ResvPersons() const { return m_resvPersons; }
    int ResvState() const { return m_resvState; }
    int ResvRecurrency() const { return m_resvRecurrency; }
    int ResvRepetitions() const { return m_resvRepetitions; }
    bool SerieChanged() const { return m_serieChanged; }

public slots:
    void btn_OK_Click();
    void btn_Cancel_Click();
    void btn_Calendar_Click();
    void btn_Search_Click();
    void btn_RemoveFilter_Click();
    void tbx_Persons_LostFocus();
    void tbx_ResvDate_LostFocus();
    void tbx_TimeFrom_LostFocus();
    void tbx_Repetitions_LostFocus();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    // Hides the form, unless the program is ending; the next showing loads again.
    void Form_Unload();
    void dbl_Customers_ItemClick(const Variant& id);
    void dbl_Customers_ItemDblClick(const Variant& id);
    void drp_Duration_Change(const Variant& id);
    void drp_State_Change(const Variant& id);
    void drp_Interval_Change(const Variant& id);
    void tbx_Repetitions_Change();
    // After the day or the start changed: the end follows at the same duration. A row stored without a begin
    // takes its length when it gets a day (lengthAt) and shows it in the duration combo.
    void moveEnd();
    // The minutes the booking runs from this begin: the duration, or while the length is open, up to the
    // stored end where that lies after the begin and within a day, else the default duration.
    int lengthAt(double begin) const;
    // Whether every occurrence the save would write, from this occurrence 0 on, ends by 31.12.9999.
    bool fitsCalendar(double begin, double end) const;
    // The same for the booking moved to this day at its start time and length.
    bool dayFitsCalendar(double day) const;
    // The day as the date field shows it: empty while a stored reservation has no begin.
    QString dateText() const;
    void showRepeatCount(bool show);
    void refreshViews();
    // The customer fields in the order of the form; their Tags name the columns of tbl_Clients.
    QList<QWidget*> customerFields() const;
    QStringList customerColumns() const;

    QLabel* makeCaption(int index, const QString& text, int x, int y, int width);
    TextBox* makeTextBox(const QString& name, const QString& tag, int maxLength, const QRect& geometry);
    DbCombo* makeCombo(const QString& name, const QString& tag, const QRect& geometry);
    QLabel* makeSummary(const QString& name, const QRect& geometry);
    ImageButton* makeButton(const QString& name, const QString& caption, const QRect& geometry);

    // Members.
    bool m_hideRepeats = false;
    bool m_editSerie = true;
    QString m_objectIDs;
    int m_reservationID = 0;
    int m_customerID = 0;

    // Working values.
    // A stored reservation without BeginDate opens with an empty day and start time; OK refuses it until a
    // day is given.
    bool m_beginMissing = false;
    // Such a row's stored end (none when it had none) and whether its length is still open: it stays open
    // until the user picks a duration.
    std::optional<double> m_storedEnd;
    bool m_lengthOpen = false;
    double m_resvDate = 0;
    double m_resvDateTo = 0;
    double m_resvBegin = 0;
    double m_resvEnd = 0;
    double m_resvTimeFrom = 0;
    double m_resvTimeTo = 0;
    int m_resvMinutes = 0;
    int m_resvPersons = 0;
    int m_resvState = 1;
    int m_resvRepParentID = 0;
    int m_resvRecurrency = 1;
    int m_resvRepetitions = 0;
    QString m_resvVenueNames;

    // Flags.
    bool m_serieChanged = false;
    bool m_isLoading = false;
    bool m_isActivated = false;
    // The reservation to open was not found: nothing is loaded and nothing can be saved.
    bool m_loadFailed = false;
    // The stored reservation and customer as they were read; OK writes nothing when either is gone or
    // changed since.
    RowSnapshot m_storedReservation;
    RowSnapshot m_storedCustomer;

    PictureBox* m_imgTitle;
    QLabel* m_lblTitle;
    BorderShape* m_border = nullptr;
    Shadow* m_shadow;

    DbCombo* m_drpSalutation;
    TextBox* m_tbxLastName;
    TextBox* m_tbxFirstName;
    TextBox* m_tbxFirm;
    TextBox* m_tbxAddress;
    TextBox* m_tbxZIP;
    TextBox* m_tbxCity;
    TextBox* m_tbxCountry;
    TextBox* m_tbxPhone;
    TextBox* m_tbxMobile;
    TextBox* m_tbxFax;
    TextBox* m_tbxEmail;
    TextBox* m_tbxComments;
    TextBox* m_tbxClientNo;
    DbCombo* m_drpGroups;
    QLabel* m_lblMutDate;
    QLabel* m_lblMutUser;

    TextBox* m_tbxResvDate;
    ImageButton* m_btnCalendar;
    TextBox* m_tbxTimeFrom;
    DbCombo* m_drpDuration;
    TextBox* m_tbxPersons;
    DbCombo* m_drpState;
    DbCombo* m_drpInterval;
    TextBox* m_tbxRepetitions;
    QLabel* m_lblRep;
    QLabel* m_lblInterval; // Label(20)
    std::array<ImageCheck*, PrefCount + 1> m_prefs{};

    QLabel* m_lblVenue;
    QLabel* m_lblReservationDate;
    QLabel* m_lblPersons;
    QLabel* m_lblObjects;
    QLabel* m_lblState;
    QLabel* m_lblRepetitions;

    TextBox* m_tbxSearch;
    ImageButton* m_btnSearch;
    ImageButton* m_btnRemoveFilter;
    PictureBox* m_picCustomers;
    DbList* m_dblCustomers;

    ImageButton* m_btnOK;
    ImageButton* m_btnCancel;
};

} // namespace tbn
