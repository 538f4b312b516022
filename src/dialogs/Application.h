#pragma once

#include <QApplication>

namespace tbn {

// The program's application object. An error of the program's own that leaves an event handler (a slot, a
// timer, a paint or key handler) would end the program with every open editor's input; here it is caught
// where the event was delivered, shown as a failed statement is shown (language text 30 and the error's
// description), and the program goes on with the next event.
class Application : public QApplication
{
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void showEscapedError(const QString& description);

    bool m_showing = false;
};

} // namespace tbn
