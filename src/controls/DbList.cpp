/*
 * Connects a ListModel to a Qt widget. Qt keyboard, mouse and drag events are passed to the model
 * as Windows key codes, Shift bits, buttons 1, 2 and 4, and client-area pixels. The model draws
 * through the ListPainter callbacks into an off-screen pixmap, and paintEvent copies that pixmap
 * inside the border. The constructor registers the widget as the model's window, painter and host,
 * and the destructor unregisters it. Enabled, font, border and drop acceptance are applied again
 * each time the model emits windowPropertiesChanged.
 */
#include "DbList.h"

#include "Canvas.h"
#include "Drawing.h"
#include "ListRenderer.h"
#include "Pictures.h"
#include "VirtualKeys.h"

#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>

namespace tbn {
namespace {

// The data of a row drag: the first request for the format declared without data lets the list's host fill
// it in (OLESetData).
class ListDragData : public QMimeData
{
public:
    // The model is held by QPointer, so if the model is deleted during the drag, m_list becomes
    // null and OLESetData is no longer raised.
    explicit ListDragData(ListModel* list) : m_list(list) {}

protected:
    // Only the first request for dragFormat1000 raises OLESetData with format 1000; any later
    // request, and any other format, reads what QMimeData already holds. m_asked is mutable
    // because retrieveData is const.
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override
    {
        if (m_list && !m_asked && mimeType == ListModel::dragFormat1000()) {
            m_asked = true; // once: the host's SetData is what later requests read
            emit m_list->OLESetData(const_cast<ListDragData*>(this), 1000);
        }
        return QMimeData::retrieveData(mimeType, type);
    }

private:
    QPointer<ListModel> m_list;
    mutable bool m_asked = false;
};

// A picture that fails to load gives an empty Picture instead of a null pixmap.
Picture listPicture(const char* name)
{
    const QPixmap pixmap = loadPicture(QStringLiteral("List/") + QLatin1String(name));
    return pixmap.isNull() ? Picture() : Picture(pixmap);
}

} // namespace

// The name is given to the model now and kept in step through objectNameChanged. The ambient font
// comes from the parent, or from the application when there is no parent. The window properties
// are applied last, after the model is fully wired.
DbList::DbList(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_model.setName(name);
    connect(this, &QObject::objectNameChanged, &m_model, &ListModel::setName);
    m_model.setAmbientFont(parent ? parent->font() : QApplication::font());
    m_model.InitProperties();
    // The model sizes its scroll bars from the current style's scroll bar extent.
    m_model.setScrollBarSize(style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    m_model.attachWindow(this);
    m_model.setPainter(this);
    m_model.setHost(this);
    setMouseTracking(true); // resize grips and hover selection follow the pointer without a button
    m_model.imgUp = listPicture("sort_up");
    m_model.imgDown = listPicture("sort_down");
    m_model.img_StarEmpty = listPicture("star_empty");
    m_model.img_StarHalf = listPicture("star_half");
    m_model.img_StarFull = listPicture("star_full");
    connect(&m_model, &ListModel::windowPropertiesChanged, this, &DbList::applyWindowProperties);
    applyWindowProperties();
}

// Detaches the widget from the model before the member model is destroyed, so the model no longer
// holds pointers to this widget's painter, host or window.
DbList::~DbList()
{
    m_model.setPainter(nullptr);
    m_model.setHost(nullptr);
    m_model.attachWindow(nullptr);
}

QString DbList::hWnd() const
{
    // The widget's address as a decimal number; for example, address 0x1000 gives "4096".
    return QString::number(reinterpret_cast<quintptr>(this));
}

void DbList::applyWindowProperties()
{
    QWidget::setEnabled(m_model.Enabled());
    QWidget::setFont(m_model.Font());
    // The border takes 2 pixels a side in 3D and 1 flat.
    const int side = m_model.BorderStyle() == 1 ? (m_model.Appearance() == 1 ? 2 : 1) : 0;
    setContentsMargins(side, side, side, side);
    // Scroll bars are laid out after the margins change. Drops are accepted only when OLEDropMode
    // is not 0.
    m_model.scrollBars().layoutBars();
    setAcceptDrops(m_model.OLEDropMode() != 0);
    update();
}

void DbList::prepareImage()
{
    // The image follows the client area and is at least 1x1. It is reallocated only when the size
    // changes, so otherwise its contents are kept between paints.
    const QSize size = contentsRect().size().expandedTo(QSize(1, 1));
    if (m_image.size() != size) m_image = QPixmap(size);
}

void DbList::clearList(ListModel& list)
{
    prepareImage();
    // BackColor is an OLE colour and is translated before filling.
    m_image.fill(toQColor(TranslateColor(list.BackColor())));
    update();
}

void DbList::paintList(ListModel& list)
{
    prepareImage();
    {
        // The painter lives in its own scope so it has finished with the pixmap before update()
        // schedules the paint. The header, with no column pressed (0), is drawn over the rows.
        QPainter painter(&m_image);
        QPainterCanvas canvas(painter);
        ListRenderer renderer(list, canvas);
        renderer.DrawRows();
        if (list.ShowHeader()) renderer.DrawHeader(0);
    }
    update();
}

void DbList::paintHeader(ListModel& list, int pressedColumn)
{
    prepareImage();
    // No update() is called here; the new header appears when the model calls showImage.
    QPainter painter(&m_image);
    QPainterCanvas canvas(painter);
    ListRenderer(list, canvas).DrawHeader(pressedColumn);
}

void DbList::paintColumnDrag(ListModel& list, dbColumn& column, int gx, int dropX)
{
    prepareImage();
    QPainter painter(&m_image);
    QPainterCanvas canvas(painter);
    ListRenderer(list, canvas).DrawColumnDrag(column, gx, dropX);
}

void DbList::showImage(ListModel&)
{
    update();
}

void DbList::setMousePointer(int pointer)
{
    // Pointer 9 gives the horizontal resize cursor, 11 the wait cursor and 12 the forbidden
    // cursor; any other value restores the default cursor.
    switch (pointer) {
    case 9:
        setCursor(Qt::SizeHorCursor);
        break;
    case 11:
        setCursor(Qt::WaitCursor);
        break;
    case 12:
        setCursor(Qt::ForbiddenCursor);
        break;
    default:
        unsetCursor();
        break;
    }
}

void DbList::startRowDrag(ListModel& list)
{
    auto* data = new ListDragData(&list);
    int allowed = 0;
    // The host fills the drag data and the allowed effects. Only the low three bits are used (copy
    // 1, move 2, link 4, matching Qt's action values).
    list.tbx_DummyForDrag_OLEStartDrag(data, allowed);
    auto* drag = new QDrag(this); // the drag system deletes it when the drag has ended
    drag->setMimeData(data);
    connect(drag, &QDrag::actionChanged, &list,
            [&list](Qt::DropAction action) { emit list.OLEGiveFeedback(static_cast<int>(action), true); });
    m_dragData = data;
    // exec blocks until the drag ends, so dragData() is non-null only during the drag. The result,
    // 0 when the drop was refused, goes to handleOLECompleteDrag.
    const Qt::DropAction result = drag->exec(Qt::DropActions(allowed & 7), Qt::MoveAction);
    m_dragData = nullptr;
    list.handleOLECompleteDrag(static_cast<int>(result));
}

QPointF DbList::toClient(const QPointF& widgetPos) const
{
    // For example, with a 2-pixel border, widget point (10,5) becomes client point (8,3).
    return widgetPos - QPointF(contentsRect().topLeft());
}

// --- keyboard and mouse ----------------------------------------------------------------------------------------------

bool DbList::event(QEvent* event)
{
    // Tab moves the focus on, as on every control; the host hears it go down first.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Backtab is Shift+Tab; both are reported as key code 9 with the current Shift state.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            m_model.handleKeyDown(9, shiftState(key->modifiers()));
    }
    return QWidget::event(event);
}

void DbList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        event->ignore(); // KeyDown was raised on the way in
        return;
    }
    const int shift = shiftState(event->modifiers());
    m_model.handleKeyDown(virtualKey(*event), shift);
    // KeyPress follows KeyDown only when the key produces a character.
    int ascii = keyAscii(*event);
    if (ascii != 0) m_model.handleKeyPress(ascii);
    event->accept();
}

