/*
 * Shows a plain main window whose only content is a centred title label with the program's version
 * at twice the default point size, 1024 by 768 pixels; closing it marks the program as closing and
 * shuts the database down before accepting.
 */
#include "PlainMainWindow.h"

#include "core/Globals.h"
#include "data/StartupShutdown.h"
#include "platform/Version.h"

#include <QCloseEvent>
#include <QLabel>

namespace tbn {

PlainMainWindow::PlainMainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frm_Main"));
    setWindowTitle(QStringLiteral("tablinor"));
    auto* label = new QLabel(QStringLiteral("tablinor %1").arg(QLatin1String(version::Text)), this);
    label->setObjectName(QStringLiteral("lbl_Title"));
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSize(font.pointSize() * 2);
    label->setFont(font);
    setCentralWidget(label);
    resize(1024, 768);
}

void PlainMainWindow::closeEvent(QCloseEvent* event)
{
    // Set before the shutdown runs, so any code reached during ShutdownDatabase already sees the
    // program as closing.
    globals().AppClosing = true;
    ShutdownDatabase();
    event->accept();
}

} // namespace tbn
