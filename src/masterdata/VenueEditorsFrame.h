#pragma once

#include "AdministrationGate.h"
#include "dialogs/WindowFrame.h"

#include <QWidget>

class QLabel;

namespace tbn {

class DbList;
class ImageButton;
class ImageCheck;
class PictureBox;
class Shadow;
class TextBox;

// What the room editor and the opening-hours editor share: a frameless window in the program's colours
// with the title strip ("img_Title" with "lbl_Title" on it; dragging either moves the window), the border
// "MyBorder" and the shadow "ucShadow1". The window is shown modeless with the main window as owner and is
// unloaded by its buttons and by Esc: every close runs Form_Unload once, forgets the shared instance and
// deletes the window, so the next opening loads afresh.
//
// These editors change master data: they show only while AdministrationAllowed.
class VenueEditorsFrame : public QWidget, protected FramedWindow
{
    Q_OBJECT

public:
    static constexpr int TitleHeight = FrameTitleHeight;

    // Shows the registered form of that name modeless with the main window as owner; nothing when the form
    // has no factory.
    static void ShowEditor(const QString& formName);

    void setVisible(bool visible) override;

    // Closes the window the way its buttons do (Form_Unload first); later calls do nothing.
    void unload();
    bool isUnloading() const { return m_unloading; }

    // Widget makers for the window's controls.
    QLabel* makeLabel(const QString& name, const QString& caption, const QRect& geometry, QWidget* parent = nullptr);
    TextBox* makeTextBox(const QString& name, const QRect& geometry, int maxLength, QWidget* parent = nullptr);
    ImageButton* makeButton(const QString& name, const QString& caption, const QRect& geometry,
                            QWidget* parent = nullptr);
    ImageCheck* makeCheck(const QString& name, const QString& caption, const QRect& geometry,
                          QWidget* parent = nullptr);
    // The four buttons beside a list that move its cursor (Page Up / Ctrl+Home, Up, Down, Page Down /
    // Ctrl+End), named prefix + "MoveTop" ... "MoveBottom", in a column from the top-left corner.
    void makeMoveButtons(const QString& prefix, DbList* list, QPoint topLeft, QWidget* parent = nullptr);
    // The list colours of these editors; with dragRows the rows can be reordered by dragging them.
    static void styleList(DbList* list, bool dragRows);

protected:
    VenueEditorsFrame(const QString& name, const QString& designTitle, int width, int height);

    // Runs while the window unloads, before it is deleted (it is still shown).
    virtual void Form_Unload() {}
    // Esc in the window.
    virtual void onEscape() { unload(); }

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_unloading = false;
};

} // namespace tbn
