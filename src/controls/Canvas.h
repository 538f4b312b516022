#pragma once

#include "Picture.h"

#include <QFont>
#include <QString>
#include <vector>

class QPainter;

namespace tbn {

// A rectangle as the drawing calls take it: right and bottom lie outside (a fill covers left to right - 1
// and top to bottom - 1).
struct Rect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

// The surface the list paints on. Colours are RGB values laid out as 0x00BBGGRR (translate OLE colours
// with TranslateColor first). Texts are drawn with the surface's font and text colour on a transparent
// ground, with the DrawText flags of Drawing.h. The program paints on a QPainterCanvas; tests record what
// is drawn with a RecordingCanvas.
class Canvas
{
public:
    virtual ~Canvas() = default;

    virtual void setFont(const QFont& font) = 0;
    virtual void setTextColor(int rgb) = 0;

    // Fills left..right - 1, top..bottom - 1.
    virtual void fillRect(const Rect& r, int rgb) = 0;
    // Fills the rectangle with its four corner colours interpolated over the two triangles (top left,
    // top right, bottom right) and (top left, bottom right, bottom left).
    virtual void gradientRect(const Rect& r, int topLeft, int topRight, int bottomLeft, int bottomRight) = 0;
    // A solid line of the given width from (x1, y1) towards (x2, y2), without the end point.
    virtual void line(int x1, int y1, int x2, int y2, int rgb, int width = 1) = 0;
    // Draws a text with DrawText flags; with DT_CALCRECT it only measures and writes the rectangle back.
    virtual void drawText(const QString& text, Rect& r, int dtFlags) = 0;
    // Draws a picture scaled to w by h with its top-left corner at (x, y); a null picture draws nothing.
    virtual void drawIcon(const Picture& icon, int x, int y, int w, int h) = 0;
};

// A canvas over a QPainter (on the list's off-screen image).
class QPainterCanvas : public Canvas
{
public:
    explicit QPainterCanvas(QPainter& painter);

    void setFont(const QFont& font) override;
    void setTextColor(int rgb) override;
    void fillRect(const Rect& r, int rgb) override;
    void gradientRect(const Rect& r, int topLeft, int topRight, int bottomLeft, int bottomRight) override;
    void line(int x1, int y1, int x2, int y2, int rgb, int width = 1) override;
    void drawText(const QString& text, Rect& r, int dtFlags) override;
    void drawIcon(const Picture& icon, int x, int y, int w, int h) override;

private:
    QPainter& m_painter;
    QFont m_font;
    int m_textColor = 0;
};

// A canvas that records what is drawn, for tests of the painting code.
class RecordingCanvas : public Canvas
{
public:
    struct Op
    {
        enum Kind { Fill, Gradient, Line, Text, Icon } kind = Fill;
        Rect rect;                  // Fill, Gradient, Text; Icon: x, y, x + w, y + h
        int colors[4] = {0, 0, 0, 0}; // Fill, Line: [0]; Gradient: top left, top right, bottom left, bottom right; Text: [0] text colour
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0, width = 0; // Line
        QString text;               // Text
        int flags = 0;              // Text
        QFont font;                 // Text
        Picture icon;               // Icon
    };

    void setFont(const QFont& font) override { m_font = font; }
    void setTextColor(int rgb) override { m_textColor = rgb; }
    void fillRect(const Rect& r, int rgb) override;
    void gradientRect(const Rect& r, int topLeft, int topRight, int bottomLeft, int bottomRight) override;
    void line(int x1, int y1, int x2, int y2, int rgb, int width = 1) override;
    void drawText(const QString& text, Rect& r, int dtFlags) override;
    void drawIcon(const Picture& icon, int x, int y, int w, int h) override;

    const std::vector<Op>& ops() const { return m_ops; }
    void clear() { m_ops.clear(); }

private:
    std::vector<Op> m_ops;
    QFont m_font;
    int m_textColor = 0;
};

} // namespace tbn
