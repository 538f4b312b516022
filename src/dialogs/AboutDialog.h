#pragma once

#include "DialogFrame.h"

namespace tbn {

// The about box "frm_About": an information window with the title (in upper case) and the message its
// caller composed and one button, OK, in the place of Cancel. OK gives Result 6; Esc closes it with
// Result 2; Enter does nothing.
class AboutDialog : public DialogFrame
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* owner = nullptr);

public slots:
    void btn_OK_Click();

protected:
    void Form_Load() override;
    void onEscape() override { unload(); }

private:
    PictureBox* m_picInformation;
};

// Shows the about box modally with the owner as its owner window.
void ShowAbout(const QString& title, const QString& message, QWidget* owner);

} // namespace tbn
