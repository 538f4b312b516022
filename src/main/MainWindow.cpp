#include "MainWindow.h"

#include "TabView.h"
#include "controls/BalloonToolTip.h"
#include "controls/ControlArray.h"
#include "controls/ImageButton.h"
#include "controls/PictureBox.h"
#include "controls/Pictures.h"
#include "controls/Shadow.h"
#include "controls/VirtualKeys.h"
#include "core/Conversions.h"
#include "core/Globals.h"
#include "data/Settings.h"
#include "data/StartupShutdown.h"
#include "dialogs/Cover.h"
#include "dialogs/FormPreparation.h"
#include "dialogs/SearchDialog.h"
#include "dialogs/SharedForms.h"
#include "language/Language.h"
#include "platform/DisplayMode.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Version.h"
#include "platform/gui/OleColor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <QWindow>

#include <exception>

namespace tbn {
namespace {

// The design of the area: the logo, the tabs and the search button side by side along the top, the button
// bar at the right; the containers fill the rest.
constexpr QRect LogoRect(0, 0, 230, MainWindow::HeaderHeight);
constexpr int TabTop = 0;
constexpr int TabWidth = 140;
constexpr int TabHeight = MainWindow::HeaderHeight;
constexpr int FirstTabLeft = 236;
constexpr int SearchLeft = FirstTabLeft + 3 * TabWidth + 4;
constexpr int SearchWidth = 100;
constexpr QRect ButtonBarRect(SearchLeft + SearchWidth + 8, 31, 252, 36);
constexpr int BarButtonWidth = 82;
constexpr int BarButtonGap = 3;
constexpr QRect ContainerRect(0, MainWindow::HeaderHeight, MainWindow::AreaWidth,
                              MainWindow::AreaHeight - MainWindow::HeaderHeight);
// The line under the header that the tab pictures continue.
constexpr int HeaderLine = 2;

// The balloon tool tips of the whole program.
constexpr int ToolTipMaxWidth = 240;
constexpr int ToolTipAutoPop = 20000;
constexpr quint32 ToolTipBack = 0xA2CADD;
constexpr quint32 ToolTipFore = 0x292A33;

constexpr int KeyF3 = 114;

std::function<void()>& exitHook()
{
    static std::function<void()> hook;
    return hook;
}

void leaveEventLoop()
{
    if (exitHook())
        exitHook()();
    else if (QThread::currentThread()->loopLevel() > 0)
        // Only a running loop is told to end: a request without one would end the next dialog at once.
        QCoreApplication::exit(0);
}

// The area the controls live on: umber, with the header's closing line.
class MainArea : public QWidget
{
public:
    explicit MainArea(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), oleToQColor(palette::Umber));
        painter.fillRect(0, MainWindow::HeaderHeight - HeaderLine, width(), HeaderLine, oleToQColor(palette::Sand));
    }
};

