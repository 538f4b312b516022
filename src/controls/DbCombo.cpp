/*
 * Implements a data-bound combo made of a single-line text box, a drop-down button and a pop-up
 * list, all showing one field of a query built from SQLSelect, SQLWhere and SQLOrder. Its state is
 * three values kept together: ID (the row's BoundID field), Text (its BoundText field) and
 * ListIndex (its row, counted from 1). Typing, arrow keys, the pop-up list and the ID setter keep
 * these three in step. Typing completes to the first row whose text starts with what stands left
 * of the caret, and refuses characters that match no row. bInternChange marks text the code writes
 * itself, so the box's change signal starts no search, and m_bDropped lets a click on the button
 * close an open list instead of opening it again.
 */
#include "DbCombo.h"

#include "VirtualKeys.h"

#include "ComboButton.h"
#include "ComboList.h"
#include "DbList.h"
#include "Drawing.h"
#include "TextSearch.h"
#include "VariantCompare.h"
#include "VirtualKeys.h"
#include "core/Conversions.h"
#include "data/SqlHelpers.h"
#include "platform/Errors.h"
#include "platform/Recordset.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>

namespace tbn {
namespace {

// Colour values that colorOf passes through TranslateColor; the names give the role each one plays
// as a default.
constexpr int WindowBackground = static_cast<int>(0x80000005U);
constexpr int WindowText = static_cast<int>(0x80000008U);
constexpr int ButtonFace = static_cast<int>(0x8000000FU);
constexpr int GrayText = static_cast<int>(0x80000011U);
// The number of rows that directions 4 and 5 of MoveCursor move back and forward.
constexpr int PageRows = 20;

QColor colorOf(int oleColor)
{
    // A translation below zero is passed on as 0 rather than as a negative colour.
    const int rgb = TranslateColor(oleColor);
    return toQColor(rgb < 0 ? 0 : rgb);
}

// Whether a typed character is reported as a key press: printable characters, Backspace, Enter and Esc.
bool isKeyAscii(int code)
{
    // For instance 'a' (97), Backspace (8) and Esc (27) count; Delete (127), Tab (9) and the other
    // codes below 32 do not.
    return (code >= 32 && code != 127) || code == 8 || code == 13 || code == 27;
}

// The row whose key field holds the key, searched from the first row (0-based); -1 when there is none or
// the search cannot run (no key, a key field the rows lack, a key that cannot be compared).
int findKeyRow(Recordset& rs, const QString& keyField, const Variant& key)
{
    // State 0 means the recordset is not open; with no key or no such field, Find is never tried.
    if (rs.State() == 0 || key.isEmpty() || key.isNull() || rs.fieldIndex(keyField) < 0) return -1;
    try {
        rs.Find(keyField + QLatin1Char('=') + key.text(), 0, Recordset::SearchForward, 1);
        // AbsolutePosition counts from 1, so a match in the third row gives 2.
        return rs.Eof() ? -1 : rs.AbsolutePosition() - 1;
    } catch (const Error&) {
        return -1;
    }
}

// Two keys are the same when they are equal as values, or as numbers (a key held as text "2" and the
// number 2).
bool sameKey(const Variant& a, const Variant& b)
{
    if (variantsEqual(a, b)) return true;
    double x = 0, y = 0;
    // When either key does not read as a number, the keys differ.
    return ReadNumber(a, x) && ReadNumber(b, y) && x == y;
}

} // namespace

namespace detail {

// The combo's text box: the platform's plain single-line box. It hands its keys, focus and mouse events
// to the combo.
class ComboTextBox : public QLineEdit
{
public:
    explicit ComboTextBox(DbCombo* combo) : QLineEdit(combo), m_combo(combo)
    {
        setObjectName(QStringLiteral("tbx_Text"));
    }

