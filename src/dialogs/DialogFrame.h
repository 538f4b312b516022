#pragma once

#include <QDialog>

class QLabel;

namespace tbn {

class ImageButton;
class PictureBox;
class Shadow;

// What the message dialog, the search prompt and the about box share: a frameless window in the
// program's colours with a title strip (picture "img_Title" and label "lbl_Title", the handles that move
// the window), the picture "pic_Dialog", the message "lbl_Message", the image buttons "btn_OK" and
// "btn_Cancel" (OK to the left of Cancel, both at the right edge) and the shadow "ucShadow1".
//
// The form loads just before each showing (Form_Load of the form), every time from its design state (the
// buttons in their places, both visible, the design size), so it sets Result anew each time. The members
// Result, Title and Message are set by the caller before it shows the form and stay readable after the
// form has closed. Enter and Esc on the form go to onEnter() and onEscape(); closing the window in any other way
// leaves Result as it is.
class DialogFrame : public QDialog
{
    Q_OBJECT

public:
    static constexpr int DesignWidth = 460;
    static constexpr int MaxWidth = 720;

    explicit DialogFrame(QWidget* owner, const QString& name, const QString& designTitle);
    ~DialogFrame() override;

    // 6 confirmed (OK), 2 cancelled.
    int Result() const { return m_result; }
    void setResult(int result);
    QString Title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QString Message() const { return m_message; }
    void setMessage(const QString& message) { m_message = message; }

    bool isLoaded() const { return m_loaded; }
    void setVisible(bool visible) override;

public slots:
    // Closing by the window system: the form unloads with Result as it is.
    void reject() override;

protected:
    virtual void Form_Load() = 0;
    virtual void onEnter() {}
    virtual void onEscape() {}

    // Closes the form (the modal showing returns).
    void unload();
    // Moves btn_OK to the place of btn_Cancel and hides btn_Cancel: a box with one button.
    void useOneButton();
    // Sizes the window to its texts: wide enough for the title and the longest word of the message (up to
    // MaxWidth), the message wrapped beside the picture, `extra` (a control below the message, or null)
    // under it, and the buttons below all of it.
    void fitToContent(QWidget* extra = nullptr);
    // The opacity the dialogs are drawn with: FormAlpha, opaque while the settings are not loaded yet.
    static int dialogAlpha();

    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    PictureBox* m_imgTitle;
    QLabel* m_lblTitle;
    PictureBox* m_picDialog;
    QLabel* m_lblMessage;
    ImageButton* m_btnOK;
    ImageButton* m_btnCancel;
    Shadow* m_shadow;

private:
    // Back to the design state of the constructor: size, title strip, button places, Cancel visible.
    void restoreDesign();

    int m_result = 2;
    QString m_title;
    QString m_message;
    bool m_loaded = false;
    QRect m_designOK;
    QRect m_designCancel;
    QSize m_designSize;
};

} // namespace tbn
