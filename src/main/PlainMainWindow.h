#pragma once

#include <QMainWindow>

namespace tbn {

// The program's main window ("frm_Main") until the full main window with its tabs takes its place.
// Closing it ends the program on the data side: old reservations are deleted, the connection is closed
// and the database compacted.
class PlainMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit PlainMainWindow(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace tbn