    // Where the edit that is being made started (-1: not known).
    int editStart = -1;

protected:
    // Key presses go through the combo first. KeyDown may change the key code or set it to zero. A
    // typed character then goes out as KeyPress, which may zero it (the key is swallowed) or
    // replace it (the box gets the new character, with Control dropped so that it types). Only
    // after that does the line edit see the key. self guards each step, because a handler may
    // delete the box. editStart holds where the edit begins, so that tbx_Text_Change can put the
    // caret back when it refuses a character.
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return QLineEdit::event(event);
        auto* key = static_cast<QKeyEvent*>(event);
        const QPointer<ComboTextBox> self(this);
        int keyCode = virtualKey(*key);
        int shift = shiftState(key->modifiers());
        const int before = keyCode;
        m_combo->tbx_Text_KeyDown(keyCode, shift);
        if (!self) return true;
        const QString text = key->text();
        int keyAscii = text.size() == 1 ? text.at(0).unicode() : 0;
        if (!isKeyAscii(keyAscii)) {
            // Up (38), for example: tbx_Text_KeyDown moves the row and sets the code to 0, so the
            // line edit never moves the caret.
            if (before != 0 && keyCode == 0) { // handled by the combo, or dropped by the host
                key->accept();
                return true;
            }
        } else {
            // A character goes on to KeyPress even when KeyDown took its key code.
            const int typed = keyAscii;
            emit m_combo->KeyPress(keyAscii);
            if (!self) return true;
            if (keyAscii == 0) {
                key->accept();
                return true;
            }
            // Say a handler turns 'a' (97) into 'A' (65): the box then receives a press of 'A'. A
            // replacement below 32 is not sent as a character; the original event goes on instead.
            if (keyAscii != typed && keyAscii >= 32) {
                QKeyEvent changed(QEvent::KeyPress, 0, key->modifiers() & ~Qt::ControlModifier,
                                  QString(QChar(static_cast<char16_t>(keyAscii))));
                editStart = hasSelectedText() ? selectionStart() : cursorPosition();
                const bool result = QLineEdit::event(&changed);
                if (self) editStart = -1;
                key->setAccepted(changed.isAccepted());
                return result;
            }
        }
        editStart = hasSelectedText() ? selectionStart() : cursorPosition();
        const bool result = QLineEdit::event(event);
        if (self) editStart = -1;
        return result;
    }
    void keyReleaseEvent(QKeyEvent* event) override
    {
        int keyCode = virtualKey(*event);
        int shift = shiftState(event->modifiers());
        const QPointer<ComboTextBox> self(this);
        // Whatever a handler does to keyCode or shift is not used afterwards; the box gets the
        // event unchanged.
        emit m_combo->KeyUp(keyCode, shift);
        if (self) QLineEdit::keyReleaseEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        // The box gets the focus when the focus moves here, not when it comes back with its window (after
        // the drop-down has closed, for instance).
        const bool returning = m_focusKept && windowChange(event->reason());
        m_focusKept = false;
        if (!returning) m_combo->tbx_Text_GotFocus();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        m_focusKept = windowChange(event->reason());
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        QLineEdit::mouseDoubleClickEvent(event);
        m_combo->tbx_Text_DblClick();
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        const QPointer<ComboTextBox> self(this);
        // The & 7 keeps the left, right and middle button bits of Qt's button flags.
        emit m_combo->MouseDown(int(event->button()) & 7, shiftState(event->modifiers()), float(event->position().x()),
                                float(event->position().y()));
        if (self) QLineEdit::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        const QPointer<ComboTextBox> self(this);
        emit m_combo->MouseMove(int(event->buttons()) & 7, shiftState(event->modifiers()), float(event->position().x()),
                                float(event->position().y()));
        if (self) QLineEdit::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const QPointer<ComboTextBox> self(this);
        emit m_combo->MouseUp(int(event->button()) & 7, shiftState(event->modifiers()), float(event->position().x()),
                              float(event->position().y()));
        if (self) QLineEdit::mouseReleaseEvent(event);
    }

private:
    static bool windowChange(Qt::FocusReason reason)
    {
        return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    }

    DbCombo* m_combo;
    bool m_focusKept = false; // the box had the focus when its window went inactive
};

} // namespace detail

// --- creation and parts ---------------------------------------------------------------------------------------

DbCombo::DbCombo(QWidget* parent, const QString& name)
    : QWidget(parent), m_ForeColor(WindowText), m_BackColor(ButtonFace), m_TextBackColor(WindowBackground), m_ID(0)
{
    setObjectName(name);
    m_ambientFont = parent ? parent->font() : QApplication::font();

    m_tbx = new detail::ComboTextBox(this);
    m_button = new ComboButton(this);
    m_button->setObjectName(QStringLiteral("btn_DropDown"));
    m_fList = new ComboList(this);
    // Focus given to the combo goes on to its text box.
    setFocusProxy(m_tbx);
    setFocusPolicy(Qt::StrongFocus);

    connect(m_tbx, &QLineEdit::textChanged, this, &DbCombo::tbx_Text_Change);
    connect(m_button, &ComboButton::Click, this, &DbCombo::btn_DropDown_Click);
    connect(m_button, &ComboButton::MouseEnter, this, &DbCombo::btn_DropDown_MouseEnter);
    connect(m_button, &ComboButton::MouseLeave, this, &DbCombo::btn_DropDown_MouseLeave);
    connect(m_fList, &ComboList::Change, this, &DbCombo::fList_Change);
    connect(m_fList, &ComboList::FormUnloaded, this, &DbCombo::fList_FormUnloaded);

    // Comes after the parts are created, because InitProperties writes to the text box and the
    // button.
    InitProperties();
    resize(sizeHint());
}