// Runs a step of the load or the shutdown that may fail on the data side; a failure skips the step.
template <class F> void skipOnError(F&& step)
{
    try {
        step();
    } catch (const std::exception&) {
    }
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frm_Main"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, oleToQColor(palette::Umber));
    setPalette(pal);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);

    m_area = new MainArea(this);
    m_area->setGeometry(0, 0, AreaWidth, AreaHeight);

    m_contAvailability = makeContainer(QStringLiteral("cont_Availability"));
    m_contReservations = makeContainer(QStringLiteral("cont_Reservations"));
    m_contCustomers = makeContainer(QStringLiteral("cont_Customers"));
    m_contCommon = makeContainer(QStringLiteral("cont_Common"));
    m_contCommon->setVisible(false);

    m_picLogo = new PictureBox(m_area);
    m_picLogo->setObjectName(QStringLiteral("pic_Logo"));
    m_picLogo->setGeometry(LogoRect);
    m_picLogo->setCursor(Qt::SizeAllCursor);
    m_picLogo->installEventFilter(this);

    m_btnAvailability =
        makeButton(QStringLiteral("btn_Availability"), QRect(FirstTabLeft, TabTop, TabWidth, TabHeight), m_area);
    m_btnReservation = makeButton(QStringLiteral("btn_Reservation"),
                                  QRect(FirstTabLeft + TabWidth, TabTop, TabWidth, TabHeight), m_area);
    m_btnCustomers = makeButton(QStringLiteral("btn_Customers"),
                                QRect(FirstTabLeft + 2 * TabWidth, TabTop, TabWidth, TabHeight), m_area);
    m_btnSearch = makeButton(QStringLiteral("btn_Search"), QRect(SearchLeft, TabTop, SearchWidth, TabHeight), m_area);
    // The tab and search buttons have no caption: the language's pictures carry their words (LoadGFXs).

    m_buttonBar = new QWidget(m_area);
    m_buttonBar->setObjectName(QStringLiteral("pic_ButtonBar"));
    m_buttonBar->setGeometry(ButtonBarRect);
    const int h = ButtonBarRect.height();
    m_btnSettings = makeButton(QStringLiteral("btn_Settings"), QRect(0, 0, BarButtonWidth, h), m_buttonBar);
    m_btnLock =
        makeButton(QStringLiteral("btn_Lock"), QRect(BarButtonWidth + BarButtonGap, 0, BarButtonWidth, h), m_buttonBar);
    m_btnQuit = makeButton(QStringLiteral("btn_Quit"), QRect(2 * (BarButtonWidth + BarButtonGap), 0, BarButtonWidth, h),
                           m_buttonBar);
    m_btnSettings->setCaption(QStringLiteral("Verwaltung"));
    m_btnLock->setCaption(QStringLiteral("Sperren"));
    m_btnQuit->setCaption(QStringLiteral("Beenden"));
    for (ImageButton* b : {m_btnSettings, m_btnLock, m_btnQuit}) {
        QFont f = b->CaptionFont1()->font();
        f.setPointSizeF(10);
        b->CaptionFont1()->setFont(f);
    }

    for (int i = 0; i < 3; ++i) {
        auto* line = new PictureBox(m_area);
        line->setObjectName(QStringLiteral("pic_Frame"));
        setControlIndex(line, i + 1);
        QPalette linePalette = line->palette();
        linePalette.setColor(QPalette::Window, oleToQColor(palette::SandDark));
        line->setPalette(linePalette);
        line->setAutoFillBackground(true);
        m_picFrame[i] = line;
    }
    layOutFrame();

    m_shadow = new Shadow(this);
    connect(m_shadow, &Shadow::FadedIn, this, &MainWindow::ucShadow1_FadedIn);

    connect(m_btnAvailability, &ImageButton::clicked, this, &MainWindow::btn_Availability_Click);
    connect(m_btnReservation, &ImageButton::clicked, this, &MainWindow::btn_Reservation_Click);
    connect(m_btnCustomers, &ImageButton::clicked, this, &MainWindow::btn_Customers_Click);
    connect(m_btnSearch, &ImageButton::clicked, this, &MainWindow::btn_Search_Click);
    connect(m_btnSettings, &ImageButton::clicked, this, &MainWindow::btn_Settings_Click);
    connect(m_btnLock, &ImageButton::clicked, this, &MainWindow::btn_Lock_Click);
    connect(m_btnQuit, &ImageButton::clicked, this, &MainWindow::btn_Quit_Click);

    // A switched display mode goes back however the event loop ends.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &MainWindow::restoreDisplay);

    resize(AreaWidth, AreaHeight);
    RegisterForm(this);
}

MainWindow::~MainWindow()
{
    restoreDisplay();
}

