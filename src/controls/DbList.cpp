#include "DbList.h"

#include "Canvas.h"
#include "Drawing.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace tbn {

DbList::DbList(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_model.setName(name);
    connect(this, &QObject::objectNameChanged, &m_model, &ListModel::setName);
    m_model.setAmbientFont(parent ? parent->font() : QApplication::font());
    m_model.InitProperties();
    m_model.setScrollBarSize(style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    m_model.attachWindow(this);
    m_model.setPainter(this);
    connect(&m_model, &ListModel::windowPropertiesChanged, this, &DbList::applyWindowProperties);
    applyWindowProperties();
}

DbList::~DbList()
{
    m_model.setPainter(nullptr);
    m_model.attachWindow(nullptr);
}

QString DbList::hWnd() const
{
    return QString::number(reinterpret_cast<quintptr>(this));
}

void DbList::applyWindowProperties()
{
    QWidget::setEnabled(m_model.Enabled());
    QWidget::setFont(m_model.Font());
    // The border takes 2 pixels a side in 3D and 1 flat.
    const int side = m_model.BorderStyle() == 1 ? (m_model.Appearance() == 1 ? 2 : 1) : 0;
    setContentsMargins(side, side, side, side);
    m_model.scrollBars().layoutBars();
    setAcceptDrops(m_model.OLEDropMode() != 0);
    update();
}

void DbList::prepareImage()
{
    const QSize size = contentsRect().size().expandedTo(QSize(1, 1));
    if (m_image.size() != size) m_image = QPixmap(size);
}

void DbList::clearList(ListModel& list)
{
    prepareImage();
    m_image.fill(toQColor(TranslateColor(list.BackColor())));
    update();
}

void DbList::paintList(ListModel& list)
{
    prepareImage();
    m_image.fill(toQColor(TranslateColor(list.BackColor())));
    update();
}

void DbList::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = contentsRect();
    if (m_image.isNull()) painter.fillRect(area, toQColor(TranslateColor(m_model.BackColor())));
    else painter.drawPixmap(area.topLeft(), m_image);
    if (m_model.BorderStyle() == 1) {
        QStyleOptionFrame frame;
        frame.initFrom(this);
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
    m_model.m_InsertMark = 0;
    m_model.m_InternalDrag = false;
    m_model.DrawList();
}

} // namespace tbn