DbCombo::~DbCombo()
{
    // The parts go with the control: none of their events may reach it any more.
    disconnect(m_tbx, nullptr, this, nullptr);
    disconnect(m_button, nullptr, this, nullptr);
    if (m_fList) {
        disconnect(m_fList, nullptr, this, nullptr);
        // The drop-down is deleted here, with its signals already cut, while the combo is still
        // whole.
        delete m_fList;
    }
}

QLineEdit* DbCombo::tbx_Text() const
{
    return m_tbx;
}

void DbCombo::setUserMode(bool runTime)
{
    m_userMode = runTime;
    bInternChange = true;
    // At design time the box shows the control's name and at run time its Text; bInternChange
    // keeps this from starting a search.
    showText(runTime ? m_Text : objectName());
    bInternChange = false;
}

// --- properties ---------------------------------------------------------------------------------------------

void DbCombo::setForeColor(int New_ForeColor)
{
    m_ForeColor = New_ForeColor;
    applyTextBoxColors();
    notify("ForeColor");
}

void DbCombo::setEnabled(bool New_Enabled)
{
    m_Enabled = New_Enabled;
    m_tbx->setEnabled(New_Enabled);
    m_button->setEnabled(New_Enabled);
    QWidget::setEnabled(New_Enabled);
    notify("Enabled");
}

void DbCombo::setBackStyle(int New_BackStyle)
{
    m_BackStyle = New_BackStyle;
    update();
    notify("BackStyle");
}

void DbCombo::setBorderStyle(int New_BorderStyle)
{
    m_BorderStyle = New_BorderStyle;
    // BorderStyle 0 takes the frame off the text box; any other value keeps it.
    m_tbx->setFrame(New_BorderStyle != 0);
    notify("BorderStyle");
}

QWidget* DbCombo::ActiveControl() const
{
    QWidget* focus = focusWidget();
    // Only the text box or the button counts; any other focus widget gives null.
    return focus == m_tbx || focus == m_button ? focus : nullptr;
}

bool DbCombo::Locked() const
{
    return m_tbx->isReadOnly();
}

void DbCombo::setLocked(bool New_Locked)
{
    m_tbx->setReadOnly(New_Locked);
    notify("Locked");
}

void DbCombo::setFont(const QFont& New_Font)
{
    m_Font = New_Font;
    m_TextFont = New_Font;
    QWidget::setFont(New_Font);
    m_tbx->setFont(New_Font);
    layoutParts();
    notify("Font");
}

void DbCombo::setBackColor(int New_BackColor)
{
    m_BackColor = New_BackColor;
    // One BackColor sets both the control's fill and the text box's base; only ReadProperties sets
    // them apart.
    m_TextBackColor = New_BackColor;
    applyTextBoxColors();
    m_button->setBackColor(New_BackColor);
    update();
    notify("BackColor");
}

void DbCombo::setBoundText(const QString& New_BoundText)
{
    m_BoundText = New_BoundText;
    notify("BoundText");
}

void DbCombo::setBoundID(const QString& New_BoundID)
{
    m_BoundID = New_BoundID;
    notify("BoundID");
}

void DbCombo::setSQLSelect(const QString& New_SQLSelect)
{
    m_SQLSelect = New_SQLSelect;
    notify("SQLSelect");
}

void DbCombo::setDropDownHeight(int New_DropDownHeight)
{
    m_DropDownHeight = New_DropDownHeight;
    notify("DropDownHeight");
}

void DbCombo::setRowHeight(int New_RowHeight)
{
    m_RowHeight = New_RowHeight;
    notify("RowHeight");
}

