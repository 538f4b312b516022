/*
 * Implements a text box that holds either a single-line QLineEdit or a multi-line QPlainTextEdit
 * subclass, and rebuilds that editor whenever the mode changes. The box paints its rounded
 * background and border itself, and the editor is kept transparent on top. Text is reported in
 * stored form, where a line break is CR LF, while the editor holds LF; helper functions translate
 * texts, lengths and positions between the two forms. Every key press first passes through
 * raiseKeyPress, which emits keyPress and may swallow or replace the key. MaxLength is enforced by
 * a validator, by key checks and by cutting pasted or committed text to room().
 */
#include "TextBox.h"

#include "core/Conversions.h"
#include "platform/gui/OleColor.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextDocumentFragment>
#include <QValidator>

namespace tbn {
namespace {

// Spacing between the painted border and the editor, used by layoutEditor and sizeHint.
constexpr int PaddingX = 5;
constexpr int PaddingY = 3;

// Characters as the text is stored: a line break of a multi-line box is CR LF, two characters.
int storedLength(const QString& plain)
{
    // Example: "a\nb" has 3 editor characters but 4 stored ones.
    return int(plain.length() + plain.count(QLatin1Char('\n')));
}

// Cuts text to at most `room` stored characters, never inside a character of two UTF-16 units.
QString cutToRoom(const QString& text, int room, bool multiLine)
{
    // A negative room means no limit; room() returns -1 when there is no MaxLength.
    if (room < 0) return text;
    if (!multiLine) return LeftWhole(text, room);
    int used = 0;
    int i = 0;
    for (; i < text.size(); ++i) {
        // Each LF costs two stored characters. With room 2, "a\nb" is cut to "a", because the
        // break would need 1+2; with room 3 it is cut to "a\n".
        const int w = text[i] == QLatin1Char('\n') ? 2 : 1;
        if (used + w > room) break;
        used += w;
    }
    return LeftWhole(text, i);
}

QString toPlain(const QString& text)
{
    QString t = text;
    // CR LF has to become LF before lone CRs are converted, or each pair would produce two line
    // breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

QString toStored(const QString& plain)
{
    QString t = plain;
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

// The character code of a key as the key press event reports it; 0 for keys without one.
int keyAsciiOf(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // These keys report control characters, which the check further down would turn into 0, so
        // they are mapped here first.
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Backspace:
        return 8;
    default:
        break;
    }
    // Shortcuts (Ctrl with a letter) type nothing; Ctrl with Alt is AltGr on some systems.
    const Qt::KeyboardModifiers mods = event->modifiers();
    if ((mods & (Qt::ControlModifier | Qt::MetaModifier)) && !(mods & Qt::AltModifier)) return 0;
    const QString text = event->text();
    if (text.size() != 1) return 0;
    const QChar c = text[0];
    // Other control characters, DEL and half of a surrogate pair have no code.
    if (c.unicode() < 32 || c.unicode() == 127 || c.isSurrogate()) return 0;
    return c.unicode();
}

bool isFocusLeavingTheProgram(Qt::FocusReason reason)
{
    // Focus changes to a popup or through window activation neither auto-select the text nor raise
    // gotFocus or lostFocus.
    return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
}

} // namespace

namespace detail {

class TextBoxLengthValidator : public QValidator
{
public:
    TextBoxLengthValidator(TextBox* box) : QValidator(box), m_box(box) {}
    // An Invalid result makes QLineEdit drop the edit that would break MaxLength.
    State validate(QString& input, int&) const override { return m_box->acceptsLength(input) ? Acceptable : Invalid; }

private:
    TextBox* m_box;
};

class TextBoxLineEdit : public QLineEdit
{
public:
    explicit TextBoxLineEdit(TextBox* box) : QLineEdit(box), m_box(box)
    {
        setFrame(false);
        setTextMargins(0, 0, 0, 0);
        setValidator(new TextBoxLengthValidator(box));
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // A keyPress handler can delete this field, for example by switching MultiLine, which
        // rebuilds the editor; the guarded pointer detects this before the field is used again.
        const QPointer<TextBoxLineEdit> self(this);
        QString replacement;
        if (m_box->raiseKeyPress(event, replacement)) {
            event->accept();
            return;
        }
        if (!self) return;
        // Paste is handled here: only the first line of the clipboard is kept and it is cut to the
        // free room, so a long text pastes in part instead of being refused by the validator.
        if (event->matches(QKeySequence::Paste)) {
            if (isReadOnly()) return;
            QString clip = QGuiApplication::clipboard()->text();
            const int lineEnd = int(clip.indexOf(QRegularExpression(QStringLiteral("[\r\n]"))));
            if (lineEnd >= 0) clip.truncate(lineEnd);
            clip = cutToRoom(clip, m_box->room(), false);
            // An empty paste still replaces the selection, which deletes it.
            if (!clip.isEmpty() || hasSelectedText()) insert(clip);
            event->accept();
            return;
        }
        if (!replacement.isNull()) {
            // A changed code is passed on as a new key event that carries the replacement
            // character and no key code.
            QKeyEvent changed(event->type(), 0, event->modifiers(), replacement);
            QLineEdit::keyPressEvent(&changed);
            event->setAccepted(changed.isAccepted());
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        m_box->editorFocusIn(event->reason());
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        m_box->editorFocusOut(event->reason());
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        QLineEdit::mousePressEvent(event);
        // When a click has just given the focus, the caret placement from that click is undone so
        // the whole text stays selected.
        if (m_box->m_selectOnMouse) selectAll();
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        // The click that gave the focus keeps the whole text selected.
        if (m_box->m_selectOnMouse) return;
        QLineEdit::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLineEdit::mouseReleaseEvent(event);
        // Clearing the flag on release lets later drags select text normally.
        m_box->m_selectOnMouse = false;
    }

private:
    TextBox* m_box;
};

class TextBoxPlainEdit : public QPlainTextEdit
{
public:
    explicit TextBoxPlainEdit(TextBox* box) : QPlainTextEdit(box), m_box(box)
    {
        setFrameShape(QFrame::NoFrame);
        // Tab moves the focus instead of typing a tab character.
        setTabChangesFocus(true);
        document()->setDocumentMargin(0);
        viewport()->setAutoFillBackground(false);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const QPointer<TextBoxPlainEdit> self(this);
        QString replacement;
        if (m_box->raiseKeyPress(event, replacement)) {
            event->accept();
            return;
        }
        if (!self) return;
        const int ascii = keyAsciiOf(event);
        // The multi-line editor has no validator, so typed characters are checked against the room
        // here. Enter adds a line break that costs two stored characters.
        if (!isReadOnly() && ascii != 0 && ascii != 8 && ascii != 27 && !event->matches(QKeySequence::Paste)) {
            const QString adding =
                ascii == 13 ? QStringLiteral("\n") : (!replacement.isNull() ? replacement : event->text());
            const int room = m_box->room();
            if (room >= 0 && storedLength(adding) > room) {
                event->accept();
                return;
            }
        }
        if (!replacement.isNull()) {
            QKeyEvent changed(event->type(), 0, event->modifiers(), replacement);
            QPlainTextEdit::keyPressEvent(&changed);
            event->setAccepted(changed.isAccepted());
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
    void insertFromMimeData(const QMimeData* source) override
    {
        // Pasted or dropped text is converted to LF and cut to the room instead of being refused.
        if (!source || !source->hasText()) return;
        const QString text = cutToRoom(toPlain(source->text()), m_box->room(), true);
        if (!text.isEmpty()) textCursor().insertText(text);
    }
    void inputMethodEvent(QInputMethodEvent* event) override
    {
        // Text committed by an input method is cut in the same way; a commit that was not cut
        // passes through as the original event.
        const QString commit = cutToRoom(event->commitString(), m_box->room(), true);
        if (commit == event->commitString()) {
            QPlainTextEdit::inputMethodEvent(event);
            return;
        }
        // The rebuilt event keeps the preedit text and its attributes and only shortens the
        // commit.
        QInputMethodEvent changed(event->preeditString(), event->attributes());
        changed.setCommitString(commit, event->replacementStart(), event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&changed);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QPlainTextEdit::focusInEvent(event);
        m_box->editorFocusIn(event->reason());
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QPlainTextEdit::focusOutEvent(event);
        m_box->editorFocusOut(event->reason());
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        QPlainTextEdit::mousePressEvent(event);
        if (m_box->m_selectOnMouse) selectAll();
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (m_box->m_selectOnMouse) return;
        QPlainTextEdit::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QPlainTextEdit::mouseReleaseEvent(event);
        m_box->m_selectOnMouse = false;
    }

private:
    TextBox* m_box;
};

} // namespace detail

TextBox::TextBox(QWidget* parent)
    : QWidget(parent), m_foreColor(palette::Umber), m_backColor(palette::Sand), m_borderColor(palette::SandDark),
      m_backColorOnFocus(palette::Cream)
{
    QFont f = QApplication::font();
    f.setPointSizeF(10);
    setFont(f);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    createEditor(QString());
}

TextBox::~TextBox()
{
    // The field goes first, while the box is whole: a field that has the focus gives it up as it is
    // destroyed, and that must not reach the box (its focus handler, its length check) once the box is
    // half torn down.
    if (m_editor) {
        m_editor->blockSignals(true);
        delete m_editor.data();
    }
}

void TextBox::createEditor(const QString& text)
{
    // The focus is remembered so that the rebuilt editor can take it back.
    const bool hadFocus = m_editor && m_editor->hasFocus();
    if (m_editor) {
        m_editor->blockSignals(true);
        delete m_editor.data();
    }
    // While the flag is set, acceptsLength accepts any length, so the initial text is never
    // refused.
    m_settingText = true;
    if (m_multiLine) {
        auto* edit = new detail::TextBoxPlainEdit(this);
        edit->setPlainText(toPlain(text));
        connect(edit, &QPlainTextEdit::textChanged, this, &TextBox::editorTextChanged);
        edit->setReadOnly(m_locked);
        m_editor = edit;
    } else {
        auto* edit = new detail::TextBoxLineEdit(this);
        edit->setText(text);
        edit->setEchoMode(m_passwordChar.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
        connect(edit, &QLineEdit::textChanged, this, &TextBox::editorTextChanged);
        edit->setReadOnly(m_locked);
        m_editor = edit;
    }
    m_settingText = false;
    // m_lastText is updated without emitting textChanged, so rebuilding the editor reports no
    // change.
    m_lastText = Text();
    // The editor takes the focus for the field (the policy set here passes on to it).
    setFocusProxy(m_editor);
    setFocusPolicy(Qt::StrongFocus);
    setScrollBars(m_scrollBars);
    applyColors();
    layoutEditor();
    m_editor->show();
    if (hadFocus) m_editor->setFocus(Qt::OtherFocusReason);
}

QWidget* TextBox::editor() const
{
    return m_editor;
}

QLineEdit* TextBox::lineEdit() const
{
    return qobject_cast<QLineEdit*>(m_editor.data());
}

QPlainTextEdit* TextBox::plainTextEdit() const
{
    return qobject_cast<QPlainTextEdit*>(m_editor.data());
}

QString TextBox::Text() const
{
    if (auto* e = lineEdit()) return e->text();
    if (auto* e = plainTextEdit()) return toStored(e->toPlainText());
    return QString();
}

void TextBox::setText(const QString& text)
{
    // An unchanged text is not written again, so the caret and the selection stay where they are.
    if (text == Text()) return;
    // While the flag is set, acceptsLength accepts any length.
    m_settingText = true;
    if (auto* e = lineEdit()) e->setText(text);
    if (auto* e = plainTextEdit()) e->setPlainText(toPlain(text));
    m_settingText = false;
}

void TextBox::editorTextChanged()
{
    const QString now = Text();
    // Only a change of the stored text raises textChanged; repeated notices with the same text are
    // dropped.
    if (now == m_lastText) return;
    m_lastText = now;
    emit textChanged();
}

void TextBox::setMaxLength(int length)
{
    // 0 means no limit; negative values become 0.
    m_maxLength = std::max(0, length);
}

bool TextBox::acceptsLength(const QString& text) const
{
    if (m_settingText || m_maxLength <= 0) return true;
    const int length = m_multiLine ? storedLength(text) : int(text.length());
    if (length <= m_maxLength) return true;
    // Over the limit only when it does not grow: the user may shorten a long text set by code.
    const int before = m_multiLine ? storedLength(toPlain(m_lastText)) : int(m_lastText.length());
    return length <= before;
}

int TextBox::room() const
{
    if (m_maxLength <= 0) return -1;
    int used = 0;
    // The selection does not count as used, because new input replaces it: MaxLength 10 and a text
    // of 8 with 3 selected leave a room of 5.
    if (auto* e = lineEdit()) used = int(e->text().length() - e->selectedText().length());
    if (auto* e = plainTextEdit())
        used = storedLength(e->toPlainText()) - storedLength(e->textCursor().selection().toPlainText());
    return std::max(0, m_maxLength - used);
}

bool TextBox::raiseKeyPress(QKeyEvent* event, QString& replacement)
{
    // Keys without a character code raise no keyPress and go on unchanged.
    const int original = keyAsciiOf(event);
    if (original == 0) return false;
    int keyAscii = original;
    const QPointer<TextBox> self(this);
    emit keyPress(keyAscii);
    // If a handler destroyed the box, true ends the key and the caller returns without touching
    // anything.
    if (!self) return true;
    // A handler that sets the code to 0, or to another control code below 32, swallows the key;
    // any other new code replaces the typed character.
    if (keyAscii == 0) return true;
    if (keyAscii != original) {
        if (keyAscii < 32) return true;
        replacement = QString(QChar(keyAscii));
    }
    return false;
}

void TextBox::setMultiLine(bool multiLine)
{
    if (multiLine == m_multiLine) return;
    // The text is read before the mode flag changes, because Text() depends on which editor
    // exists.
    const QString text = Text();
    m_multiLine = multiLine;
    createEditor(text);
}

void TextBox::setScrollBars(int scrollBars)
{
    // Bit 1 asks for a horizontal bar and bit 2 for a vertical one, and only the multi-line editor
    // has bars. A horizontal bar turns word wrap off.
    m_scrollBars = std::clamp(scrollBars, 0, 3);
    if (auto* e = plainTextEdit()) {
        const bool horizontal = m_scrollBars & 1;
        const bool vertical = m_scrollBars & 2;
        e->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        e->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        e->setLineWrapMode(horizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    }
}

void TextBox::setPasswordChar(const QString& passwordChar)
{
    m_passwordChar = passwordChar;
    // QLineEdit draws its own mask character; this only checks whether PasswordChar is empty.
    if (auto* e = lineEdit()) e->setEchoMode(passwordChar.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

void TextBox::setLocked(bool locked)
{
    m_locked = locked;
    if (auto* e = lineEdit()) e->setReadOnly(locked);
    if (auto* e = plainTextEdit()) e->setReadOnly(locked);
}

void TextBox::setForeColor(uint color)
{
    m_foreColor = color;
    applyColors();
}

void TextBox::setBackColor(uint color)
{
    m_backColor = color;
    // Back, border and focus colours are painted by the box itself, so a repaint is enough; only
    // the fore colour goes into the editor's palette.
    update();
}

void TextBox::setBorderColor(uint color)
{
    m_borderColor = color;
    update();
}

void TextBox::setBackColorOnFocus(uint color)
{
    m_backColorOnFocus = color;
    update();
}

void TextBox::applyColors()
{
    if (!m_editor) return;
    QPalette pal = m_editor->palette();
    const QColor fore = oleToQColor(m_foreColor);
    QColor faded = fore;
    // Disabled text uses the fore colour at alpha 120.
    faded.setAlpha(120);
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Text, fore);
        pal.setColor(group, QPalette::Highlight, oleToQColor(palette::Umber));
        pal.setColor(group, QPalette::HighlightedText, oleToQColor(palette::Cream));
    }
    pal.setColor(QPalette::Disabled, QPalette::Text, faded);
    // Base and Window are transparent so the box's rounded background shows through the editor.
    pal.setColor(QPalette::All, QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::All, QPalette::Window, Qt::transparent);
    m_editor->setPalette(pal);
    m_editor->setAutoFillBackground(false);
    if (auto* e = plainTextEdit()) {
        e->viewport()->setAutoFillBackground(false);
        const QString bar = QStringLiteral(
            "QScrollBar { background: %1; border: none; margin: 0; }"
            "QScrollBar:vertical { width: 10px; } QScrollBar:horizontal { height: 10px; }"
            "QScrollBar::handle { background: %2; border-radius: 4px; margin: 1px; }"
            "QScrollBar::handle:vertical { min-height: 24px; } QScrollBar::handle:horizontal { min-width: 24px; }"
            "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
            "QScrollBar::add-page, QScrollBar::sub-page { background: none; }");
        // The scroll bar track takes the border colour and the handle takes Umber.
        e->setStyleSheet(bar.arg(oleToQColor(m_borderColor).name(), oleToQColor(palette::Umber).name()));
    }
    update();
}

void TextBox::layoutEditor()
{
    if (!m_editor) return;
    // The editor sits inside the one-pixel border. A multi-line editor gets padding on three sides
    // but none on the right, so its vertical bar reaches the border; a single-line editor keeps
    // the full inner height.
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    if (m_multiLine) {
        m_editor->setGeometry(inner.adjusted(PaddingX - 1, PaddingY - 1, 0, -(PaddingY - 1)));
    } else {
        m_editor->setGeometry(inner.adjusted(PaddingX - 1, 0, -(PaddingX - 1), 0));
    }
}

void TextBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutEditor();
}

void TextBox::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) update();
}

bool TextBox::editorHasFocus() const
{
    return m_editor && m_editor->hasFocus();
}

void TextBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The background switches to BackColorOnFocus while the editor has the focus; editorFocusIn
    // and editorFocusOut call update for this.
    QColor back = oleToQColor(editorHasFocus() ? m_backColorOnFocus : m_backColor);
    QColor border = oleToQColor(m_borderColor);
    if (!isEnabled()) {
        back.setAlpha(150);
        border.setAlpha(150);
    }
    p.setPen(QPen(border, 1));
    p.setBrush(back);
    // The half-pixel inset puts the 1-pixel pen on whole pixels so the border is drawn sharp.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

void TextBox::editorFocusIn(Qt::FocusReason reason)
{
    update();
    // AutoSelect selects the whole text on entry. After a click, m_selectOnMouse stops that click
    // from moving the caret until the button is released.
    if (m_autoSelect && !isFocusLeavingTheProgram(reason)) {
        if (auto* e = lineEdit()) e->selectAll();
        if (auto* e = plainTextEdit()) e->selectAll();
        m_selectOnMouse = reason == Qt::MouseFocusReason;
    }
    if (!isFocusLeavingTheProgram(reason)) emit gotFocus();
}

void TextBox::editorFocusOut(Qt::FocusReason reason)
{
    m_selectOnMouse = false;
    update();
    if (!isFocusLeavingTheProgram(reason)) emit lostFocus();
}

int TextBox::SelStart() const
{
    // Without a selection, the caret gives the start.
    if (auto* e = lineEdit()) return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    if (auto* e = plainTextEdit()) {
        const QTextCursor c = e->textCursor();
        const int plainPos = c.selectionStart();
        // Count the CR of every line break before the position.
        const QString before = e->toPlainText().left(plainPos);
        // Example: in "a\nbc", editor position 3 (before c) becomes stored position 4, the index
        // of c in "a\r\nbc".
        return int(plainPos + before.count(QLatin1Char('\n')));
    }
    return 0;
}

int TextBox::SelLength() const
{
    if (auto* e = lineEdit()) return int(e->selectedText().length());
    if (auto* e = plainTextEdit()) return storedLength(e->textCursor().selection().toPlainText());
    return 0;
}

QString TextBox::SelText() const
{
    if (auto* e = lineEdit()) return e->selectedText();
    if (auto* e = plainTextEdit()) return toStored(e->textCursor().selection().toPlainText());
    return QString();
}

namespace {

// A position in the stored text (CR LF) as a position in the editor's text (LF).
int plainPosition(const QString& plain, int stored)
{
    int s = 0;
    for (int i = 0; i < plain.size(); ++i) {
        const int w = plain[i] == QLatin1Char('\n') ? 2 : 1;
        // A stored position inside a CR LF pair maps to just before the LF: in "a\nb", stored
        // positions 1 and 2 both give 1, and 3 gives 2.
        if (s + w > stored) return i;
        s += w;
    }
    return int(plain.size());
}

} // namespace

void TextBox::setSelStart(int start)
{
    start = std::max(0, start);
    if (auto* e = lineEdit()) {
        // Positions past the end go to the end; setting the cursor also clears any selection.
        e->setCursorPosition(std::min(start, int(e->text().length())));
        return;
    }
    if (auto* e = plainTextEdit()) {
        QTextCursor c = e->textCursor();
        c.setPosition(plainPosition(e->toPlainText(), start));
        e->setTextCursor(c);
    }
}

void TextBox::setSelLength(int length)
{
    length = std::max(0, length);
    if (auto* e = lineEdit()) {
        const int start = SelStart();
        // The selection starts at the current start and is shortened so that it ends at the end of
        // the text.
        e->setSelection(start, std::min(length, int(e->text().length()) - start));
        return;
    }
    if (auto* e = plainTextEdit()) {
        const QString plain = e->toPlainText();
        const int start = SelStart();
        QTextCursor c = e->textCursor();
        c.setPosition(plainPosition(plain, start));
        c.setPosition(plainPosition(plain, start + length), QTextCursor::KeepAnchor);
        e->setTextCursor(c);
    }
}

void TextBox::setSelText(const QString& text)
{
    // While the flag is set, the validator accepts the insert even beyond MaxLength.
    m_settingText = true;
    if (auto* e = lineEdit()) e->insert(text);
    if (auto* e = plainTextEdit()) e->textCursor().insertText(toPlain(text));
    m_settingText = false;
}

void TextBox::copyPropertiesFrom(const TextBox& other)
{
    m_tag = other.m_tag;
    m_maxLength = other.m_maxLength;
    m_passwordChar = other.m_passwordChar;
    m_autoSelect = other.m_autoSelect;
    m_locked = other.m_locked;
    m_foreColor = other.m_foreColor;
    m_backColor = other.m_backColor;
    m_borderColor = other.m_borderColor;
    m_backColorOnFocus = other.m_backColorOnFocus;
    m_scrollBars = other.m_scrollBars;
    m_multiLine = other.m_multiLine;
    setFont(other.font());
    // Rebuilding the editor applies the copied mode, lock, password setting and colours together
    // with the other box's text.
    createEditor(other.Text());
}

QSize TextBox::sizeHint() const
{
    const QFontMetrics fm(font());
    const int height = fm.height() + 2 * PaddingY + 2;
    // A single line is one text line plus padding and border, at least 26 pixels high; a
    // multi-line box is sized for four lines.
    return QSize(160, m_multiLine ? 4 * fm.lineSpacing() + 2 * PaddingY + 2 : std::max(height, 26));
}

} // namespace tbn
