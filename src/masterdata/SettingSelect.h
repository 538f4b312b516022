#pragma once

#include "main/PickerForms.h"

namespace tbn {

// The administration menu "frm_SettingSelect": a modal column of image buttons behind the main window's
// administration button. Entries, tagged with their position: 1 rooms and tables (frm_EditorVenues),
// 2 users (frm_EditorUser), 3 customer groups (frm_EditorGroups), 4 opening hours (frm_EditorOpenHours),
// 5 settings (frm_EditorSettings), and after a wider gap 6 the information box. A click unloads the menu,
// lets pending events run once and then shows the editor modeless over the main window, or the
// information box. Esc unloads the menu and opens nothing. The menu is made for one showing.
class SettingSelect : public PickList
{
    Q_OBJECT

public:
    SettingSelect();

    // Builds the column of entries and sets the window's height.
    void ShowSettingButtons();

    // Shows the menu modal with the main window as owner (when it is loaded).
    int exec() override;

    // The information box's text: "tablinor Version: major.minor.revision", two line breaks, text 170.
    static QString AboutText();

protected:
    void btn_Select_Click(int index) override;
    void onEscape() override;

private:
    void forget();
};

} // namespace tbn