void DbCombo::setID(const Variant& New_ID)
{
    m_ID = New_ID;
    // A search that cannot run counts as finding nothing.
    Recordset rs = OpenRecordset(GetSQLString());
    // Without the BoundText field no row can give a text, so the search is not run.
    const int textField = rs.fieldIndex(m_BoundText);
    const int row = textField >= 0 ? findKeyRow(rs, m_BoundID, New_ID) : -1;
    bInternChange = true;
    // No row found: the combo is emptied and ID falls back to 0, whatever key was asked for.
    if (row < 0) {
        m_Text.clear();
        showText(QString());
        m_ListIndex = 0;
        m_ID = Variant(0);
    } else {
        showText(rs.valueAt(row, textField).text());
        m_Text = m_tbx->text();
        // ListIndex counts rows from 1, so a match at row 4 gives 5. Setting ID raises no Change
        // signal.
        m_ListIndex = row + 1;
    }
    bInternChange = false;
    notify("ID");
}

void DbCombo::setText(const QString& New_Text)
{
    m_Text = New_Text;
    bInternChange = true;
    showText(New_Text);
    // The text is shown as given, with no lookup. Only an empty text resets ListIndex and ID; a
    // non-empty one leaves both as they were.
    if (New_Text.isEmpty()) {
        m_ListIndex = 0;
        m_ID = Variant(0);
    }
    bInternChange = false;
    notify("Text");
}

void DbCombo::setSQLOrder(const QString& New_SQLOrder)
{
    m_SQLOrder = New_SQLOrder;
    notify("SQLOrder");
}

void DbCombo::setSQLWhere(const QString& New_SQLWhere)
{
    m_SQLWhere = New_SQLWhere;
    notify("SQLWhere");
}

void DbCombo::setListIndex(int New_ListIndex)
{
    // Stores the index only; the text and ID stay as they are.
    m_ListIndex = New_ListIndex;
    notify("ListIndex");
}

QString DbCombo::SelText() const
{
    return m_tbx->selectedText();
}

void DbCombo::setSelText(const QString& New_SelText)
{
    // The inserted text goes through tbx_Text_Change like typing. editStart lets a refused
    // insertion leave the caret where it began.
    m_tbx->editStart = m_tbx->hasSelectedText() ? m_tbx->selectionStart() : m_tbx->cursorPosition();
    m_tbx->insert(New_SelText);
    m_tbx->editStart = -1;
    notify("SelText");
}

int DbCombo::SelStart() const
{
    return m_tbx->hasSelectedText() ? m_tbx->selectionStart() : m_tbx->cursorPosition();
}

void DbCombo::setSelStart(int New_SelStart)
{
    m_tbx->setCursorPosition(New_SelStart);
    notify("SelStart");
}

int DbCombo::SelLength() const
{
    return static_cast<int>(m_tbx->selectedText().size());
}

void DbCombo::setSelLength(int New_SelLength)
{
    m_tbx->setSelection(SelStart(), New_SelLength);
    notify("SelLength");
}

void DbCombo::setListWidth(int New_ListWidth)
{
    m_ListWidth = New_ListWidth;
    notify("ListWidth");
}

// --- persistence ---------------------------------------------------------------------------------------------

void DbCombo::InitProperties()
{
    // These defaults match the defaults that WriteProperties and ReadProperties pass for each
    // entry.
    m_Font = m_ambientFont;
    m_TextFont = m_ambientFont;
    m_ForeColor = WindowText;
    m_Enabled = true;
    m_BackStyle = 1;
    m_BorderStyle = 1;
    m_BackColor = ButtonFace;
    m_TextBackColor = WindowBackground;
    m_BoundText.clear();
    m_BoundID.clear();
    m_SQLSelect.clear();
    m_DropDownHeight = 100;
    m_RowHeight = 16;
    m_ID = Variant(0);
    m_Text.clear();
    m_SQLOrder.clear();
    m_SQLWhere.clear();
    m_ListIndex = 0;
    m_ListWidth = 0;

    QWidget::setEnabled(true);
    m_tbx->setEnabled(true);
    m_button->setEnabled(true);
    m_tbx->setReadOnly(false);
    m_tbx->setFrame(true);
    QWidget::setFont(m_Font);
    m_tbx->setFont(m_TextFont);
    bInternChange = true;
    // A fresh control shows its name at design time and an empty box at run time.
    showText(m_userMode ? QString() : objectName());
    bInternChange = false;
    applyTextBoxColors();
    layoutParts();
}

