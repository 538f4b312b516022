#pragma once

#include "AdministrationGate.h"
#include "dialogs/WindowFrame.h"

#include <QWidget>

class QLabel;

namespace tbn {

class PictureBox;
class Shadow;

// Registers the factories of the customer list ("frm_Customers"), the customer editor
// ("frm_EditorCustomer"), the customer groups editor ("frm_EditorGroups") and the administration menu
// ("frm_SettingSelect") in the shared-forms registry. The menu and the groups editor are made only for a
// user who may administer the program (AdministrationAllowed).
void RegisterCustomerForms();

// Shows a form modeless with the main window as its owner (over it, centred on it), or on its own while
// the main window is not loaded.
void ShowModelessOverMain(QWidget* form);

// What the master-data editors share: a frameless window in the program's colours with the title strip
// (picture "img_Title" with the label "lbl_Title" on it; dragging either moves the window), the border
// "MyBorder" and the shadow "ucShadow1". Editors are modeless and owned by the main window. Closing an
// editor unloads it: it leaves the registry at once and is deleted when control is back in the event loop,
// so the next opening makes a new one.
class EditorFrame : public QWidget, protected FramedWindow
{
    Q_OBJECT

public:
    static constexpr int TitleHeight = FrameTitleHeight;

    // Closes the editor; the same as closing it by the window system.
    void unload();

protected:
    EditorFrame(const QString& name, const QString& designTitle, int width, int height);

    // Runs while the editor unloads, before it is hidden (not while the program ends).
    virtual void Form_Unload() {}
    // Runs after the editor is hidden and has left the registry.
    virtual void afterUnload() {}

    void closeEvent(QCloseEvent* event) override;
    // A caption label of the design, in the window's text colour.
    QLabel* makeLabel(const QString& name, const QString& caption, const QRect& geometry);

private:
    bool m_unloading = false;
};

} // namespace tbn
