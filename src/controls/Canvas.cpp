/*
 * Implements the Canvas interface twice: QPainterCanvas turns each drawing call into QPainter
 * operations on the painter it was built with, and RecordingCanvas appends one Op per call to a
 * vector that tests read back through ops(). Both keep the font and text colour from setFont and
 * setTextColor and apply them only at the next drawText, so those setters must be called before
 * the text they should affect. Rectangles keep right and bottom outside the shape, and toQRect
 * converts them through width and height.
 */
#include "Canvas.h"

#include "Drawing.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

namespace tbn {
namespace {

QRect toQRect(const Rect& r)
{
    // QRect takes a width and height, so the outside right and bottom map exactly: Rect{2, 3, 10,
    // 8} becomes QRect(2, 3, 8, 5), covering x 2..9 and y 3..7.
    return QRect(r.left, r.top, r.width(), r.height());
}

// The lines of a text as DrawText breaks them: at CR LF, CR or LF.
QStringList textLines(const QString& text)
{
    // Static, so the pattern is built only once; CR LF comes first in the alternation so that
    // "a\r\nb" splits into two lines, not three with an empty one.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}

} // namespace

QPainterCanvas::QPainterCanvas(QPainter& painter) : m_painter(painter) {}

void QPainterCanvas::setFont(const QFont& font)
{
    m_font = font;
}

void QPainterCanvas::setTextColor(int rgb)
{
    m_textColor = rgb;
}

void QPainterCanvas::fillRect(const Rect& r, int rgb)
{
    // Empty or inverted rectangles draw nothing.
    if (r.width() <= 0 || r.height() <= 0) return;
    m_painter.fillRect(toQRect(r), toQColor(rgb));
}

void QPainterCanvas::gradientRect(const Rect& r, int topLeft, int topRight, int bottomLeft, int bottomRight)
{
    if (r.width() <= 0 || r.height() <= 0) return;
    // Shading from top to bottom or from left to right: the colour only changes along one axis, so the
    // pixels come line by line (the same colours as pixel by pixel).
    if (topLeft == topRight && bottomLeft == bottomRight) {
        // Each row is sampled at its left pixel; because the left and right corner colours match,
        // the whole row has that colour.
        for (int y = r.top; y < r.bottom; ++y)
            m_painter.fillRect(QRect(r.left, y, r.width(), 1),
                               toQColor(GradientColorAt(r, topLeft, topRight, bottomLeft, bottomRight, r.left, y)));
        return;
    }
    if (topLeft == bottomLeft && topRight == bottomRight) {
        for (int x = r.left; x < r.right; ++x)
            m_painter.fillRect(QRect(x, r.top, 1, r.height()),
                               toQColor(GradientColorAt(r, topLeft, topRight, bottomLeft, bottomRight, x, r.top)));
        return;
    }
    // The general case: every pixel is computed into an image, which is then drawn in a single
    // call.
    QImage image(r.width(), r.height(), QImage::Format_RGB32);
    for (int y = 0; y < r.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < r.width(); ++x) {
            const int c = GradientColorAt(r, topLeft, topRight, bottomLeft, bottomRight, r.left + x, r.top + y);
            // GradientColorAt gives 0x00BBGGRR, so red is the low byte and blue the high byte;
            // qRgb wants them in red, green, blue order.
            line[x] = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        }
    }
    m_painter.drawImage(r.left, r.top, image);
}

void QPainterCanvas::line(int x1, int y1, int x2, int y2, int rgb, int width)
{
    if (x1 == x2 && y1 == y2) return;
    // The end point is left out: stop one pixel short along the longer axis.
    const int dx = x2 - x1, dy = y2 - y1;
    const int steps = std::max(std::abs(dx), std::abs(dy));
    // For line(0, 0, 4, 2): dx 4, dy 2, steps 4, so the end becomes (3, 1.5), one step short of
    // (4, 2).
    const double ex = x1 + dx * double(steps - 1) / steps;
    const double ey = y1 + dy * double(steps - 1) / steps;
    QPen pen(toQColor(rgb));
    pen.setWidth(width);
    pen.setCapStyle(Qt::SquareCap);
    // The painter is shared with later calls, so its pen and render hints are restored afterwards.
    m_painter.save();
    m_painter.setPen(pen);
    // Without antialiasing, the fractional end point is not blended into neighbouring pixels.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    // With only one step, the sole pixel left is the start point.
    if (steps == 1)
        m_painter.drawPoint(x1, y1);
    else
        m_painter.drawLine(QPointF(x1, y1), QPointF(ex, ey));
    m_painter.restore();
}

void QPainterCanvas::drawText(const QString& text, Rect& r, int dtFlags)
{
    const QtTextFormat format = toQtTextFormat(dtFlags);
    const QFontMetrics metrics(m_font);
    QString shown;
    if (format.singleLine) {
        shown = text;
        shown.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        // A single line has its CR and LF removed before it is elided to the rectangle's width.
        if (format.elide != Qt::ElideNone) shown = metrics.elidedText(shown, format.elide, r.width(), format.flags);
    } else {
        // Each line is elided separately, then the lines are joined again with LF.
        QStringList lines = textLines(text);
        if (format.elide != Qt::ElideNone)
            for (QString& line : lines)
                line = metrics.elidedText(line, format.elide, r.width(), format.flags);
        shown = lines.join(QLatin1Char('\n'));
    }
    if (dtFlags & dt::CalcRect) {
        // The measurement uses the elided text. Only right and bottom change, left and top stay,
        // and nothing is drawn.
        const QRect bounds = metrics.boundingRect(toQRect(r), format.flags, shown);
        r.right = r.left + bounds.width();
        r.bottom = r.top + bounds.height();
        return;
    }
    m_painter.save();
    m_painter.setFont(m_font);
    m_painter.setPen(toQColor(m_textColor));
    // IntersectClip narrows any clip already set; the restore below undoes it.
    if (format.clip) m_painter.setClipRect(toQRect(r), Qt::IntersectClip);
    m_painter.drawText(toQRect(r), format.flags, shown);
    m_painter.restore();
}

void QPainterCanvas::drawIcon(const Picture& icon, int x, int y, int w, int h)
{
    if (icon.isNull() || w <= 0 || h <= 0) return;
    icon.paint(&m_painter, QRect(x, y, w, h), Qt::AlignCenter, QIcon::Normal, QIcon::Off);
}

void RecordingCanvas::fillRect(const Rect& r, int rgb)
{
    // Each call appends one Op without checking for empty rectangles, so tests see calls that
    // QPainterCanvas would skip.
    Op op;
    op.kind = Op::Fill;
    op.rect = r;
    op.colors[0] = rgb;
    m_ops.push_back(op);
}

void RecordingCanvas::gradientRect(const Rect& r, int topLeft, int topRight, int bottomLeft, int bottomRight)
{
    Op op;
    op.kind = Op::Gradient;
    op.rect = r;
    op.colors[0] = topLeft;
    op.colors[1] = topRight;
    op.colors[2] = bottomLeft;
    op.colors[3] = bottomRight;
    m_ops.push_back(op);
}

void RecordingCanvas::line(int x1, int y1, int x2, int y2, int rgb, int width)
{
    Op op;
    op.kind = Op::Line;
    op.rect = Rect{};
    op.colors[0] = rgb;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.width = width;
    m_ops.push_back(op);
}

// No measuring happens here: with CalcRect, r comes back unchanged.
void RecordingCanvas::drawText(const QString& text, Rect& r, int dtFlags)
{
    Op op;
    op.kind = Op::Text;
    op.rect = r;
    op.text = text;
    op.flags = dtFlags;
    // The font and text colour in effect at the time of the call are stored with the text.
    op.font = m_font;
    op.colors[0] = m_textColor;
    m_ops.push_back(op);
}

void RecordingCanvas::drawIcon(const Picture& icon, int x, int y, int w, int h)
{
    Op op;
    op.kind = Op::Icon;
    op.rect = Rect{x, y, x + w, y + h};
    op.icon = icon;
    m_ops.push_back(op);
}

} // namespace tbn
