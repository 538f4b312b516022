#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace tbn {

class ImageButton;
class PictureBox;
class Shadow;

// The program's main window "frm_Main": a frameless 1024 x 768 area with the logo, the three tab buttons
// (availability, reservations, customers), the search button and the button bar (administration, lock,
// quit) along the top, and below them the three containers that hold the tab views for the whole run,
// one shown at a time. Framed, the window is exactly that area, drawn with its own border lines and
// moved by its logo; full-screen, it covers the screen with the area centred.
//
// The window loads once, just before it is first shown (Form_Load). Every end of the program runs through
// CloseTBN: the quit button after a question, and the window's close without one.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int AreaWidth = 1024;
    static constexpr int AreaHeight = 768;
    static constexpr int HeaderHeight = 100;

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Switches to tab 1 (availability), 2 (reservations) or 3 (customers): the cover hides the rebuild,
    // the tab buttons show their active or normal look, the view shown gets the current time window, and
    // ActiveMainView and SearchTarget follow. Another number only sets ActiveMainView.
    void ShowMainTab(int vTab);
    // Key code 114 (F3) opens the search for the visible tab. The tab views pass their lists' keys on here.
    void Form_KeyDown(int KeyCode, int Shift);
    // The logo and the tab and search buttons' pictures from Language/<LanguageName>/ in the program folder
    // ("logo.jpg", "<stem>.jpg", "<stem>_active.jpg"); a missing or unreadable file leaves its picture as
    // it was, without a message.
    void LoadGFXs();
    // Ends the program: the window fades out, a switched display mode and the desktop layout are restored,
    // old reservations deleted, every other form closed, the database closed and compacted, and the event
    // loop left through the exit hook. Runs once; later calls (a close event it causes, one during its
    // fade) do nothing. It returns to its caller, so a form's handler may call it.
    Q_INVOKABLE void CloseTBN();

    // The display mode found at load (0 when it could not be read) and whether the load switched it.
    int StartScreenWidth() const { return m_startScreenWidth; }
    int StartScreenHeight() const { return m_startScreenHeight; }
    bool ResolutionChanged() const { return m_resolutionChanged; }
    bool isLoaded() const { return m_loaded; }
    bool isClosing() const { return m_closing; }

    // What ends the process at the end of CloseTBN (default: leave the application's event loop with
    // code 0); tests replace it. An empty function restores the default.
    static void setExitHook(std::function<void()> hook);

    void setVisible(bool visible) override;

public slots:
    void btn_Availability_Click() { ShowMainTab(1); }
    void btn_Reservation_Click() { ShowMainTab(2); }
    void btn_Customers_Click() { ShowMainTab(3); }
    void btn_Search_Click();
    void btn_Settings_Click();
    void btn_Lock_Click();
    void btn_Quit_Click();
    // The window has faded in: with user management on, the lock backdrop with the login comes up.
    void ucShadow1_FadedIn();

protected:
    void Form_Load();
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ImageButton* makeButton(const QString& name, const QRect& geometry, QWidget* parent);
    PictureBox* makeContainer(const QString& name);
    void layOutFrame();
    void embedView(const QString& formName, QWidget* container);
    // Switches the display to Width x Height (only when the mode found at load is known).
    void ChangeResolution(int Width, int Height);
    // Puts a switched display mode and the desktop layout back; once.
    void restoreDisplay();
    void unloadOtherForms();
    void showLockBack(bool okOnly);

    QWidget* m_area;
    PictureBox* m_picLogo;
    ImageButton* m_btnAvailability;
    ImageButton* m_btnReservation;
    ImageButton* m_btnCustomers;
    ImageButton* m_btnSearch;
    QWidget* m_buttonBar;
    ImageButton* m_btnSettings;
    ImageButton* m_btnLock;
    ImageButton* m_btnQuit;
    PictureBox* m_contAvailability;
    PictureBox* m_contReservations;
    PictureBox* m_contCustomers;
    PictureBox* m_contCommon;
    PictureBox* m_picFrame[3];
    Shadow* m_shadow;

    int m_startScreenWidth = 0;
    int m_startScreenHeight = 0;
    bool m_resolutionChanged = false;
    bool m_displayRestored = false;
    bool m_loaded = false;
    bool m_closing = false;

    // Moving the framed window by its logo.
    bool m_dragging = false;
    QPoint m_dragStart;
    QPoint m_windowStart;
};

// Arranges the main window's administration and lock buttons after the user-management setting: with it,
// the administration button at the left of the button bar and the lock button shown; without it, the
// administration button in the lock button's place and the lock button hidden. Nothing without the main
// window.
void ApplyUserManagementButtons();

// The main window, when it is loaded.
MainWindow* MainForm();

} // namespace tbn
