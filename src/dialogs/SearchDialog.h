#pragma once

#include "DialogFrame.h"

namespace tbn {

class TextBox;

// The search prompt "frm_Search": asks for one line of search text in the text box "tbx_Search" (at most
// 50 characters typed, empty at every showing). OK and Enter give Result 6 and SearchString = the text
// exactly as typed; Cancel and Esc give Result 2 and an empty SearchString. The caller sets Title and
// Message, shows it modally with the main window as owner, and reads SearchString only when Result is 6.
class SearchDialog : public DialogFrame
{
    Q_OBJECT

public:
    static constexpr int SearchMaxLength = 50;

    explicit SearchDialog(QWidget* owner = nullptr);

    QString SearchString() const { return m_searchString; }
    void setSearchString(const QString& text) { m_searchString = text; }
    // Kept for the caller; it changes nothing in the prompt.
    int DialogType() const { return m_type; }
    void setDialogType(int type) { m_type = type; }

public slots:
    void btn_OK_Click();
    void btn_Cancel_Click();

protected:
    void Form_Load() override;
    void onEnter() override { btn_OK_Click(); }
    void onEscape() override { btn_Cancel_Click(); }

private:
    TextBox* m_tbxSearch;
    QString m_searchString;
    int m_type = 0;
};

} // namespace tbn