void DbList::keyReleaseEvent(QKeyEvent* event)
{
    // Auto-repeat releases are skipped, so each physical release raises KeyUp once.
    if (!event->isAutoRepeat()) m_model.handleKeyUp(virtualKey(*event), shiftState(event->modifiers()));
    event->accept();
}

void DbList::mousePressEvent(QMouseEvent* event)
{
    m_pressed = true;
    m_doubleClicked = false;
    const QPointF p = toClient(event->position());
    m_model.handleMouseDown(mouseButton(event->button()), shiftState(event->modifiers()), p.x(), p.y());
}

void DbList::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF p = toClient(event->position());
    m_model.handleMouseMove(mouseButtons(event->buttons()), shiftState(event->modifiers()), p.x(), p.y());
}

void DbList::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF p = toClient(event->position());
    // A click requires a left-button release that ends a press on the list, did not follow a
    // double click, and happened inside the widget (border included). The click is reported after
    // MouseUp.
    const bool click = m_pressed && !m_doubleClicked && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    m_doubleClicked = false;
    m_model.handleMouseUp(mouseButton(event->button()), shiftState(event->modifiers()), p.x(), p.y());
    if (click) m_model.handleClick();
}

void DbList::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click with any button other than the left is treated as an ordinary press.
    if (event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    // The second press of a double click is the double click.
    m_pressed = true;
    // The release that follows still raises MouseUp but no Click.
    m_doubleClicked = true;
    m_model.handleDblClick();
}