void DbCombo::ReadProperties(const PropertySet& bag)
{
    // Each entry on its own: one that cannot be converted leaves its property as it was.
    auto read = [&](const char* name, const Variant& def, auto&& apply) {
        try {
            apply(bag.ReadProperty(QLatin1String(name), def));
        } catch (const Error&) {
        }
    };
    auto readInt = [&](const char* name, int def, int& field) {
        read(name, Variant(def), [&](const Variant& v) { field = v.toLong(); });
    };
    auto readText = [&](const char* name, QString& field) {
        read(name, Variant(QString()), [&](const Variant& v) { field = v.text(); });
    };
    auto readFont = [&](QFont& field) {
        read("Font", Variant(m_ambientFont.toString()), [&](const Variant& v) {
            QFont font;
            // A string that QFont cannot parse leaves the field as it was.
            if (font.fromString(v.text())) field = font;
        });
    };

    // The reads follow WriteProperties entry for entry. BackColor and Font each come twice: the
    // first read is for the text box and the second for the control.
    readInt("BackColor", WindowBackground, m_TextBackColor);
    readInt("ForeColor", WindowText, m_ForeColor);
    read("Enabled", Variant(true), [&](const Variant& v) { m_Enabled = v.toBool(); });
    QWidget::setEnabled(m_Enabled); // only the control itself takes the stored value
    readFont(m_TextFont);
    m_tbx->setFont(m_TextFont);
    readInt("BackStyle", 1, m_BackStyle);
    readInt("BorderStyle", 1, m_BorderStyle);
    m_tbx->setFrame(m_BorderStyle != 0);
    read("Locked", Variant(false), [&](const Variant& v) { m_tbx->setReadOnly(v.toBool()); });
    readFont(m_Font);
    QWidget::setFont(m_Font);
    readInt("BackColor", ButtonFace, m_BackColor);
    readText("BoundText", m_BoundText);
    readText("BoundID", m_BoundID);
    readText("SQLSelect", m_SQLSelect);
    readInt("DropDownHeight", 100, m_DropDownHeight);
    readInt("RowHeight", 16, m_RowHeight);
    read("ID", Variant(0), [&](const Variant& v) { m_ID = v; }); // no lookup until the host sets ID or Text
    readText("Text", m_Text);
    readText("SQLOrder", m_SQLOrder);
    readText("SQLWhere", m_SQLWhere);
    readInt("ListIndex", 0, m_ListIndex);
    // The selection entries edit the text box, so bInternChange keeps them from starting a search.
    bInternChange = true;
    read("SelText", Variant(QString()), [&](const Variant& v) {
        // An empty SelText is inserted only when it replaces a selection.
        if (!v.text().isEmpty() || m_tbx->hasSelectedText()) m_tbx->insert(v.text());
    });
    read("SelStart", Variant(0), [&](const Variant& v) { m_tbx->setCursorPosition(v.toLong()); });
    // Runs after SelStart, because the selection starts at the caret that SelStart has just
    // placed.
    read("SelLength", Variant(0), [&](const Variant& v) { m_tbx->setSelection(SelStart(), v.toLong()); });
    bInternChange = false;
    readInt("ListWidth", 0, m_ListWidth);
    applyTextBoxColors();
    layoutParts();
}

