#include "ComboList.h"

#include "DbList.h"
#include "Drawing.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace tbn {
namespace {

constexpr int LightGrey = 0x00C0C0C0; // the frame around the list

// Every drop-down form that exists, so that opening one can close the others.
std::vector<ComboList*>& allForms()
{
    static std::vector<ComboList*> forms;
    return forms;
}

// Whether a key is given: not Empty, not Null, not 0 and not an empty text.
bool holdsKey(const Variant& id)
{
    if (id.isEmpty() || id.isNull()) return false;
    if (id.isNumeric()) return id.toDouble() != 0;
    if (id.isString()) return !id.stringValue().isEmpty() && id.stringValue() != QLatin1String("0");
    return true;
}

} // namespace

ComboList::ComboList(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frm_ComboList"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(LightGrey));
    setPalette(pal);
    setAutoFillBackground(true);
    allForms().push_back(this);
}

ComboList::~ComboList()
{
    auto& forms = allForms();
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
    if (m_list) m_list->removeEventFilter(this);
}

void ComboList::Load()
{
    if (m_list) return;
    m_closedByFocusLoss = false;
    m_list = new DbList(this, QStringLiteral("dblList"));
    ListModel& list = m_list->model();
    list.setHooverSelect(true); // the row under the pointer is highlighted
    connect(&list, &ListModel::Click, this, &ComboList::dblList_Click);
    connect(&list, &ListModel::ItemClick, this, &ComboList::dblList_ItemClick);
    connect(&list, &ListModel::KeyDown, this, &ComboList::dblList_KeyDown);
    connect(&list, &ListModel::KeyPress, this, &ComboList::dblList_KeyPress);
    m_list->installEventFilter(this);
    placeList();
    m_list->show();
}

void ComboList::Unload()
{
    unload(false);
}

void ComboList::unload(bool byFocusLoss)
{
    if (!m_list || m_unloading) return;
    m_unloading = true;
    m_closedByFocusLoss = byFocusLoss;
    const QPointer<ComboList> self(this);
    emit FormUnloaded();
    if (!self) return;
    DbList* list = m_list;
    m_list = nullptr;
    list->removeEventFilter(this);
    disconnect(&list->model(), nullptr, this, nullptr);
    const bool wasActive = QApplication::activeWindow() == this;
    hide();
    // As the owner of an active window that closes, the form that holds the combo becomes active again.
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (wasActive && owner && owner->isVisible() && owner->windowHandle()) owner->windowHandle()->requestActivate();
    // The list may be in the middle of raising the event that closes the form: it goes once that is over.
    list->hide();
    list->setObjectName(QString());
    list->deleteLater();
    m_unloading = false;
}

void ComboList::UnloadAll()
{
    // Unloading raises an event whose handler may create or destroy forms: walk a copy.
    const std::vector<QPointer<ComboList>> forms(allForms().begin(), allForms().end());
    for (const QPointer<ComboList>& form : forms)
        if (form && form->isLoaded()) form->Unload();
}

void ComboList::Form_Activate()
{
    if (!m_list) return;
    ListModel& list = m_list->model();
    list.SelectedRows.Clear();
    if (!holdsKey(m_ID)) return;
    list.SelectedRows.Add(m_ID, true);
    // To the last row first: scrolling back up then brings the current row to the top of the view.
    int last = list.RecordCount();
    list.EnsureVisibleRow(last);
    list.EnsureVisible(m_ID);
    list.setCursorID(m_ID);
}

bool ComboList::event(QEvent* event)
{
    const bool result = QWidget::event(event);
    // Also when it is shown: a window manager may keep a new window from becoming active.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) Form_Activate();
    return result;
}

void ComboList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeList();
}

void ComboList::placeList()
{
    if (m_list) m_list->setGeometry(1, 1, std::max(0, width() - 2), std::max(0, height() - 2));
}

bool ComboList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::FocusOut && isVisible()) unload(true);
    return QWidget::eventFilter(watched, event);
}

void ComboList::takeCursorRow(const Variant& id)
{
    if (!m_list) return;
    ListModel& list = m_list->model();
    Variant key = id;
    QString text = list.GetFieldValue(key, m_BoundField).text();
    int row = list.CursorRow();
    m_ID = key;
    const QPointer<ComboList> self(this);
    emit Change(key, text, row);
    if (self) unload(false);
}

void ComboList::dblList_Click()
{
    if (!m_list) return;
    const Variant cursor = m_list->model().CursorID();
    takeCursorRow(cursor.isEmpty() ? Variant(0) : cursor);
}

void ComboList::dblList_KeyPress(int& KeyAscii)
{
    if (KeyAscii == 13 && m_list) takeCursorRow(m_list->model().CursorID());
}

void ComboList::dblList_ItemClick(const Variant& ID, int Row, int, int ColumnX, int Button, int)
{
    // The list raises ItemClick so when its cursor was moved by the keyboard: the combo follows the
    // cursor and the drop-down stays open.
    if (ColumnX != 0 || Button != 1 || !m_list) return;
    Variant key = ID;
    QString text = m_list->model().GetFieldValue(key, m_BoundField).text();
    int row = Row;
    m_ID = key;
    emit Change(key, text, row);
}

void ComboList::dblList_KeyDown(int& KeyCode, int&)
{
    if (KeyCode == 9 || KeyCode == 115 || KeyCode == 27) unload(false);
}

} // namespace tbn