// --- drag and drop ---------------------------------------------------------------------------------------------------

void DbList::dragOver(QDropEvent* event, int state)
{
    const QPointF p = toClient(event->position());
    // The model may change the proposed effect; 0 refuses the drop at this point. The state is 0
    // on entering and 2 while moving over the list.
    int effect = static_cast<int>(event->dropAction());
    m_model.handleOLEDragOver(const_cast<QMimeData*>(event->mimeData()), effect, mouseButtons(event->buttons()),
                              shiftState(event->modifiers()), p.x(), p.y(), state);
    if (effect != 0) {
        event->setDropAction(static_cast<Qt::DropAction>(effect));
        event->accept();
    } else {
        event->ignore();
    }
}

void DbList::dragEnterEvent(QDragEnterEvent* event)
{
    dragOver(event, 0);
    event->accept(); // the moves over the list follow; they decide the effect
}

void DbList::dragMoveEvent(QDragMoveEvent* event)
{
    dragOver(event, 2);
}

void DbList::dragLeaveEvent(QDragLeaveEvent*)
{
    // Only an insert mark that is actually shown causes a redraw.
    if (m_model.m_InsertMark != 0) {
        m_model.m_InsertMark = 0;
        m_model.DrawList();
    }
}

void DbList::dropEvent(QDropEvent* event)
{
    const QPointF p = toClient(event->position());
    int effect = static_cast<int>(event->dropAction());
    m_model.handleOLEDragDrop(const_cast<QMimeData*>(event->mimeData()), effect, mouseButtons(event->buttons()),
                              shiftState(event->modifiers()), p.x(), p.y());
    if (effect != 0) {
        event->setDropAction(static_cast<Qt::DropAction>(effect));
        event->accept();
    } else {
        event->ignore();
    }
}

void DbList::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = contentsRect();
    // Before the first draw the image is null, so the client area is filled with the back colour.
    if (m_image.isNull())
        painter.fillRect(area, toQColor(TranslateColor(m_model.BackColor())));
    else
        painter.drawPixmap(area.topLeft(), m_image);
    if (m_model.BorderStyle() == 1) {
        QStyleOptionFrame frame;
        frame.initFrom(this);
        // The frame line width equals the margin: 2 in 3D, 1 flat. It is drawn sunken only when
        // Appearance is 1.
        frame.lineWidth = contentsMargins().left();
        frame.midLineWidth = 0;
        frame.state |= m_model.Appearance() == 1 ? QStyle::State_Sunken : QStyle::State_None;
        frame.frameShape = QFrame::StyledPanel;
        style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
    }
}

void DbList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The model receives the whole widget size, border included. A resize redraws only when the
    // model allows it, whereas showing the widget always redraws.
    m_model.setViewSize(width(), height());
    m_model.RedrawIfAllowed();
}

void DbList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_model.setViewSize(width(), height());
    m_model.DrawList();
}

void DbList::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // Losing focus ends any insert mark and internal drag, so neither stays drawn.
    m_model.m_InsertMark = 0;
    m_model.m_InternalDrag = false;
    m_model.DrawList();
}

} // namespace tbn