ImageButton* MainWindow::makeButton(const QString& name, const QRect& geometry, QWidget* parent)
{
    auto* button = new ImageButton(parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

PictureBox* MainWindow::makeContainer(const QString& name)
{
    auto* container = new PictureBox(m_area);
    container->setObjectName(name);
    container->setGeometry(ContainerRect);
    return container;
}

// The border lines of the framed window, right, bottom and left, below the header.
void MainWindow::layOutFrame()
{
    const int w = m_area->width();
    const int h = m_area->height();
    m_picFrame[0]->setGeometry(w - 1, HeaderHeight, 1, h);
    m_picFrame[1]->setGeometry(0, h - 1, w, 1);
    m_picFrame[2]->setGeometry(0, HeaderHeight, 1, h);
    for (PictureBox* line : m_picFrame)
        line->raise();
}

void MainWindow::setVisible(bool visible)
{
    if (visible && !m_loaded) {
        m_loaded = true;
        Form_Load();
    }
    QWidget::setVisible(visible);
}

void MainWindow::Form_Load()
{
    GlobalState& g = globals();

    // 1. The one balloon tool-tip object of the program, before the preparation hands it the tips.
    BalloonToolTip& tips = ToolTipBalloon();
    tips.Create(this);
    tips.setMaxTipWidth(ToolTipMaxWidth);
    tips.setDelayTime(2, ToolTipAutoPop);
    tips.setBackColor(ToolTipBack);
    tips.setForeColor(ToolTipFore);

    // 2. Fade time, translated captions, tool tips, button sounds.
    PrepareForm(this);

    // 3.
    setWindowTitle(QStringLiteral("tablinor %1.%2").arg(version::Major).arg(version::Minor));

    // 4. The display mode found at the start.
    DisplayMode start;
    if (displayModes().readMode(start)) {
        m_startScreenWidth = start.width;
        m_startScreenHeight = start.height;
    }

    // 5. Full screen, or framed with the border lines.
    if (g.UseFullscreen) {
        m_shadow->setVisible(false);
        RunDeskSaveSave();
        setWindowState(windowState() | Qt::WindowFullScreen);
        m_picLogo->unsetCursor();
        ChangeResolution(AreaWidth, AreaHeight);
    } else {
        setFixedSize(AreaWidth, AreaHeight);
        layOutFrame();
    }

    // 6. - 8.
    LoadGFXs();
    ApplyUserManagementButtons();
    embedView(QStringLiteral("frm_Availability"), m_contAvailability);
    embedView(QStringLiteral("frm_Reservations"), m_contReservations);
    embedView(QStringLiteral("frm_Customers"), m_contCustomers);

    // 9. - 11.
    SetTimeButtonPictures(-1);
    ShowMainTab(1);
    SetTopMost(this);
    SetNotTopMost(this);

    // 12. The first-run chain of the editors is not active after a start.
    g.HideWizard = true;
    skipOnError([] { SetSettingValue(QStringLiteral("HideWizard"), Variant(true)); });

    // 13. With user management the login shows the administration button to administrators only.
    m_btnSettings->setVisible(!g.UseUserManagement);
}

// A tab view becomes a child of its container at its top-left corner, at its own size.
void MainWindow::embedView(const QString& formName, QWidget* container)
{
    QWidget* view = SharedForm(formName);
    if (!view) return;
    view->setParent(container, Qt::Widget);
    view->move(0, 0);
    view->show();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Full screen: the area in the middle of the screen.
    m_area->move(std::max(0, (width() - AreaWidth) / 2), std::max(0, (height() - AreaHeight) / 2));
}

void MainWindow::ShowMainTab(int vTab)
{
    GlobalState& g = globals();
    ShowCover(g.TabFadeTime);
    g.ActiveMainView = vTab;
    HideDateSelector();

    auto look = [](ImageButton* button, bool active) {
        button->setPicture(active ? button->PictureActive() : button->PictureNormal());
    };
    auto showOnly = [this](QWidget* container) {
        for (QWidget* c : {m_contAvailability, m_contReservations, m_contCustomers})
            c->setVisible(c == container);
    };
    const Variant from(g.TimeFilterFrom);
    const Variant to(g.TimeFilterTo);
    switch (vTab) {
    case 1:
        look(m_btnAvailability, true);
        look(m_btnReservation, false);
        look(m_btnCustomers, false);
        if (TabView* view = FindTabView(QStringLiteral("frm_Availability"))) {
            view->ShowTimeBar(from, to);
            view->SetTimeFilter(false);
            view->RefreshTimeBar();
        }
        showOnly(m_contAvailability);
        g.SearchTarget = 2;
        break;
    case 2:
        look(m_btnReservation, true);
        look(m_btnCustomers, false);
        look(m_btnAvailability, false);
        if (TabView* view = FindTabView(QStringLiteral("frm_Reservations"))) {
            view->ShowTimeBar(from, to);
            view->SetTimeFilter(false);
            view->RefreshTimeBar();
        }
        showOnly(m_contReservations);
        g.SearchTarget = 1;
        break;
    case 3:
        look(m_btnCustomers, true);
        look(m_btnReservation, false);
        look(m_btnAvailability, false);
        showOnly(m_contCustomers);
        g.SearchTarget = 0;
        break;
    default:
        break;
    }
    HideCover();
}

void MainWindow::Form_KeyDown(int KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    if (KeyCode == KeyF3) btn_Search_Click();
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    const int code = virtualKey(*event);
    Form_KeyDown(code, shiftState(event->modifiers()));
    if (code != KeyF3) QWidget::keyPressEvent(event);
}

void MainWindow::btn_Search_Click()
{
    HideDateSelector();
    const int target = globals().SearchTarget;
    int title = 0;
    switch (target) {
    case 0:
        title = 146;
        break;
    case 1:
        title = 147;
        break;
    case 2:
        title = 148;
        break;
    default:
        return;
    }
    // The prompt loads at its showing and unloads after the answer: a new one for every search.
    SearchDialog search(this);
    search.setTitle(GetText(title));
    search.setMessage(GetText(149));
    search.exec();
    if (search.Result() != 6) return;
    const Variant text(search.SearchString());
    static const char* const views[] = {"frm_Customers", "frm_Reservations", "frm_Availability"};
    if (TabView* view = FindTabView(QLatin1String(views[target]))) view->SetFilter(text, false);
}

void MainWindow::btn_Settings_Click()
{
    QWidget* menu = SharedForm(QStringLiteral("frm_SettingSelect"));
    if (!menu) return;
    if (auto* dialog = qobject_cast<QDialog*>(menu)) {
        dialog->exec();
        return;
    }
    menu->setWindowModality(Qt::ApplicationModal);
    menu->show();
}

void MainWindow::btn_Lock_Click()
{
    showLockBack(true);
}

void MainWindow::ucShadow1_FadedIn()
{
    if (m_closing || !globals().UseUserManagement) return;
    showLockBack(false);
}

// The lock backdrop over the window, with the login (offering cancel only at the start).
void MainWindow::showLockBack(bool okOnly)
{
    if (QWidget* login = SharedForm(QStringLiteral("frm_Login"))) login->setProperty("OKOnly", okOnly);
    QWidget* back = SharedForm(QStringLiteral("frm_LockBack"));
    if (!back) return;
    if (!back->parentWidget()) back->setParent(this, back->windowFlags() | Qt::Window);
    back->show();
}

void MainWindow::btn_Quit_Click()
{
    const int answer = AskQuestion(GetText(144), GetText(145), this);
    if (answer == 6 && globals().HideWizard) CloseTBN();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_picLogo) return QWidget::eventFilter(watched, event);
    // Dragging the logo moves the framed window; a full-screen window stays.
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton) break;
        m_dragging = true;
        m_dragStart = e->globalPosition().toPoint();
        m_windowStart = pos();
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (!m_dragging || mouseButtons(e->buttons()) != 1) break;
        if (isMaximized() || isFullScreen()) return true;
        if (QWindow* w = windowHandle(); w && w->startSystemMove()) {
            m_dragging = false;
            return true;
        }
        move(m_windowStart + (e->globalPosition().toPoint() - m_dragStart));
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) m_dragging = false;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::LoadGFXs()
{
    const QString folder =
        paths::inProgramFolder(QStringLiteral("Language/") + language().LanguageName + QLatin1Char('/'));
    const QPixmap logo = loadPictureFile(folder + QStringLiteral("logo.jpg"));
    if (!logo.isNull()) m_picLogo->setPicture(logo);
    const std::pair<ImageButton*, const char*> tabs[] = {{m_btnAvailability, "availability"},
                                                         {m_btnReservation, "reservation"},
                                                         {m_btnCustomers, "customer"},
                                                         {m_btnSearch, "search"}};
    for (const auto& [button, stem] : tabs) {
        const QPixmap normal = loadPictureFile(folder + QLatin1String(stem) + QStringLiteral(".jpg"));
        if (!normal.isNull()) {
            button->setPicture(normal);
            button->setPictureNormal(normal);
        }
        const QPixmap active = loadPictureFile(folder + QLatin1String(stem) + QStringLiteral("_active.jpg"));
        if (!active.isNull()) button->setPictureActive(active);
    }
}

