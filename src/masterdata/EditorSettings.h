#pragma once

#include "EditorSettingsBase.h"
#include "data/RowSnapshot.h"

#include <array>

namespace tbn {

class ImageCheck;

// The settings editor "frm_EditorSettings": the settings row (tbl_Settings), the eight captions of the
// customer preferences (tbl_Prefs), the three time-window presets (tbl_TimeFilters) and the database file
// for the next start (the ini file), with buttons that store and restore a backup and export the customers.
//
// OK checks the presets (each of the six boxes a time of day; otherwise a message, the focus in that box and
// nothing saved), swaps a preset whose end lies before its start (an end of 00:00 is midnight and stays),
// writes everything in one transaction and the ini file after it, closes and reloads the settings into the
// program. A failed save shows the error and keeps the window with its input. So does a save over rows
// another workstation (or window) changed since the editor read them: it writes nothing and says so. Cancel
// closes; Esc does not.
// Every close ends the first-run chain: HideWizard becomes True in memory and in the settings row.
//
// The database box names the file of the next start: the program keeps using the file it has open. OK writes it
// into the ini file only when the user changed the box (typed, pasted or browsed); otherwise the ini file keeps
// its value, also when the box shows the program folder's database because the named file is missing.
class EditorSettings : public SettingsEditorBase
{
    Q_OBJECT
    Q_PROPERTY(int ID READ ID WRITE setID)

public:
    static constexpr int Width = 760;
    static constexpr int Height = 664;

    EditorSettings();

    int ID() const { return m_id; }
    void setID(int id) { m_id = id; }

    // Loads row vID of tbl_Settings and the presets into the controls; failing steps are skipped.
    void ShowID(int vID);
    // Writes the controls back in one transaction, then the database path into the ini file when the user
    // changed the box. False (after the message, with nothing written) when the database refused or when what
    // the editor shows and saves was changed elsewhere since it was read. After a save the rows as written are
    // what it read.
    bool SaveRecord();
    // Ticks lbl_Prefs(lPrefID) (0 user management, 1 full screen, 2 tool tips, 3 sounds) or not.
    void SetCheckbox(int lPrefID, bool vChecked);

    // The text of a preset box as a time of day; false when it is empty or no time of day.
    static bool ReadPresetTime(const QString& text, double& time);

public slots:
    void btn_OK_Click();
    void btn_Cancel_Click();
    void btn_Browse_Click();
    void btn_StoreSettings_Click();
    void btn_RestoreSettings_Click();
    void btn_ExportCustomers_Click();
    void tbx_AcDatabase_LostFocus();

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    // The path as the box and the ini file take it: the default database when the file does not exist.
    static QString checkedDatabasePath(const QString& path);
    // Puts the path into the database box as the editor's own text, not as the user's choice.
    void showDatabasePath(const QString& path);
    // Checks and rewrites the presets; false (after the message, with the focus in the box) when a box holds
    // no time of day.
    bool normalisePresets();

    // What the editor read of the rows its save writes: the settings row (only the columns it shows and
    // saves), the captions 1 to 8 and the presets 1 to 3.
    struct StoredRows
    {
        RowSnapshot settings;
        std::array<RowSnapshot, 9> prefs{};   // 1 to 8
        std::array<RowSnapshot, 4> filters{}; // 1 to 3
    };
    // The rows for the settings row id, nothing read yet.
    static StoredRows unreadRows(int id);
    // The columns of the settings row that the editor shows and saves.
    QStringList settingsColumns() const;
    // The rows as stored now; a row that cannot be read counts as not read.
    StoredRows readStoredRows(int id) const;
    // Unchanged, or how the rows as stored now differ from what was read (a caption or preset changed or gone
    // counts as a change of the settings).
    RowSnapshot::State storedRowsState() const;

    int m_id = 0;
    StoredRows m_stored;
    TextBox* m_tbxAcDatabase;
    bool m_showingDatabasePath = false;
    // The user changed the database box since it was shown or saved.
    bool m_databasePathChosen = false;
    DbCombo* m_drpLanguage;
    std::array<ImageCheck*, 4> m_lblPrefs{};
    std::array<TextBox*, 9> m_tbxPrefs{};    // 1 to 8
    std::array<TextBox*, 4> m_tbxTimeFrom{}; // 1 to 3
    std::array<TextBox*, 4> m_tbxTimeTo{};   // 1 to 3
    QLabel* m_lblMutDate;
    QLabel* m_lblMutUser;
};

} // namespace tbn
