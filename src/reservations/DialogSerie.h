#pragma once

#include "dialogs/DialogFrame.h"

namespace tbn {

// The series choice "frm_DialogSerie": asked before an action on one date of a recurring series, whether the
// action means the whole series or only this date. It applies nothing itself; the caller sets Title and
// Message, shows it modal over the main window and reads Result when the showing returns:
//   btn_SelectSerie       1, the whole series
//   btn_SelectElement     2, only this date (Result from loading on)
//   btn_Cancel, Esc       0, cancel
// Closing the window in any other way (by the window system) is cancel too, 0: an answer the user never
// gave must not deactivate a date or open the editor for it.
class DialogSerie : public DialogFrame
{
    Q_OBJECT
    Q_PROPERTY(int Result READ Result WRITE setResult)
    Q_PROPERTY(QString Title READ Title WRITE setTitle)
    Q_PROPERTY(QString Message READ Message WRITE setMessage)

public:
    explicit DialogSerie(QWidget* owner = nullptr);

public slots:
    void btn_SelectSerie_Click() { answer(1); }
    void btn_SelectElement_Click() { answer(2); }
    void btn_Cancel_Click() { answer(0); }
    void reject() override { answer(0); }

protected:
    void Form_Load() override;
    void onEscape() override { btn_Cancel_Click(); }

private:
    void answer(int result);

    ImageButton* m_btnSelectSerie;
    ImageButton* m_btnSelectElement;
};

// Shows a new series choice with the title and message over the main window and returns its answer (1, 2 or 0).
int AskSeriesChoice(const QString& title, const QString& message);

} // namespace tbn
