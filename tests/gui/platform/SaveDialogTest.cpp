// The Qt save dialog behind the file dialog service, driven as a user would: a name typed without
// extension gets the default suffix before the dialog asks whether an existing file is to be replaced; with
// the settings of the start read, it speaks the program's language.
#include "LookChecks.h"
#include "TempProgramFolder.h"
#include "data/Settings.h"
#include "language/QtTranslations.h"
#include "platform/gui/QtServices.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>

using namespace tbn;

namespace {

// Runs the step in the event loop of the modal window that is opening next (the dialogs are modal).
void whenModalOpens(std::function<void(QWidget*)> step)
{
    QTimer::singleShot(0, [step] {
        const bool opened = QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000);
        step(opened ? QApplication::activeModalWidget() : nullptr);
    });
}

// Without the caption's mnemonic marker.
QString plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

} // namespace

TEST(QtSaveDialog, AsksAboutTheNameWithTheDefaultSuffix)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile old(dir.filePath("Sicherung.bak"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();

    struct Case
    {
        bool replace;
        QString expected; // the path the service gives, "" for none
    };
    for (const Case& c : {Case{false, QString()}, Case{true, dir.filePath("Sicherung.bak")}}) {
        SCOPED_TRACE(c.replace);
        QString question;
        whenModalOpens([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            whenModalOpens([&](QWidget* box) {
                auto* message = qobject_cast<QMessageBox*>(box);
                if (!message) {
                    ADD_FAILURE() << "no question before the file is replaced";
                    return;
                }
                question = message->text();
                message->button(c.replace ? QMessageBox::Yes : QMessageBox::No)->click();
            });
            dialog->selectFile(QStringLiteral("Sicherung"));                   // typed without extension
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection); // the Save button
            if (dialog->isVisible()) dialog->reject();                         // the question was answered No
        });
        QtFileDialogService service;
        QString path = QStringLiteral("vorher");
        const FileDialogRequest request{QStringLiteral("Datensicherung.bak"), dir.path(),
                                        QString("Datensicherung (*.bak)") + QChar(0) + "*.bak" + QChar(0),
                                        QStringLiteral("Datei der Datensicherung wählen"), QStringLiteral("bak")};
        EXPECT_EQ(service.saveFile(request, path), !c.expected.isEmpty());
        EXPECT_EQ(path, c.expected);
        EXPECT_TRUE(question.contains(QStringLiteral("Sicherung.bak"))) << question.toStdString();
    }
}

TEST(QtSaveDialog, SpeaksTheLanguageTheStartRead)
{
    EXPECT_EQ(LanguageOfName(QStringLiteral("Deutsch")), QLocale::German);
    EXPECT_EQ(LanguageOfName(QStringLiteral("german")), QLocale::German);
    EXPECT_EQ(LanguageOfName(QStringLiteral("Français")), QLocale::French);
    EXPECT_EQ(LanguageOfName(QStringLiteral("Eigene Sprache")), QLocale::AnyLanguage);

    test::TempProgramFolder folder; // the delivered settings row names "Deutsch"
    LoadSettings();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList labels, buttons, header;
    whenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->resize(640, 420);
        for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
            if (auto* label = dialog->findChild<QLabel*>(QLatin1String(name))) labels << plain(label->text());
        if (auto* box = dialog->findChild<QDialogButtonBox*>())
            for (QAbstractButton* b : box->buttons())
                buttons << plain(b->text());
        if (auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("treeView")))
            for (int c = 0; c < tree->model()->columnCount(tree->rootIndex()); ++c)
                header << tree->model()->headerData(c, Qt::Horizontal).toString();
        test::saveShot(dialog->grab().toImage(), QStringLiteral("backup-save-dialog.png"));
        dialog->reject();
    });
    QtFileDialogService service;
    QString path;
    const FileDialogRequest request{QStringLiteral("Datensicherung.bak"), dir.path(),
                                    QString("Datensicherung (*.bak)") + QChar(0) + "*.bak" + QChar(0),
                                    QStringLiteral("Datei der Datensicherung wählen"), QStringLiteral("bak")};
    EXPECT_FALSE(service.saveFile(request, path));
    EXPECT_EQ(labels, QStringList({"Suchen in:", "Dateiname:", "Dateien des Typs:"}));
    EXPECT_TRUE(buttons.contains("Speichern") && buttons.contains("Abbrechen")) << buttons.join('|').toStdString();
    EXPECT_TRUE(header.contains(QStringLiteral("Änderungsdatum"))) << header.join('|').toStdString();
    LoadQtTranslations(QString()); // Qt's own texts as the other tests know them
}