void DbCombo::WriteProperties(PropertySet& bag) const
{
    auto text = [](const QString& s) { return Variant(s); };
    const Variant ambient = text(m_ambientFont.toString());
    bag.WriteProperty(QStringLiteral("BackColor"), m_TextBackColor, WindowBackground);
    bag.WriteProperty(QStringLiteral("ForeColor"), m_ForeColor, WindowText);
    bag.WriteProperty(QStringLiteral("Enabled"), m_Enabled, true);
    // The text box's font is written first and the control's second, the order in which
    // ReadProperties reads them back.
    bag.WriteProperty(QStringLiteral("Font"), text(m_tbx->font().toString()), ambient);
    bag.WriteProperty(QStringLiteral("BackStyle"), m_BackStyle, 1);
    bag.WriteProperty(QStringLiteral("BorderStyle"), m_BorderStyle, 1);
    bag.WriteProperty(QStringLiteral("Locked"), Locked(), false);
    bag.WriteProperty(QStringLiteral("Font"), text(m_Font.toString()), ambient);
    bag.WriteProperty(QStringLiteral("BackColor"), m_BackColor, ButtonFace);
    bag.WriteProperty(QStringLiteral("BoundText"), text(m_BoundText), text(QString()));
    bag.WriteProperty(QStringLiteral("BoundID"), text(m_BoundID), text(QString()));
    bag.WriteProperty(QStringLiteral("SQLSelect"), text(m_SQLSelect), text(QString()));
    bag.WriteProperty(QStringLiteral("DropDownHeight"), m_DropDownHeight, 100);
    bag.WriteProperty(QStringLiteral("RowHeight"), m_RowHeight, 16);
    bag.WriteProperty(QStringLiteral("ID"), m_ID, Variant(0));
    bag.WriteProperty(QStringLiteral("Text"), text(m_Text), text(QString()));
    bag.WriteProperty(QStringLiteral("SQLOrder"), text(m_SQLOrder), text(QString()));
    bag.WriteProperty(QStringLiteral("SQLWhere"), text(m_SQLWhere), text(QString()));
    bag.WriteProperty(QStringLiteral("ListIndex"), m_ListIndex, 0);
    bag.WriteProperty(QStringLiteral("SelText"), text(SelText()), text(QString()));
    bag.WriteProperty(QStringLiteral("SelStart"), SelStart(), 0);
    bag.WriteProperty(QStringLiteral("SelLength"), SelLength(), 0);
    bag.WriteProperty(QStringLiteral("ListWidth"), m_ListWidth, 0);
}

// --- operations ----------------------------------------------------------------------------------------------

QString DbCombo::GetSQLString() const
{
    // For instance, SQLSelect "SELECT a FROM t", SQLWhere "b = 1" and SQLOrder "a" give "SELECT a
    // FROM t WHERE b = 1 Order by a"; an empty part is left out.
    QString sql = m_SQLSelect;
    if (!m_SQLWhere.isEmpty()) sql += QStringLiteral(" WHERE ") + m_SQLWhere;
    if (!m_SQLOrder.isEmpty()) sql += QStringLiteral(" Order by ") + m_SQLOrder;
    return sql;
}

QWidget* DbCombo::GetParentForm(QWidget* cControl)
{
    return cControl ? cControl->window() : nullptr;
}

void DbCombo::DropDown()
{
    if (!m_fList) return;
    // If the list is open already, this call closes it.
    if (m_fList->isVisible()) {
        m_fList->Unload();
        return;
    }
    if (m_bDropped) {
        // The drop-down has just closed because the user clicked the button.
        m_bDropped = false;
        return;
    }

    ComboList::UnloadAll();
    // Under the box: the drop-down's top edge lies at the text box's lower edge.
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    const int listWidth = m_ListWidth != 0 ? m_ListWidth : width();
    m_fList->Load();
    // Example: a box 21 pixels high whose corner is at screen (100, 200) has a text box 18 high,
    // so the drop-down starts at y 220; with DropDownHeight 100 it is 101 high.
    m_fList->setGeometry(origin.x(), origin.y() + m_tbx->height() + 2, listWidth, m_DropDownHeight + 1);
    m_fList->setIDField(m_BoundID);
    m_fList->setBoundField(m_BoundText);
    m_fList->setID(m_ID);

    DbList* dbl = m_fList->dblList();
    ListModel& list = dbl->model();
    list.setFont(m_tbx->font());
    // The list is rebuilt on every opening: one column over BoundText and no header. Redrawing is
    // off during setup, and the list is drawn once at Refresh.
    list.Columns.Clear();
    list.setForeColor(m_ForeColor);
    list.setBackColor(m_BackColor);
    list.setAutoRedraw(false);
    list.setUseDefaultSQLOrder(true);
    list.setInitSQLOrder(m_SQLOrder);
    list.setUseDefaultSQLWhere(true);
    list.setInitSQLWhere(m_SQLWhere);
    list.setSQLSelect(m_SQLSelect);
    list.setShowHeader(false);
    // The column fills the list less the scroll bar and 3 pixels: a width of 150 with a 17-pixel
    // bar gives 130.
    const int columnWidth = listWidth - list.scrollBarSize() - 3;
    list.Columns.Add(QStringLiteral("Column"), QStringLiteral("Header"), m_BoundText, 0, QString(), QString(),
                     Variant(columnWidth), 0);
    list.setIDField(m_BoundID);
    list.setKeybSearchField(m_BoundText);
    list.setRowHeight(m_RowHeight);
    list.setAutoRedraw(true);
    list.Refresh();

    // Modeless, owned by the form that holds the combo.
    m_fList->show();
    // Asked of the window itself: while the system still counts a drop-down that has just closed as the
    // focus window, QWidget::activateWindow would find the owner's windows active and do nothing.
    if (QWindow* window = m_fList->windowHandle()) window->requestActivate();
    dbl->setFocus(Qt::OtherFocusReason);
    // The next DropDown call and fList_FormUnloaded check this flag to tell whether a click should
    // close the list.
    m_bDropped = true;
}

