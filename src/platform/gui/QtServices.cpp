#include "QtServices.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace tbn {
namespace {

QWidget* ownerWidget(QObject* owner)
{
    if (auto* w = qobject_cast<QWidget*>(owner)) return w;
    return QApplication::activeWindow();
}

QString startPath(const FileDialogRequest& r)
{
    if (r.initialDir.isEmpty()) return r.fileName;
    if (r.fileName.isEmpty()) return r.initialDir;
    return r.initialDir + QLatin1Char('/') + r.fileName;
}

} // namespace

QString qtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QChar(0), Qt::SkipEmptyParts);
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString& pattern = parts[i + 1];
        entries << (description.contains(QLatin1Char('(') + pattern + QLatin1Char(')'))
                        ? description
                        : description + QStringLiteral(" (") + QString(pattern).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                              QLatin1Char(')'));
    }
    return entries.join(QStringLiteral(";;"));
}

void QtMessageService::showError(const QString& title, const QString& message, QObject*)
{
    QMessageBox::critical(QApplication::activeWindow(), title, message);
}

void QtMessageService::showInfo(const QString& title, const QString& message, QObject*)
{
    QMessageBox::information(QApplication::activeWindow(), title, message);
}

int QtMessageService::askQuestion(const QString& title, const QString& message, QObject* owner)
{
    const auto answer = QMessageBox::question(ownerWidget(owner), title, message, QMessageBox::Ok | QMessageBox::Cancel,
                                              QMessageBox::Ok);
    return answer == QMessageBox::Ok ? 6 : 2;
}

void QtMessageService::showCritical(const QString& title, const QString& message)
{
    QMessageBox::critical(nullptr, title, message);
}

int QtMessageService::askChoice(const QString& title, const QString& message, const QStringList& buttons)
{
    QMessageBox box(QMessageBox::Warning, title, message);
    QList<QPushButton*> added;
    // One role for all, so the buttons keep their order in every desktop's layout.
    for (const QString& text : buttons)
        added << box.addButton(text, QMessageBox::ActionRole);
    if (added.isEmpty()) return -1;
    // Enter takes the first choice, Escape and the window's close button the last.
    box.setDefaultButton(added.first());
    box.setEscapeButton(added.last());
    box.exec();
    const qsizetype chosen = added.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    return static_cast<int>(chosen >= 0 ? chosen : added.size() - 1);
}

bool QtFileDialogService::openFile(const FileDialogRequest& request, QString& path)
{
    path = QFileDialog::getOpenFileName(QApplication::activeWindow(), request.title, startPath(request),
                                        qtFilter(request.filter));
    return !path.isEmpty();
}

bool QtFileDialogService::saveFile(const FileDialogRequest& request, QString& path)
{
    // The dialog adds the suffix itself, so that its overwrite question is about the file that is written.
    QFileDialog dialog(QApplication::activeWindow(), request.title, startPath(request), qtFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    path.clear();
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) path = dialog.selectedFiles().first();
    return !path.isEmpty();
}

} // namespace tbn
