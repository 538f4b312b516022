#include "SettingSelect.h"

#include "CustomerForms.h"
#include "controls/ImageButton.h"
#include "controls/PictureBox.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/FormPreparation.h"
#include "dialogs/SharedForms.h"
#include "language/Language.h"
#include "main/MainWindow.h"
#include "platform/Messages.h"
#include "platform/Version.h"

#include <QPointer>

namespace tbn {
namespace {

struct Entry
{
    int text;
    const char* form; // null: the information box
};

// In the order of the column; the position is the entry's Tag.
constexpr Entry Entries[] = {
    {162, "frm_EditorVenues"},    {163, "frm_EditorUser"},     {199, "frm_EditorGroups"},
    {164, "frm_EditorOpenHours"}, {165, "frm_EditorSettings"}, {167, nullptr},
};
constexpr int EntryCount = int(std::size(Entries));

} // namespace

SettingSelect::SettingSelect() : PickList(QStringLiteral("frm_SettingSelect"), QStringLiteral("VERWALTUNG"))
{
    if (QWidget* main = MainForm()) setParent(main, windowFlags());
    PrepareForm(this);
    ShowSettingButtons();
    stretchBorder();
    SetFormAlpha(this, pickerAlpha());
}

void SettingSelect::ShowSettingButtons()
{
    int y = m_imgTitle->height() + 5;
    const int x = btn_Select(0)->x();
    for (int i = 0; i < EntryCount; ++i) {
        const QString caption = GetText(Entries[i].text);
        if (i == EntryCount - 1) y += 20; // the information box stands apart
        addSelectButton(QString::number(i + 1), caption, x, y);
    }
    fitHeight(y);
}

int SettingSelect::exec()
{
    if (QWidget* main = MainForm()) {
        if (parentWidget() != main) setParent(main, windowFlags());
        move(main->frameGeometry().center() - rect().center());
    }
    return PickList::exec();
}

QString SettingSelect::AboutText()
{
    return QStringLiteral("tablinor ") + GetText(171) + QStringLiteral(": ") + QString::number(version::Major) +
           QLatin1Char('.') + QString::number(version::Minor) + QLatin1Char('.') + QString::number(version::Revision) +
           QStringLiteral("\r\n\r\n") + GetText(170);
}

void SettingSelect::btn_Select_Click(int index)
{
    // The menu is gone from the screen before anything else opens.
    forget();
    unload();
    DoEvents();
    if (index == EntryCount) {
        ShowAbout(GetText(167), AboutText(), MainForm());
        return;
    }
    if (index < 1 || index > EntryCount) return;
    if (!AdministrationAllowed()) return;
    ShowModelessOverMain(SharedForm(QLatin1String(Entries[index - 1].form)));
}

void SettingSelect::onEscape()
{
    forget();
    unload();
}

void SettingSelect::forget()
{
    // Gone for the registry at once: neither its entry nor its name finds it while it waits for deletion.
    ForgetForm(this);
    setObjectName(QString());
}

} // namespace tbn