// --- the text box -------------------------------------------------------------------------------------------

void DbCombo::tbx_Text_Change()
{
    if (bInternChange) return;
    // Stays set for the whole run, so the text this method writes back does not call it again.
    bInternChange = true;
    const QPointer<DbCombo> self(this);
    const int p = m_tbx->cursorPosition();
    // Only the text left of the caret is matched; the rest of the box is ignored.
    const QString prefix = m_tbx->text().left(p);
    if (prefix.isEmpty()) {
        // The combo cannot be emptied by typing.
        showText(m_Text, p);
    } else {
        // The typed text is compared in memory; a search that cannot run finds nothing.
        Recordset rs = OpenRecordset(GetSQLString());
        const int textField = rs.fieldIndex(m_BoundText);
        const int idField = rs.fieldIndex(m_BoundID);
        // Both fields must exist. The row that comes back is read with valueAt and stored as
        // ListIndex row + 1.
        const int row = textField >= 0 && idField >= 0 ? FindRowStartingWith(rs, m_BoundText, prefix) : -1;
        if (row < 0) {
            // The character is refused: the text comes back with the caret where the edit was made.
            const int caret = m_tbx->editStart >= 0 ? m_tbx->editStart : p;
            showText(m_Text, std::min(caret, static_cast<int>(m_Text.size())));
        } else {
            Variant key = rs.valueAt(row, idField);
            try {
                // The key is converted with toLong where possible; a key that cannot be converted
                // stays as it was read.
                key = Variant(key.toLong());
            } catch (const Error&) {
            }
            const bool differs = !sameKey(key, m_ID);
            m_ID = key;
            // Typing "Be" with a row "Berlin" sets the box to "Berlin" with the caret after "Be".
            m_Text = rs.valueAt(row, textField).text();
            m_ListIndex = row + 1;
            // The completed rest stays unselected after the caret: the next character goes in at p.
            showText(m_Text, p);
            // Change is raised only for a different key; completing to the same row raises
            // nothing.
            if (differs) emit Change(m_ID, m_Text);
            // A Change handler may delete the combo; in that case no member is touched.
            if (!self) return;
        }
    }
    bInternChange = false;
}

void DbCombo::tbx_Text_KeyDown(int& KeyCode, int& Shift)
{
    const QPointer<DbCombo> self(this);
    // The host sees the key first and may change KeyCode or set it to zero before the combo acts
    // on it.
    emit KeyDown(KeyCode, Shift);
    if (!self) return;
    // m_bDropped is cleared first, so F4 opens or closes the list by its visibility alone.
    if (KeyCode == 115) { // F4
        m_bDropped = false;
        DropDown();
    }
    const auto step = [&](int direction) {
        MoveCursor(direction);
        // A zero code tells ComboTextBox::event that the key is handled, so the line edit does not
        // see it.
        KeyCode = 0;
    };
    // 38 and 40 step one row. 36 and 35 with Shift state 2 go to the first and the last row. 33
    // and 34 move PageRows.
    if (KeyCode == 38) step(0);
    if (KeyCode == 40) step(1);
    if (KeyCode == 36 && Shift == 2) step(2);
    if (KeyCode == 35 && Shift == 2) step(3);
    if (KeyCode == 33) step(4);
    if (KeyCode == 34) step(5);
}

void DbCombo::tbx_Text_GotFocus()
{
    // With the whole text selected, the next typed character replaces all of it.
    m_tbx->setSelection(0, static_cast<int>(m_tbx->text().size()));
}

void DbCombo::tbx_Text_DblClick()
{
    const QPointer<DbCombo> self(this);
    DropDown();
    // DblClick goes out only after the drop-down has opened, and only if the combo still exists.
    if (self) emit DblClick();
}