void MainWindow::ChangeResolution(int Width, int Height)
{
    // An unknown start size could not be put back: the display keeps its mode.
    if (m_startScreenWidth <= 0 || m_startScreenHeight <= 0) return;
    DisplayMode mode;
    if (!displayModes().readMode(mode)) return;
    mode.width = Width;
    mode.height = Height;
    displayModes().switchMode(mode);
    m_resolutionChanged = true;
}

void MainWindow::restoreDisplay()
{
    if (!m_resolutionChanged || m_displayRestored) return;
    m_displayRestored = true;
    DisplayMode mode;
    if (displayModes().readMode(mode)) {
        mode.width = m_startScreenWidth;
        mode.height = m_startScreenHeight;
        displayModes().restoreMode(mode);
    }
    RunDeskSaveRestore();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The window's close ends the program without a question; a close during the shutdown does nothing.
    if (!m_closing) CloseTBN();
    event->accept();
}

void MainWindow::CloseTBN()
{
    if (m_closing) return;
    m_closing = true;
    GlobalState& g = globals();
    g.AppClosing = true;

    // The window goes and its picture dissolves; the fade lets events run until it has ended.
    m_shadow->FadeOut(g.FormFadeTime, true);
    hide();
    restoreDisplay();

    if (g.DBConnection.State() != 0) skipOnError([] { DeleteOldReservations(); });
    unloadOtherForms();
    // Compacts the file the connection has open (when no other copy of the program has it open) and closes
    // the connection in every case.
    CompactDatabase(g.DBConnection);

    leaveEventLoop();
}

