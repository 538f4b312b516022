#pragma once

#include "AdministrationGate.h"
#include "dialogs/WindowFrame.h"

#include <QWidget>

class QLabel;

namespace tbn {

class DbCombo;
class ImageButton;
class PictureBox;
class Recordset;
class Shadow;
class TextBox;

// What the settings editor and the user editor share: a frameless window in the program's colours with the
// title strip (picture "img_Title" with the label "lbl_Title"; dragging either moves the window), the border
// "MyBorder" and the shadow "ucShadow1". The editor is shown modeless with the main window as owner.
//
// Loading and unloading: the form loads (Form_Load) when it is first shown, and unloads when it is closed
// (its buttons, Esc where it has it, the window system, CloseAdministrationWindows): Form_Unload runs, the
// window hides, its entry in the shared forms ends and it is deleted, so the next opening loads it anew.
// At the end of the program (AppClosing) the form goes without Form_Unload.
//
// Administration windows: while AdministrationAllowed is false the form refuses to show and unloads without
// Form_Unload.
class SettingsEditorBase : public QWidget, protected FramedWindow
{
    Q_OBJECT

public:
    // Shows the shared form of that name modeless with the main window as owner (made from its factory when
    // it is not loaded); nothing when there is no such form.
    static void ShowEditorModeless(const QString& name);

    void setVisible(bool visible) override;
    bool isLoaded() const { return m_loaded; }

public slots:
    // Runs Form_Unload and lets the form go (see above); once.
    void unload();

protected:
    static constexpr int TitleHeight = FrameTitleHeight;

    SettingsEditorBase(const QString& name, const QString& designTitle, int width, int height);

    virtual void Form_Load() = 0;
    virtual void Form_Unload() {}

    // The caption label "Label"(index) above a field.
    QLabel* makeCaption(const QString& text, int index, const QRect& geometry);
    TextBox* makeTextBox(const QString& name, const QString& tag, int maxLength, const QRect& geometry);
    DbCombo* makeCombo(const QString& name, const QString& tag, const QString& sql, const QString& textField,
                       const QString& idField, const QString& order, int dropDownHeight, const QRect& geometry);
    ImageButton* makeButton(const QString& name, const QString& caption, const QRect& geometry);
    QLabel* makeAuditLabel(const QString& name, const QRect& geometry);

    // The audit lines: language text 86, a blank and MutDate as a long date; text 87, a blank and MutUser.
    // Without a row both are emptied.
    void showAudit(Recordset* rs, QLabel* mutDate, QLabel* mutUser);

    void closeEvent(QCloseEvent* event) override;

private:
    bool m_loaded = false;
    bool m_unloading = false;
};

// Registers the factories of the settings editor and the user editor ("frm_EditorSettings",
// "frm_EditorUser") in the shared-forms registry.
void RegisterSettingsForms();

} // namespace tbn
