#include "DialogMessageService.h"

#include "MessageDialog.h"

#include <QWidget>

namespace tbn {
namespace {

int showMessage(int type, const QString& title, const QString& message, QWidget* owner)
{
    MessageDialog dialog(owner);
    dialog.setTitle(title);
    dialog.setMessage(message);
    dialog.setDialogType(type);
    dialog.exec();
    return dialog.Result();
}

} // namespace

void DialogMessageService::showError(const QString& title, const QString& message, QObject* owner)
{
    // A message raised while a message dialog prepares itself goes to the plain box: another message
    // dialog would prepare itself the same way and raise it again.
    if (MessageDialog::isLoading()) return QtMessageService::showError(title, message, owner);
    showMessage(MessageDialog::Error, title, message, nullptr);
}

void DialogMessageService::showInfo(const QString& title, const QString& message, QObject* owner)
{
    if (MessageDialog::isLoading()) return QtMessageService::showInfo(title, message, owner);
    showMessage(MessageDialog::Information, title, message, nullptr);
}

int DialogMessageService::askQuestion(const QString& title, const QString& message, QObject* owner)
{
    if (MessageDialog::isLoading()) return QtMessageService::askQuestion(title, message, owner);
    return showMessage(MessageDialog::Question, title, message, qobject_cast<QWidget*>(owner));
}

} // namespace tbn
