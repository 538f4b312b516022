#include "controls/Canvas.h"
#include "controls/Drawing.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace tbn;

namespace {

constexpr int kRed = 0x0000FF;
constexpr int kBlue = 0xFF0000;

int pixel(const QImage& image, int x, int y)
{
    const QRgb c = image.pixel(x, y);
    return qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16);
}

} // namespace

TEST(Drawing, TranslateColorTakesRgbAndSystemColours)
{
    EXPECT_EQ(TranslateColor(0x123456), 0x123456);
    EXPECT_EQ(TranslateColor(static_cast<int>(0x8000000FU)), SystemColor(15));
    EXPECT_EQ(TranslateColor(static_cast<int>(0x8000000DU)), SystemColor(13));
    EXPECT_NE(SystemColor(15), -1);
    // Neither RGB nor a known system colour.
    EXPECT_EQ(TranslateColor(static_cast<int>(0x80000050U)), -1);
    EXPECT_EQ(TranslateColor(static_cast<int>(0x12000000U)), -1);
}

TEST(Drawing, BlendColorsWeighsTheFirstColour)
{
    const struct
    {
        int c1, c2, alpha, expected;
    } cases[] = {
        {0xFFFFFF, 0x000000, 128, 0x808080},
        {0x000000, 0xFFFFFF, 128, 0x7F7F7F},
        {0x123456, 0xABCDEF, 255, 0x123456},
        {0x123456, 0xABCDEF, 0, 0xABCDEF},
        {0x0000FF, 0xFF0000, 200, 0x3700C8}, // red 200, blue 55
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(BlendColors(c.c1, c.c2, c.alpha), c.expected);
    }
    // System colours blend with their current RGB value; one that does not translate counts as black.
    EXPECT_EQ(BlendColors(static_cast<int>(0x8000000DU), static_cast<int>(0x8000000DU), 128), SystemColor(13));
    EXPECT_EQ(BlendColors(static_cast<int>(0x80000050U), 0xFFFFFF, 255), 0);
}

TEST(Drawing, VertexChannelsSitInTheHighByte)
{
    TriVertex v;
    SetVertexColor(v, 0x00FF8001); // blue 255, green 128, red 1
    EXPECT_EQ(static_cast<std::uint16_t>(v.Red), 0x0100);
    EXPECT_EQ(static_cast<std::uint16_t>(v.Green), 0x8000);
    EXPECT_EQ(static_cast<std::uint16_t>(v.Blue), 0xFF00);
    EXPECT_EQ(v.Alpha, 0);
}

TEST(Drawing, GradientCornersAndTheTwoTriangles)
{
    const Rect r{0, 0, 100, 20};
    // Left to right and top to bottom.
    EXPECT_EQ(GradientColorAt(r, kRed, kBlue, kRed, kBlue, 0, 10), kRed);
    EXPECT_EQ(GradientColorAt(r, kRed, kBlue, kRed, kBlue, 100, 10), kBlue);
    EXPECT_EQ(GradientColorAt(r, kRed, kBlue, kRed, kBlue, 50, 0), GradientColorAt(r, kRed, kBlue, kRed, kBlue, 50, 19));
    EXPECT_EQ(GradientColorAt(r, kRed, kRed, kBlue, kBlue, 70, 0), kRed);
    EXPECT_EQ(GradientColorAt(r, kRed, kRed, kBlue, kBlue, 70, 20), kBlue);
    // Four different corners: each triangle interpolates its own three corners.
    const int tl = 0x000000, tr = 0x0000FF, bl = 0x00FF00, br = 0xFF0000;
    EXPECT_EQ(GradientColorAt(r, tl, tr, bl, br, 100, 0), tr);
    EXPECT_EQ(GradientColorAt(r, tl, tr, bl, br, 0, 20), bl);
    EXPECT_EQ(GradientColorAt(r, tl, tr, bl, br, 50, 10), 0x800000); // on the diagonal: half top left, half bottom right

    // GradientRect hands the corners on translated: Color1 top left, Color2 top right, Color3 bottom left,
    // Color4 bottom right.
    RecordingCanvas canvas;
    GradientRect(canvas, r, static_cast<int>(0x8000000FU), kBlue, static_cast<int>(0x80000050U), kRed);
    ASSERT_EQ(canvas.ops().size(), 1U);
    const auto& op = canvas.ops()[0];
    EXPECT_EQ(op.kind, RecordingCanvas::Op::Gradient);
    EXPECT_EQ(op.colors[0], SystemColor(15));
    EXPECT_EQ(op.colors[1], kBlue);
    EXPECT_EQ(op.colors[2], 0); // did not translate: black
    EXPECT_EQ(op.colors[3], kRed);
}

