#pragma once

#include "PropertySet.h"
#include "platform/Variant.h"

#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLineEdit;

namespace tbn {

class ComboButton;
class ComboList;

namespace detail {
class ComboTextBox;
}

// The data-bound combo box `db_Combo` of the lookup fields. It shows the display text (field BoundText)
// of one row of a query and keeps that row's key (field BoundID) as ID. The user picks a row by typing
// (the text is completed from the first row that begins with what stands before the caret), by the step
// keys (Up, Down, Page Up, Page Down, Ctrl+Home, Ctrl+End), or from the drop-down list (the button, F4, a
// double click).
//
// No rows are kept: setting ID, each keystroke of the type-ahead and each step read the query afresh.
// The typed text is compared in memory (letter case never counts; a quote or a "%" is just a character).
// A search that cannot run (a query that cannot be opened, a key field it lacks, a key that cannot be a
// value of that field) finds nothing.
//
// Parts: `tbx_Text` (the text box), `btn_DropDown` (the drop-down button), the frame drawn around the
// whole control, and `fList` (this combo's own drop-down form, ComboList). Sizes are pixels; colours are
// OLE colour values (see Drawing.h). The host gives the control its name (drp_Salutation, ...).
//
// Setting ID or Text from code raises no Change.
class DbCombo : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Tag READ Tag WRITE setTag)

public:
    explicit DbCombo(QWidget* parent = nullptr, const QString& name = QStringLiteral("db_Combo"));
    ~DbCombo() override;

    // --- parts ------------------------------------------------------------------------------------------
    QLineEdit* tbx_Text() const;
    ComboButton* btn_DropDown() const { return m_button; }
    ComboList* fList() const { return m_fList; }

    // --- the host ---------------------------------------------------------------------------------------
    QString Tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }
    void setAmbientFont(const QFont& font) { m_ambientFont = font; }
    QFont ambientFont() const { return m_ambientFont; }
    // False while the control is edited in a designer: the text box then shows the control's name.
    bool UserMode() const { return m_userMode; }
    void setUserMode(bool runTime);

    // --- properties -------------------------------------------------------------------------------------
    // The text box's text colour.
    int ForeColor() const { return m_ForeColor; }
    void setForeColor(int New_ForeColor);
    // Sets the text box, the button and the control.
    bool Enabled() const { return m_Enabled; }
    void setEnabled(bool New_Enabled);
    // 1: the control paints its back colour; 0: its container shows through.
    int BackStyle() const { return m_BackStyle; }
    void setBackStyle(int New_BackStyle);
    // The text box's border: 0 none (the frame of the control stands for it), 1 a border.
    int BorderStyle() const { return m_BorderStyle; }
    void setBorderStyle(int New_BorderStyle);
    // The part of the combo that has the focus, or null.
    QWidget* ActiveControl() const;
    // The text box is read-only; the step keys, F4 and the button still change the chosen row.
    bool Locked() const;
    void setLocked(bool New_Locked);
    // The control's font; setting it sets the text box's font too and lays the parts out again.
    QFont Font() const { return m_Font; }
    void setFont(const QFont& New_Font);
    // The control's back colour; setting it sets the text box's and the button's too.
    int BackColor() const { return m_BackColor; }
    void setBackColor(int New_BackColor);
    QString BoundText() const { return m_BoundText; }
    void setBoundText(const QString& New_BoundText);
    QString BoundID() const { return m_BoundID; }
    void setBoundID(const QString& New_BoundID);
    // The query without WHERE and ORDER BY ("SELECT * FROM tbl_Salutations").
    QString SQLSelect() const { return m_SQLSelect; }
    void setSQLSelect(const QString& New_SQLSelect);
    // The drop-down is DropDownHeight + 1 pixels high.
    int DropDownHeight() const { return m_DropDownHeight; }
    void setDropDownHeight(int New_DropDownHeight);
    // Row height of the drop-down list.
    int RowHeight() const { return m_RowHeight; }
    void setRowHeight(int New_RowHeight);
    // The key of the chosen row. Setting it looks the row up: found, the box shows its text and ListIndex
    // its position; not found, the box is emptied and ID and ListIndex become 0.
    Variant ID() const { return m_ID; }
    void setID(const Variant& New_ID);
    // The text of the chosen row as last accepted. Setting it shows the text without a lookup; the empty
    // text also sets ID and ListIndex to 0.
    QString Text() const { return m_Text; }
    void setText(const QString& New_Text);
    QString SQLOrder() const { return m_SQLOrder; }
    void setSQLOrder(const QString& New_SQLOrder);
    QString SQLWhere() const { return m_SQLWhere; }
    void setSQLWhere(const QString& New_SQLWhere);
    // 1-based position of the chosen row in the query; 0 for none.
    int ListIndex() const { return m_ListIndex; }
    void setListIndex(int New_ListIndex);
    // The text box's selection. Setting SelText replaces the selection, which runs the type-ahead like
    // any edit.
    QString SelText() const;
    void setSelText(const QString& New_SelText);
    int SelStart() const;
    void setSelStart(int New_SelStart);
    int SelLength() const;
    void setSelLength(int New_SelLength);
    // Width of the drop-down in pixels; 0 makes it as wide as the control.
    int ListWidth() const { return m_ListWidth; }
    void setListWidth(int New_ListWidth);

    // --- persistence ------------------------------------------------------------------------------------
    // A new instance placed on a form: the ambient font and every other property at its default.
    void InitProperties();
    // The persisted values; a missing entry gives the default, an entry that cannot be converted leaves
    // its property as it was. ID and Text are only stored (no lookup).
    void ReadProperties(const PropertySet& PropBag);
    // The 23 entries in their order, each with its default (a default value is not stored). BackColor and
    // Font are written twice, first the text box's value, then the control's.
    void WriteProperties(PropertySet& PropBag) const;

    // --- operations -------------------------------------------------------------------------------------
    // Opens the drop-down under the box, or closes it when it is showing.
    void DropDown();
    // The form (window) that holds the control; null for none.
    static QWidget* GetParentForm(QWidget* cControl);
    // SQLSelect, then " WHERE " SQLWhere and " Order by " SQLOrder where they are not empty.
    QString GetSQLString() const;
    void Refresh() {}

    // Whether a click on the button would only end the drop-down that the click itself has closed.
    bool droppedFlag() const { return m_bDropped; }

    QSize sizeHint() const override { return QSize(121, 21); }

