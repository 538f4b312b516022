#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

namespace tbn {

namespace detail {
class TextBoxLineEdit;
class TextBoxPlainEdit;
class TextBoxLengthValidator;
} // namespace detail

// The program's text box: single-line or multi-line text entry on a flat coloured field with a frame.
//
// MaxLength limits what the user can type or paste (0: no limit); text set by code is never cut, and a
// field that holds more than MaxLength characters can still be shortened by the user. In a multi-line
// box the text reads and writes with CR LF line breaks, and each line break counts as two characters,
// as it is stored.
// AutoSelOnFocus selects the whole text whenever the field takes the focus (by Tab, by code or by the
// mouse). PasswordChar not empty masks every character with a dot (single-line boxes).
// Events: textChanged when the text changes (by the user or by code); keyPress with the character code
// before a key is applied (Enter 13, Esc 27, Backspace 8, else the character; a handler may set it to 0
// to drop the key, or to another character); lostFocus when the focus leaves the field for another
// control of the program.
// The editors' further Boolean that makes a field available for input is Enabled.
class TextBox : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(QString Tag READ Tag WRITE setTag)
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(bool MultiLine READ MultiLine WRITE setMultiLine)
    Q_PROPERTY(int ScrollBars READ ScrollBars WRITE setScrollBars)
    Q_PROPERTY(QString PasswordChar READ PasswordChar WRITE setPasswordChar)
    Q_PROPERTY(bool AutoSelOnFocus READ AutoSelOnFocus WRITE setAutoSelOnFocus)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
    Q_PROPERTY(uint ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(uint BorderColor READ BorderColor WRITE setBorderColor)
    Q_PROPERTY(uint BackColorOnFocus READ BackColorOnFocus WRITE setBackColorOnFocus)
    Q_PROPERTY(int SelStart READ SelStart WRITE setSelStart)
    Q_PROPERTY(int SelLength READ SelLength WRITE setSelLength)
    Q_PROPERTY(QString SelText READ SelText WRITE setSelText)

public:
    explicit TextBox(QWidget* parent = nullptr);
    ~TextBox() override;

    QString Text() const;
    // Sets the whole text, whatever its length.
    void setText(const QString& text);
    QString Tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }
    QString ToolTipText() const { return toolTip(); }
    void setToolTipText(const QString& text) { setToolTip(text); }

    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int length);
    bool MultiLine() const { return m_multiLine; }
    void setMultiLine(bool multiLine);
    // 0 none, 1 horizontal, 2 vertical, 3 both (multi-line boxes; a horizontal bar turns word wrap off).
    int ScrollBars() const { return m_scrollBars; }
    void setScrollBars(int scrollBars);
    QString PasswordChar() const { return m_passwordChar; }
    void setPasswordChar(const QString& passwordChar);
    bool AutoSelOnFocus() const { return m_autoSelect; }
    void setAutoSelOnFocus(bool on) { m_autoSelect = on; }
    // Read-only for the user.
    bool Locked() const { return m_locked; }
    void setLocked(bool locked);

    // Colours as OLE colour values.
    uint ForeColor() const { return m_foreColor; }
    void setForeColor(uint color);
    uint BackColor() const { return m_backColor; }
    void setBackColor(uint color);
    uint BorderColor() const { return m_borderColor; }
    void setBorderColor(uint color);
    uint BackColorOnFocus() const { return m_backColorOnFocus; }
    void setBackColorOnFocus(uint color);

    // The selection, in characters of Text.
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    // Replaces the selection (by code: not limited by MaxLength).
    void setSelText(const QString& text);

    // Whether the field has the keyboard focus.
    bool editorHasFocus() const;
    // The inner editor: a QLineEdit, or a QPlainTextEdit for a multi-line box.
    QWidget* editor() const;
    QLineEdit* lineEdit() const;
    QPlainTextEdit* plainTextEdit() const;

    void copyPropertiesFrom(const TextBox& other);

    QSize sizeHint() const override;

signals:
    void textChanged();
    void keyPress(int& keyAscii);
    void gotFocus();
    void lostFocus();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class detail::TextBoxLineEdit;
    friend class detail::TextBoxPlainEdit;
    friend class detail::TextBoxLengthValidator;

    void createEditor(const QString& text);
    void applyColors();
    void layoutEditor();
    void editorTextChanged();
    // Raises keyPress for a key event. True when the key is to be dropped; `replacement` is set when a
    // handler changed the character.
    bool raiseKeyPress(QKeyEvent* event, QString& replacement);
    void editorFocusIn(Qt::FocusReason reason);
    void editorFocusOut(Qt::FocusReason reason);
    // How many more characters the user may add in place of the selection (-1: no limit).
    int room() const;
    bool acceptsLength(const QString& text) const;

    QPointer<QWidget> m_editor;
    QString m_tag;
    QString m_lastText;
    int m_maxLength = 0;
    bool m_multiLine = false;
    int m_scrollBars = 0;
    QString m_passwordChar;
    bool m_autoSelect = false;
    bool m_locked = false;
    bool m_settingText = false;
    bool m_selectOnMouse = false;
    uint m_foreColor;
    uint m_backColor;
    uint m_borderColor;
    uint m_backColorOnFocus;
};

} // namespace tbn
