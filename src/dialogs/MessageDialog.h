#pragma once

#include "DialogFrame.h"

namespace tbn {

// The program's message dialog "frm_Dialog": a title (shown in upper case), a message (shown as it is,
// line breaks included) and the picture of its type. An information or an error has one button, OK, in
// the place of Cancel; a question has OK and Cancel. OK and Enter give Result 6; Cancel, Esc and any other
// way of closing give 2. The caller sets Title, Message and DialogType, then shows it modally (exec()).
class MessageDialog : public DialogFrame
{
    Q_OBJECT

public:
    enum Type
    {
        Information = 0,
        Error = 1,
        Question = 2
    };

    explicit MessageDialog(QWidget* owner = nullptr);

    int DialogType() const { return m_type; }
    void setDialogType(int type) { m_type = type; }

    // True while a message dialog loads: a message that its own preparation reports (a form line of the
    // language file that cannot be applied) must not open another message dialog, which would load the
    // same way again.
    static bool isLoading();

public slots:
    void btn_OK_Click();
    void btn_Cancel_Click();

protected:
    void Form_Load() override;
    void onEnter() override { btn_OK_Click(); }
    void onEscape() override { btn_Cancel_Click(); }

private:
    PictureBox* m_picInformation;
    PictureBox* m_picError;
    PictureBox* m_picAsk;
    int m_type = Information;
};

} // namespace tbn
