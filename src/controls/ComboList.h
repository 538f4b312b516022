#pragma once

#include "platform/Variant.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace tbn {

class DbList;

// The drop-down of a combo box (`frm_ComboList`): a frameless tool window that holds one list
// (`dblList`) inside a one-pixel light grey frame. Each combo box has its own; the combo places it under
// itself, hands over the field names and its current key, sets up the list's query and column and shows
// it (DbCombo::DropDown).
//
// The form is "loaded" while it holds a list: Load creates a fresh list, Unload hides the form and
// disposes of the list, so nothing of a list (rows, scroll position, selection) survives between two
// openings. The list highlights the row under the pointer (HooverSelect); only a click takes it. It
// unloads itself when a row is taken (a click or Enter in the list), on Tab, F4 or Esc in
// the list and when the list loses the focus. A keyboard move of the list's cursor (the list's ItemClick
// with ColumnX 0 and Button 1) reports the row and leaves the form open.
class ComboList : public QWidget
{
    Q_OBJECT
public:
    explicit ComboList(QWidget* parent = nullptr);
    ~ComboList() override;

    // Name of the key field (the combo's BoundID).
    QString IDField() const { return m_IDField; }
    void setIDField(const QString& IDField) { m_IDField = IDField; }
    // Name of the display field (the combo's BoundText); the text reported with a row is read from it.
    QString BoundField() const { return m_BoundField; }
    void setBoundField(const QString& BoundField) { m_BoundField = BoundField; }
    // The combo's key when the drop-down opens; afterwards the key of the row last reported.
    Variant ID() const { return m_ID; }
    void setID(const Variant& ID) { m_ID = ID; }

    // The list; null while the form is not loaded.
    DbList* dblList() const { return m_list; }

    bool isLoaded() const { return m_list != nullptr; }
    // Creates the list (once per loading).
    void Load();
    // Raises FormUnloaded, hides the form and disposes of the list. Nothing when it is not loaded.
    void Unload();
    // Unloads every drop-down form that is loaded, of every combo box.
    static void UnloadAll();
    // Whether the last unload came from the list losing the focus.
    bool closedByFocusLoss() const { return m_closedByFocusLoss; }

    // What the form does each time it becomes the active window: the selection holds the current key
    // (when there is one), the list is scrolled to show it and its cursor stands on it.
    void Form_Activate();

signals:
    // The form is about to be unloaded, whatever closes it.
    void FormUnloaded();
    // A row was taken: by a click, by Enter, or by a keyboard move of the list's cursor.
    void Change(tbn::Variant& ID, QString& BoundText, int& Row);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dblList_Click();
    void dblList_ItemClick(const tbn::Variant& ID, int Row, int ColumnID, int ColumnX, int Button, int Shift);
    void dblList_KeyDown(int& KeyCode, int& Shift);
    void dblList_KeyPress(int& KeyAscii);
    // Reports the row under the list's cursor and unloads the form.
    void takeCursorRow(const Variant& id);
    void unload(bool byFocusLoss);
    void placeList();

    QPointer<DbList> m_list;
    QString m_IDField;
    QString m_BoundField;
    Variant m_ID;
    bool m_unloading = false;
    bool m_closedByFocusLoss = false;
};

} // namespace tbn
