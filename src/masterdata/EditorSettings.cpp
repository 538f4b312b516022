#include "EditorSettings.h"

#include "TagBinding.h"
#include "controls/ComboList.h"
#include "controls/ControlArray.h"
#include "controls/DbCombo.h"
#include "controls/DbList.h"
#include "controls/ImageButton.h"
#include "controls/ImageCheck.h"
#include "controls/TextBox.h"
#include "core/Conversions.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/IniSettings.h"
#include "data/Backup.h"
#include "data/CustomerExport.h"
#include "data/Lookups.h"
#include "data/Restore.h"
#include "data/Settings.h"
#include "dialogs/FormPreparation.h"
#include "dialogs/SharedForms.h"
#include "language/Language.h"
#include "main/MainWindow.h"
#include "platform/BusyPointer.h"
#include "platform/Errors.h"
#include "platform/Formats.h"
#include "platform/Messages.h"
#include "platform/OleDate.h"
#include "platform/Paths.h"
#include "platform/Recordset.h"

#include <QLabel>
#include <QPointer>

#include <cmath>

namespace tbn {
namespace {

constexpr int Left = 20;
constexpr int FieldHeight = 26;
constexpr int CaptionHeight = 18;
constexpr int ColumnA = 20, ColumnAWidth = 230;
constexpr int ColumnB = 270, ColumnBWidth = 220;
constexpr int ColumnC = 510, ColumnCWidth = 230;

// The switches lbl_Prefs(0) to (3), in their order.
const char* const SwitchColumns[] = {"UseUserManagement", "UseFullscreen", "ToolTips", "Sounds"};
const QStringList PrefColumns = {QStringLiteral("PrefText")};
const QStringList FilterColumns = {QStringLiteral("TimeFrom"), QStringLiteral("TimeTo")};

Recordset openRows(const QString& sql)
{
    Recordset rs;
    rs.Open(sql, globals().DBConnection);
    return rs;
}

QString presetText(const Variant& value)
{
    if (value.isNull() || value.isEmpty()) return QString();
    try {
        if (value.isDate() || value.isNumeric()) return fmt::longTime(value.toDate());
    } catch (const Error&) {
    }
    return value.text().trimmed();
}

// The whole minutes of a time of day, rounded as the time format shows them.
int minutesOf(double time)
{
    return static_cast<int>(std::lround(time * 24 * 60)) % (24 * 60);
}

QString shortTimeText(double time)
{
    const int minutes = minutesOf(time);
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

void requeryList(const char* formName, const char* listName)
{
    QWidget* form = LoadedForm(QLatin1String(formName));
    if (!form) return;
    if (auto* list = form->findChild<DbList*>(QLatin1String(listName))) list->model().Requery();
}

} // namespace

EditorSettings::EditorSettings()
    : SettingsEditorBase(QStringLiteral("frm_EditorSettings"), QStringLiteral("EINSTELLUNGEN"), Width, Height)
{
    // Column A: the company and the choices.
    const char* captionsA[] = {"Firma",      "Unterzeichnet von",          "Funktion", "Ort", "Reservationsdauer",
                               "Zeitraster", "Alte Reservationen löschen", "Sprache"};
    int y = 70;
    for (int i = 0; i < 8; ++i) {
        makeCaption(QString::fromUtf8(captionsA[i]), i, QRect(ColumnA, y, ColumnAWidth, CaptionHeight));
        y += 50;
    }
    const QRect fieldA(ColumnA, 90, ColumnAWidth, FieldHeight);
    makeTextBox(QStringLiteral("tbx_Company"), QStringLiteral("Company"), 50, fieldA);
    makeTextBox(QStringLiteral("tbx_SignPerson"), QStringLiteral("SignPerson"), 50, fieldA.translated(0, 50));
    makeTextBox(QStringLiteral("tbx_JobDescription"), QStringLiteral("JobDescription"), 50, fieldA.translated(0, 100));
    makeTextBox(QStringLiteral("tbx_City"), QStringLiteral("City"), 50, fieldA.translated(0, 150));
    makeCombo(QStringLiteral("drp_Duration"), QStringLiteral("DurationFX"),
              QStringLiteral("SELECT * FROM tbl_Durations"), QStringLiteral("DurationText"),
              QStringLiteral("DurationID"), QStringLiteral("Minutes"), 280, fieldA.translated(0, 200));
    makeCombo(QStringLiteral("drp_TimegridFX"), QStringLiteral("TimegridFX"),
              QStringLiteral("SELECT * FROM tbl_TimeGrids"), QStringLiteral("TimegridText"),
              QStringLiteral("TimegridID"), QStringLiteral("Minutes"), 80, fieldA.translated(0, 250));
    makeCombo(QStringLiteral("drp_ResvAutoDeleteFX"), QStringLiteral("ResvAutoDeleteFX"),
              QStringLiteral("SELECT * FROM tbl_ResvAutoDelete"), QStringLiteral("DeleteText"),
              QStringLiteral("ResvAutoDeleteID"), QStringLiteral("Days"), 120, fieldA.translated(0, 300));
    m_drpLanguage = makeCombo(QStringLiteral("drp_Language"), QString(), QStringLiteral("SELECT * FROM tbl_Languages"),
                              QStringLiteral("LanguageName"), QStringLiteral("LanguageID"),
                              QStringLiteral("LanguageName"), 100, fieldA.translated(0, 350));

    // Column B: the captions of the customer preferences.
    makeCaption(QStringLiteral("Kundenwünsche"), 8, QRect(ColumnB, 70, ColumnBWidth, CaptionHeight));
    for (int i = 1; i <= 8; ++i) {
        m_tbxPrefs[i] = makeTextBox(QStringLiteral("tbx_Prefs"), QString(), 50,
                                    QRect(ColumnB, 90 + (i - 1) * 36, ColumnBWidth, FieldHeight));
        setControlIndex(m_tbxPrefs[i], i);
    }

    // Column C: the switches and the time-window presets.
    makeCaption(QStringLiteral("Programm"), 9, QRect(ColumnC, 70, ColumnCWidth, CaptionHeight));
    const char* switches[] = {"Benutzerverwaltung", "Vollbildmodus", "Tooltips anzeigen", "Klänge"};
    for (int i = 0; i < 4; ++i) {
        auto* check = new ImageCheck(this);
        check->setObjectName(QStringLiteral("lbl_Prefs"));
        setControlIndex(check, i);
        check->setCaption(QString::fromUtf8(switches[i]));
        QFont f = check->font();
        f.setPointSizeF(10);
        check->setFont(f);
        check->setGeometry(ColumnC, 90 + i * 32, ColumnCWidth, FieldHeight);
        m_lblPrefs[i] = check;
    }
    makeCaption(QStringLiteral("Zeiträume (von – bis)"), 10, QRect(ColumnC, 230, ColumnCWidth, CaptionHeight));
    const char* presets[] = {"Mittag", "Nachmittag", "Abend"};
    for (int i = 1; i <= 3; ++i) {
        const int rowY = 250 + (i - 1) * 36;
        makeCaption(QString::fromUtf8(presets[i - 1]), 10 + i, QRect(ColumnC, rowY + 4, 78, CaptionHeight));
        m_tbxTimeFrom[i] =
            makeTextBox(QStringLiteral("tbx_TimeFrom"), QString(), 8, QRect(ColumnC + 80, rowY, 72, FieldHeight));
        setControlIndex(m_tbxTimeFrom[i], i);
        m_tbxTimeTo[i] =
            makeTextBox(QStringLiteral("tbx_TimeTo"), QString(), 8, QRect(ColumnC + 158, rowY, 72, FieldHeight));
        setControlIndex(m_tbxTimeTo[i], i);
        m_tbxTimeFrom[i]->setAutoSelOnFocus(true);
        m_tbxTimeTo[i]->setAutoSelOnFocus(true);
    }

    // The database file and the actions on the whole database.
    makeCaption(QStringLiteral("Datenbank (gilt ab dem nächsten Start)"), 14, QRect(Left, 480, 600, CaptionHeight));
    m_tbxAcDatabase = makeTextBox(QStringLiteral("tbx_AcDatabase"), QString(), 50, QRect(Left, 500, 590, FieldHeight));
    auto* browse = makeButton(QStringLiteral("btn_Browse"), QStringLiteral("Durchsuchen"), QRect(620, 497, 120, 32));
    auto* store = makeButton(QStringLiteral("btn_StoreSettings"), QStringLiteral("Datensicherung erstellen"),
                             QRect(Left, 548, 230, 40));
    auto* restore = makeButton(QStringLiteral("btn_RestoreSettings"), QStringLiteral("Datensicherung wiederherstellen"),
                               QRect(265, 548, 230, 40));
    auto* exportButton = makeButton(QStringLiteral("btn_ExportCustomers"), QStringLiteral("Kunden exportieren"),
                                    QRect(510, 548, 230, 40));

    m_lblMutDate = makeAuditLabel(QStringLiteral("lbl_MutDate"), QRect(Left, 606, 420, 18));
    m_lblMutUser = makeAuditLabel(QStringLiteral("lbl_MutUser"), QRect(Left, 626, 420, 18));
    auto* ok = makeButton(QStringLiteral("btn_OK"), QStringLiteral("OK"), QRect(500, 608, 115, 36));
    auto* cancel = makeButton(QStringLiteral("btn_Cancel"), QStringLiteral("Abbrechen"), QRect(625, 608, 115, 36));

    connect(ok, &ImageButton::clicked, this, &EditorSettings::btn_OK_Click);
    connect(cancel, &ImageButton::clicked, this, &EditorSettings::btn_Cancel_Click);
    connect(browse, &ImageButton::clicked, this, &EditorSettings::btn_Browse_Click);
    connect(store, &ImageButton::clicked, this, &EditorSettings::btn_StoreSettings_Click);
    connect(restore, &ImageButton::clicked, this, &EditorSettings::btn_RestoreSettings_Click);
    connect(exportButton, &ImageButton::clicked, this, &EditorSettings::btn_ExportCustomers_Click);
    connect(m_tbxAcDatabase, &TextBox::lostFocus, this, &EditorSettings::tbx_AcDatabase_LostFocus);
    // Typed, pasted or chosen with the browse button: what the editor shows there itself is no choice.
    connect(m_tbxAcDatabase, &TextBox::textChanged, this, [this] {
        if (!m_showingDatabasePath) m_databasePathChosen = true;
    });
}

void EditorSettings::Form_Load()
{
    PrepareForm(this);
    ShowID(1);
}

void EditorSettings::Form_Unload()
{
    GlobalState& g = globals();
    g.HideWizard = true;
    try {
        SetSettingValue(QStringLiteral("HideWizard"), Variant(true));
    } catch (const Error&) {
        // Without the settings row the next start sets it.
    }
}

void EditorSettings::SetCheckbox(int lPrefID, bool vChecked)
{
    if (lPrefID < 0 || lPrefID > 3) return;
    m_lblPrefs[lPrefID]->setValue(vChecked ? 1 : 0);
}

void EditorSettings::ShowID(int vID)
{
    BusyPointer busy;
    m_id = vID;
    // The save compares what is stored then with what these readings give; a row not read counts as changed
    // when it is stored.
    m_stored = unreadRows(vID);
    Recordset rs;
    try {
        rs = openRows(QStringLiteral("SELECT * FROM tbl_Settings WHERE SettingsID=") + QString::number(vID));
    } catch (const Error&) {
    }
    m_stored.settings.take(rs, settingsColumns());
    const bool row = rs.State() != 0 && !rs.Eof();
    ShowBoundRow(this, &rs);
    if (!row) {
        SetCheckbox(0, false);
        SetCheckbox(1, false);
        SetCheckbox(2, true);
        SetCheckbox(3, true);
        findChild<DbCombo*>(QStringLiteral("drp_Duration"))->setID(Variant(1));
    } else {
        const QString name = language().LanguageName.isEmpty() ? QStringLiteral("Deutsch") : language().LanguageName;
        m_drpLanguage->setID(Variant(GetLanguageID(name)));
        for (int i = 0; i < 4; ++i) {
            try {
                const Variant value = rs.Fields(QLatin1String(SwitchColumns[i])).Value();
                if (!value.isNull()) SetCheckbox(i, value.toBool());
            } catch (const Error&) {
            }
        }
    }
    showAudit(&rs, m_lblMutDate, m_lblMutUser);
    showDatabasePath(checkedDatabasePath(
        LoadIniSetting(QStringLiteral("Database"), QStringLiteral("AccessDatabase"), globals().DatabasePath)));
    m_databasePathChosen = false;

    // The boxes show the first rows in the order of their keys; the save writes the rows of the keys 1 to 8
    // (and 1 to 3), whose snapshots come from the same reading.
    try {
        Recordset prefs = openRows(QStringLiteral("SELECT * FROM tbl_Prefs ORDER BY PrefID"));
        for (int i = 1; !prefs.Eof(); ++i, prefs.MoveNext()) {
            if (i <= 8) m_tbxPrefs[i]->setText(prefs.Fields(QStringLiteral("PrefText")).Value().text().trimmed());
            const int key = int(SafeCLng(prefs.Fields(QStringLiteral("PrefID")).Value()));
            if (key >= 1 && key <= 8) m_stored.prefs[size_t(key)].take(prefs, PrefColumns);
        }
    } catch (const Error&) {
    }
    try {
        Recordset filters = openRows(QStringLiteral("SELECT * FROM tbl_TimeFilters ORDER BY TimeFilterID"));
        for (int i = 1; !filters.Eof(); ++i, filters.MoveNext()) {
            if (i <= 3) {
                m_tbxTimeFrom[i]->setText(presetText(filters.Fields(QStringLiteral("TimeFrom")).Value()));
                m_tbxTimeTo[i]->setText(presetText(filters.Fields(QStringLiteral("TimeTo")).Value()));
            }
            const int key = int(SafeCLng(filters.Fields(QStringLiteral("TimeFilterID")).Value()));
            if (key >= 1 && key <= 3) m_stored.filters[size_t(key)].take(filters, FilterColumns);
        }
    } catch (const Error&) {
    }
}

EditorSettings::StoredRows EditorSettings::unreadRows(int id)
{
    StoredRows rows;
    rows.settings = RowSnapshot(QStringLiteral("tbl_Settings"), QStringLiteral("SettingsID"), id);
    for (int i = 1; i <= 8; ++i)
        rows.prefs[size_t(i)] = RowSnapshot(QStringLiteral("tbl_Prefs"), QStringLiteral("PrefID"), i);
    for (int i = 1; i <= 3; ++i)
        rows.filters[size_t(i)] = RowSnapshot(QStringLiteral("tbl_TimeFilters"), QStringLiteral("TimeFilterID"), i);
    return rows;
}

QStringList EditorSettings::settingsColumns() const
{
    // Not the audit columns, and nothing that other code writes into the row (HideWizard).
    QStringList columns = BoundColumns(this);
    for (const char* column : SwitchColumns)
        columns << QLatin1String(column);
    columns << QStringLiteral("LanguageFile");
    return columns;
}

EditorSettings::StoredRows EditorSettings::readStoredRows(int id) const
{
    const StoredRows unread = unreadRows(id);
    StoredRows rows;
    rows.settings = ReadSnapshot(unread.settings, settingsColumns(), nullptr, {});
    for (int i = 1; i <= 8; ++i)
        rows.prefs[size_t(i)] = ReadSnapshot(unread.prefs[size_t(i)], PrefColumns, nullptr, {});
    for (int i = 1; i <= 3; ++i)
        rows.filters[size_t(i)] = ReadSnapshot(unread.filters[size_t(i)], FilterColumns, nullptr, {});
    return rows;
}

RowSnapshot::State EditorSettings::storedRowsState() const
{
    if (const RowSnapshot::State state = m_stored.settings.compareWithStored(); state != RowSnapshot::Unchanged)
        return state;
    for (int i = 1; i <= 8; ++i)
        if (m_stored.prefs[size_t(i)].compareWithStored() != RowSnapshot::Unchanged) return RowSnapshot::Changed;
    for (int i = 1; i <= 3; ++i)
        if (m_stored.filters[size_t(i)].compareWithStored() != RowSnapshot::Unchanged) return RowSnapshot::Changed;
    return RowSnapshot::Unchanged;
}

bool EditorSettings::ReadPresetTime(const QString& text, double& time)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return false;
    double value = 0;
    if (!fmt::parseDateTime(trimmed, value)) return false;
    // A time of day alone: nothing on a day of its own.
    if (value < 0 || value >= 1) return false;
    time = value;
    return true;
}

bool EditorSettings::normalisePresets()
{
    std::array<double, 4> from{}, to{};
    for (int i = 1; i <= 3; ++i) {
        for (TextBox* box : {m_tbxTimeFrom[i], m_tbxTimeTo[i]}) {
            double time = 0;
            if (ReadPresetTime(box->Text(), time)) {
                (box == m_tbxTimeFrom[i] ? from[i] : to[i]) = time;
                continue;
            }
            ShowInfo(GetText(123), GetText(964), this);
            box->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    for (int i = 1; i <= 3; ++i) {
        // An end of 00:00 is midnight at the end of the day.
        const int fromMinutes = minutesOf(from[i]);
        const int toMinutes = minutesOf(to[i]);
        if (toMinutes != 0 && toMinutes < fromMinutes) std::swap(from[i], to[i]);
        m_tbxTimeFrom[i]->setText(shortTimeText(from[i]));
        m_tbxTimeTo[i]->setText(shortTimeText(to[i]));
    }
    return true;
}

QString EditorSettings::checkedDatabasePath(const QString& path)
{
    const QString file = paths::fromNative(path.trimmed());
    if (!file.isEmpty() && FileExists(file)) return file;
    return paths::inProgramFolder(QStringLiteral("Data/data.mdb"));
}

void EditorSettings::showDatabasePath(const QString& path)
{
    m_showingDatabasePath = true;
    m_tbxAcDatabase->setText(path);
    m_showingDatabasePath = false;
}

bool EditorSettings::SaveRecord()
{
    const QString databasePath = checkedDatabasePath(m_tbxAcDatabase->Text());
    GlobalState& g = globals();
    StoredRows saved;
    try {
        const double today = oledate::today();
        Transaction transaction(g.DBConnection);
        if (const RowSnapshot::State state = storedRowsState(); state != RowSnapshot::Unchanged) {
            transaction.rollback(); // the other workstations may write while the message is read
            ShowChangedMeanwhile(state, GetText(165), this);
            return false;
        }
        Recordset rs = openRows(QStringLiteral("SELECT * FROM tbl_Settings WHERE SettingsID=") + QString::number(m_id));
        const bool added = rs.Eof();
        if (added) {
            rs.AddNew();
            // The program reads the settings from this row: the key may not be left to the counter.
            rs.Fields(QStringLiteral("SettingsID")) = Variant(m_id);
        }
        WriteBoundRow(this, rs);
        if (added) rs.Fields(QStringLiteral("Created")) = Variant::fromDate(today);
        for (int i = 0; i < 4; ++i)
            rs.Fields(QLatin1String(SwitchColumns[i])) = Variant(m_lblPrefs[i]->Value() == 1 ? 1 : 0);
        rs.Fields(QStringLiteral("LanguageFile")) = Variant(m_drpLanguage->Text());
        rs.Fields(QStringLiteral("MutDate")) = Variant::fromDate(today);
        rs.Fields(QStringLiteral("MutUser")) = Variant(g.CurrentUserName);
        rs.Update();

        for (int i = 1; i <= 8; ++i) {
            Recordset pref = openRows(QStringLiteral("SELECT * FROM tbl_Prefs WHERE PrefID=") + QString::number(i));
            if (pref.Eof()) pref.AddNew();
            pref.Fields(QStringLiteral("PrefText")) = Variant(m_tbxPrefs[i]->Text().trimmed());
            pref.Fields(QStringLiteral("PrefID")) = Variant(i);
            pref.Update();
        }
        for (int i = 1; i <= 3; ++i) {
            double from = 0, to = 0;
            ReadPresetTime(m_tbxTimeFrom[i]->Text(), from);
            ReadPresetTime(m_tbxTimeTo[i]->Text(), to);
            Recordset filter =
                openRows(QStringLiteral("SELECT * FROM tbl_TimeFilters WHERE TimeFilterID=") + QString::number(i));
            if (filter.Eof()) filter.AddNew();
            filter.Fields(QStringLiteral("TimeFrom")) = Variant::fromDate(from);
            filter.Fields(QStringLiteral("TimeTo")) = Variant::fromDate(to);
            filter.Fields(QStringLiteral("TimeFilterID")) = Variant(i);
            filter.Update();
        }
        // Read under the same lock: the next save compares with what this one wrote.
        saved = readStoredRows(m_id);
        transaction.commit();
    } catch (const Error& e) {
        ShowError(GetText(88), e.description(), this);
        return false;
    }
    m_stored = std::move(saved);
    // The file of the next start, when the user chose one; the program keeps the file it has open. Untouched, the
    // box may show the program folder's database that the start fell back on: the ini file keeps the file it
    // names, so the next start looks for it again.
    if (m_databasePathChosen) {
        showDatabasePath(databasePath);
        SaveIniSetting(QStringLiteral("Database"), QStringLiteral("AccessDatabase"), databasePath);
        m_databasePathChosen = false;
    }
    return true;
}

void EditorSettings::btn_OK_Click()
{
    if (!normalisePresets()) return;
    if (!SaveRecord()) return;
    unload();
    try {
        LoadSettings();
    } catch (const Error& e) {
        ShowError(GetText(30), e.description());
    }
    ApplyUserManagementButtons();
    if (MainWindow* main = MainForm()) {
        main->LoadGFXs();
        main->ShowMainTab(globals().ActiveMainView);
    }
}

void EditorSettings::btn_Cancel_Click()
{
    unload();
}

void EditorSettings::btn_Browse_Click()
{
    QString path;
    const QChar nul(0);
    if (ShowOpenDialog(QString(), QString(),
                       QStringLiteral("Access Datenbank (*.mdb)") + nul + QStringLiteral("*.mdb") + nul,
                       QStringLiteral("Access Datenbank auswählen"), path)) {
        m_tbxAcDatabase->setText(path);
        m_databasePathChosen = true; // also the file the box showed already
    }
}

void EditorSettings::tbx_AcDatabase_LostFocus()
{
    showDatabasePath(checkedDatabasePath(m_tbxAcDatabase->Text()));
}

void EditorSettings::btn_StoreSettings_Click()
{
    SaveBackup(this);
}

void EditorSettings::btn_RestoreSettings_Click()
{
    const QPointer<EditorSettings> self(this);
    if (!RestoreBackup(QString(), this)) return;
    if (self) ShowID(1);
    requeryList("frm_Customers", "dbl_Customers");
    requeryList("frm_Reservations", "dbl_Reservations");
    if (MainWindow* main = MainForm()) main->ShowMainTab(globals().ActiveMainView);
}

void EditorSettings::btn_ExportCustomers_Click()
{
    const QChar nul(0);
    const QString fileName =
        GetText(131) + QLatin1Char(' ') + fmt::shortDate(oledate::today()) + QStringLiteral(".csv");
    const QString filter =
        QStringLiteral("Excel CSV ") + GetText(133) + QStringLiteral(" (*.csv)") + nul + QStringLiteral("*.csv") + nul;
    QString path;
    if (!ShowSaveDialog(fileName, QString(), filter, GetText(132), path)) return;
    QString errorText;
    const int result = ExportCsv(CustomerExportSql(), path, errorText);
    if (result == 0)
        ShowInfo(GetText(129), GetText(130), this);
    else
        ShowError(GetText(30), GetText(128) + QStringLiteral("\r\n\r\n") + errorText, this);
}

} // namespace tbn