TEST(Drawing, PainterCanvasFillsTheGradientOnItsPixels)
{
    QImage image(120, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        GradientRect(canvas, Rect{10, 10, 110, 30}, kRed, kBlue, kRed, kBlue);
        canvas.fillRect(Rect{0, 0, 5, 5}, 0x00FF00);
    }
    EXPECT_EQ(pixel(image, 10, 20), kRed);
    EXPECT_EQ(pixel(image, 109, 20) & 0xFF, 3); // almost blue at the right edge
    EXPECT_EQ(pixel(image, 110, 20), 0xFFFFFF); // right edge left out
    EXPECT_EQ(pixel(image, 60, 29) & 0xFF, 128);
    EXPECT_EQ(pixel(image, 4, 4), 0x00FF00);
    EXPECT_EQ(pixel(image, 5, 5), 0xFFFFFF);
}

TEST(Drawing, TextFlagsMapToQt)
{
    const struct
    {
        int dt;
        int qtAlign;
        Qt::TextElideMode elide;
        bool singleLine;
    } cases[] = {
        // The cell flags of the list: left several lines, right, centred, plain text, progress text.
        {dt::NoPrefix | dt::WordEllipsis, Qt::AlignLeft | Qt::AlignTop, Qt::ElideRight, false},
        {dt::Right | dt::SingleLine | dt::NoPrefix | dt::EndEllipsis, Qt::AlignRight | Qt::AlignTop, Qt::ElideRight, true},
        {dt::Center | dt::SingleLine | dt::NoPrefix | dt::WordEllipsis | dt::VCenter, Qt::AlignHCenter | Qt::AlignVCenter,
         Qt::ElideRight, true},
        {dt::SingleLine | dt::NoPrefix | dt::PathEllipsis, Qt::AlignLeft | Qt::AlignTop, Qt::ElideMiddle, true},
        // Vertical centring only counts with a single line.
        {dt::VCenter | dt::NoPrefix, Qt::AlignLeft | Qt::AlignTop, Qt::ElideNone, false},
        {dt::Bottom | dt::SingleLine | dt::NoPrefix, Qt::AlignLeft | Qt::AlignBottom, Qt::ElideNone, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dt);
        const QtTextFormat f = toQtTextFormat(c.dt);
        constexpr int align = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignTop | Qt::AlignBottom | Qt::AlignVCenter;
        EXPECT_EQ(f.flags & align, c.qtAlign);
        EXPECT_EQ(f.elide, c.elide);
        EXPECT_EQ(f.singleLine, c.singleLine);
        EXPECT_EQ((f.flags & Qt::TextSingleLine) != 0, c.singleLine);
        EXPECT_EQ(f.flags & Qt::TextShowMnemonic, 0);
        EXPECT_TRUE(f.clip);
    }
    // Without DT_NOPREFIX "&" marks a mnemonic; DT_NOCLIP draws beyond the rectangle; DT_WORDBREAK wraps.
    EXPECT_NE(toQtTextFormat(dt::SingleLine).flags & Qt::TextShowMnemonic, 0);
    EXPECT_FALSE(toQtTextFormat(dt::NoClip).clip);
    EXPECT_NE(toQtTextFormat(dt::WordBreak).flags & Qt::TextWordWrap, 0);
    EXPECT_EQ(toQtTextFormat(dt::WordBreak | dt::SingleLine).flags & Qt::TextWordWrap, 0);
}

TEST(Drawing, DrawTextAutoDrawsWithTheSurfaceAndSkipsEmptyText)
{
    RecordingCanvas canvas;
    QFont font(QStringLiteral("DejaVu Sans"), 9);
    canvas.setFont(font);
    canvas.setTextColor(0x332211);
    Rect r{1, 2, 80, 18};
    DrawTextAuto(canvas, QString(), r, dt::SingleLine);
    EXPECT_TRUE(canvas.ops().empty());
    DrawTextAuto(canvas, QStringLiteral("Müller & Söhne"), r, dt::SingleLine | dt::NoPrefix);
    ASSERT_EQ(canvas.ops().size(), 1U);
    EXPECT_EQ(canvas.ops()[0].text, "Müller & Söhne");
    EXPECT_EQ(canvas.ops()[0].rect, r);
    EXPECT_EQ(canvas.ops()[0].colors[0], 0x332211);
    EXPECT_EQ(canvas.ops()[0].font, font);

    // On the painter canvas a long single line is cut with an ellipsis inside its rectangle.
    QImage image(200, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QPainterCanvas real(painter);
    real.setFont(font);
    Rect narrow{0, 0, 40, 20};
    DrawTextAuto(real, QStringLiteral("Ein sehr langer Name ohne Ende"), narrow,
                 dt::SingleLine | dt::NoPrefix | dt::EndEllipsis);
    painter.end();
    bool inkBeyond = false;
    for (int x = 40; x < 200; ++x)
        for (int y = 0; y < 20; ++y) inkBeyond |= image.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_FALSE(inkBeyond);
}