signals:
    // Never raised (kept for hosts that connect to it).
    void Click();
    // A double click in the text box, after the drop-down was opened (or closed) by it.
    void DblClick();
    // Every key going down in the text box, before the combo's own handling, which uses the key code as
    // the handler left it (0: the combo and the text box leave the key alone; a character is still typed
    // unless KeyPress drops it). Windows key codes; Shift 1, Ctrl 2, Alt 4.
    void KeyDown(int& KeyCode, int& Shift);
    // Every character typed in the text box (Backspace 8, Enter 13, Esc 27); 0 drops it.
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int& Shift);
    // Relayed from the text box; X and Y in the text box's pixels. Button 1 left, 2 right, 4 middle.
    void MouseDown(int Button, int Shift, float X, float Y);
    void MouseMove(int Button, int Shift, float X, float Y);
    void MouseUp(int Button, int Shift, float X, float Y);
    // The user chose a row: by the type-ahead (only when the key differs from the one held before),
    // after every step key (also when the step did not move), and when the drop-down reports a row.
    void Change(const tbn::Variant& ID, const QString& Text);
    // The container is told that a property changed (so that it is saved with the form).
    void propertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class detail::ComboTextBox;

    // The text box's events.
    void tbx_Text_Change();
    void tbx_Text_KeyDown(int& KeyCode, int& Shift);
    void tbx_Text_GotFocus();
    void tbx_Text_DblClick();
    // The button's events.
    void btn_DropDown_Click();
    void btn_DropDown_MouseEnter();
    void btn_DropDown_MouseLeave();
    // The drop-down's events.
    void fList_Change(tbn::Variant& ID, QString& BoundText, int& Row);
    void fList_FormUnloaded();

    // A step key: 0 Up, 1 Down, 2 Ctrl+Home, 3 Ctrl+End, 4 Page Up, 5 Page Down.
    void MoveCursor(int direction);
    // Writes the text box (the caller has set bInternChange); the caret goes to `caret`.
    void showText(const QString& text, int caret = 0);
    void layoutParts();
    void applyTextBoxColors();
    void notify(const char* name) { emit propertyChanged(QLatin1String(name)); }

    detail::ComboTextBox* m_tbx = nullptr;
    ComboButton* m_button = nullptr;
    QPointer<ComboList> m_fList;

    bool bInternChange = false;
    bool m_bDropped = false;
    int m_caretBefore = 0; // the text box's caret before its latest change

    // Properties.
    int m_ForeColor;
    bool m_Enabled = true;
    int m_BackStyle = 1;
    int m_BorderStyle = 1;
    QFont m_Font;
    QFont m_TextFont;
    int m_BackColor;
    int m_TextBackColor;
    QString m_BoundText;
    QString m_BoundID;
    QString m_SQLSelect;
    int m_DropDownHeight = 100;
    int m_RowHeight = 16;
    Variant m_ID;
    QString m_Text;
    QString m_SQLOrder;
    QString m_SQLWhere;
    int m_ListIndex = 0;
    int m_ListWidth = 0;

    // Host.
    QString m_tag;
    QFont m_ambientFont;
    bool m_userMode = true;
};

} // namespace tbn
