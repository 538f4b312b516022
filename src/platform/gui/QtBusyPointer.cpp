#include "QtBusyPointer.h"

#include "platform/BusyPointer.h"

#include <QApplication>
#include <QCursor>

namespace tbn {

void InstallQtBusyPointer()
{
    setBusyPointerHandler([](bool busy) {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
        if (busy)
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        else
            QApplication::restoreOverrideCursor();
    });
}

} // namespace tbn
