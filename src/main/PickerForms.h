#pragma once

#include "dialogs/WindowFrame.h"

#include <QDialog>

class QLabel;

namespace tbn {

class ImageButton;
class PictureBox;
class Shadow;

// Registers the factories of the date, time-window and room pickers ("frm_DateSelector",
// "frm_TimeSelect", "frm_VenueSelect") in the shared-forms registry, so that SharedForm makes them on
// first use and HideDateSelector finds the date picker.
void RegisterPickerForms();

// What the pickers share: a frameless modal window in the program's colours with the title strip
// (picture "img_Title" with the label "lbl_Title" on it; dragging either moves the window), the border
// "MyBorder" and the shadow "ucShadow1". Esc, and closing by the window system, go to onEscape().
class PickerWindow : public QDialog, protected FramedWindow
{
    Q_OBJECT

public:
    static constexpr int TitleHeight = FrameTitleHeight;

    // Shows the picker modal over its owner (the main window or the calling editor) and returns when it is
    // hidden or unloaded.
    int ShowModal(QWidget* owner);

public slots:
    void reject() override;

protected:
    PickerWindow(const QString& name, const QString& designTitle, int width, int height);

    virtual void onEscape() = 0;
    // The opacity the pickers are drawn with: FormAlpha, opaque while the settings are not loaded yet.
    static int pickerAlpha();

    void keyPressEvent(QKeyEvent* event) override;
};

// The pick lists (time window, room): a column of image buttons loaded from the hidden template
// "btn_Select" (element 0), each with its value in its Tag. The form is made for one opening and
// unloads itself after a pick and on Esc.
class PickList : public PickerWindow
{
    Q_OBJECT

public:
    static constexpr int Width = 375;
    static constexpr int DesignHeight = 133;

    // The index of a loaded btn_Select element without Tag; a new element is loaded when none is free.
    int SelectButton();
    // The element with that index (0 is the template), or null.
    ImageButton* btn_Select(int index) const;

protected:
    PickList(const QString& name, const QString& designTitle);

    // Takes an element, gives it its Tag and caption, places it at (x, y) and shows it; y moves below it.
    void addSelectButton(const QString& tag, const QString& caption, int x, int& y);
    // The window's inner height once the column ends at y.
    void fitHeight(int y);
    // Hides the form, which ends its modal showing, and deletes it once control is back in the event loop.
    void unload();
    // The click of a loaded element.
    virtual void btn_Select_Click(int index) = 0;
    void onEscape() override { unload(); }

private:
    ImageButton* m_template;
};

} // namespace tbn