// Every form but this one: the windows of the program's forms (editors that only hide themselves close for
// real now that AppClosing is set) and the tab views in their containers, each with its own close handler.
// The shared instances are deleted once the event loop has ended (Main): this may run inside a handler of
// one of them, such as the login's cancel.
void MainWindow::unloadOtherForms()
{
    QList<QPointer<QWidget>> forms;
    auto add = [&forms, this](QWidget* form) {
        if (form && form != this && !forms.contains(form)) forms << form;
    };
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName().startsWith(QStringLiteral("frm_"), Qt::CaseInsensitive)) add(w);
    for (const char* view : {"frm_Availability", "frm_Reservations", "frm_Customers"})
        add(LoadedForm(QLatin1String(view)));
    for (const QPointer<QWidget>& form : forms)
        if (form) form->close();
}

void MainWindow::setExitHook(std::function<void()> hook)
{
    exitHook() = std::move(hook);
}

void ApplyUserManagementButtons()
{
    QWidget* main = LoadedForm(QStringLiteral("frm_Main"));
    if (!main) return;
    auto* settings = main->findChild<ImageButton*>(QStringLiteral("btn_Settings"));
    auto* lock = main->findChild<ImageButton*>(QStringLiteral("btn_Lock"));
    if (!settings || !lock) return;
    if (globals().UseUserManagement) {
        settings->move(0, settings->y());
        lock->setVisible(true);
    } else {
        settings->move(lock->x(), settings->y());
        lock->setVisible(false);
    }
}

MainWindow* MainForm()
{
    return qobject_cast<MainWindow*>(LoadedForm(QStringLiteral("frm_Main")));
}

} // namespace tbn