void DbCombo::MoveCursor(int direction)
{
    if (m_fList && m_fList->isLoaded()) m_fList->Unload();
    Recordset rs = OpenRecordset(GetSQLString());
    // A query that cannot be opened counts as zero rows.
    const int count = rs.State() != 0 ? rs.RecordCount() : 0;
    // ListIndex counts from 1, and 0 means no row: from 0, direction 1 lands on row 1.
    const int L = m_ListIndex;
    int target = L;
    switch (direction) {
    case 0:
        target = L - 1;
        break;
    case 1:
        target = L + 1;
        break;
    case 2:
        target = 1;
        break;
    case 3:
        target = count;
        break;
    case 4:
        target = L - PageRows;
        break;
    case 5:
        target = L + PageRows;
        break;
    default:
        break;
    }
    bInternChange = true;
    // Nothing to move to (no rows, or a query that cannot be opened): the row stays as it was.
    if (count > 0) {
        // Example: ListIndex 5 and direction 4 give -15, which is clamped to 1; direction 1 on the
        // last row stays there.
        target = std::clamp(target, 1, count);
        const int textField = rs.fieldIndex(m_BoundText);
        const int idField = rs.fieldIndex(m_BoundID);
        if (textField >= 0) showText(rs.valueAt(target - 1, textField).text());
        // A missing text or key field leaves that value as it was, while ListIndex still moves.
        if (idField >= 0) m_ID = rs.valueAt(target - 1, idField);
        m_ListIndex = target;
    }
    bInternChange = false;
    m_Text = m_tbx->text();
    // Change is raised after every call, even when the row stayed the same or nothing could be
    // read.
    emit Change(m_ID, m_Text);
}

void DbCombo::showText(const QString& text, int caret)
{
    m_tbx->setText(text);
    m_tbx->setCursorPosition(caret);
}

// --- the button and the drop-down ---------------------------------------------------------------------------

void DbCombo::btn_DropDown_Click()
{
    DropDown();
}

void DbCombo::btn_DropDown_MouseEnter()
{
    // Before a press on the button can take the focus from the drop-down (and so close it).
    m_bDropped = m_fList && m_fList->isVisible();
}

void DbCombo::btn_DropDown_MouseLeave()
{
    // Leaving the button forgets the open list, so a later click opens the drop-down.
    m_bDropped = false;
}

void DbCombo::fList_Change(Variant& ID, QString& BoundText, int& Row)
{
    m_ID = ID;
    m_Text = BoundText;
    m_ListIndex = Row;
    // The picked row's text is shown without a new search.
    bInternChange = true;
    showText(m_Text);
    const QPointer<DbCombo> self(this);
    emit Change(m_ID, m_Text);
    // Left set if Change deleted the combo, since no member may be touched then.
    if (self) bInternChange = false;
}

void DbCombo::fList_FormUnloaded()
{
    // Only a drop-down that closed because the pointer pressed the button keeps the flag, so that the
    // click that follows ends there. After any other close the next click opens the drop-down again.
    m_bDropped = m_fList && m_fList->closedByFocusLoss() && m_bDropped && m_button->hovered();
}

// --- look ------------------------------------------------------------------------------------------------------

void DbCombo::layoutParts()
{
    const int W = width();
    const int H = height();
    // Example: a control 120 by 21 puts the text box at (3, 2, 116, 18) and the button at (100, 1,
    // 21, 19); the button is raised over the right end of the text box.
    m_tbx->setGeometry(3, 2, std::max(0, W - 4), std::max(0, H - 3));
    m_button->setGeometry(W - 20, 1, 21, std::max(0, H - 2));
    m_button->setBackColor(m_BackColor);
    m_button->raise();
    update();
}

void DbCombo::applyTextBoxColors()
{
    QPalette pal = m_tbx->palette();
    pal.setColor(QPalette::Base, colorOf(m_TextBackColor));
    pal.setColor(QPalette::Text, colorOf(m_ForeColor));
    // Disabled text always uses GrayText, whatever ForeColor is.
    pal.setColor(QPalette::Disabled, QPalette::Text, colorOf(GrayText));
    m_tbx->setPalette(pal);
}

void DbCombo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // BackStyle 0 leaves the background unpainted.
    if (m_BackStyle != 0) p.fillRect(rect(), colorOf(m_BackColor));
    // The frame around the whole control.
    p.setPen(colorOf(WindowText));
    // The rectangle is shrunk by one pixel so that its right and bottom lines fall inside the
    // widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void DbCombo::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

} // namespace tbn
