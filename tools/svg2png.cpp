// Renders every SVG file below a source folder into a PNG file of the same relative name below a target
// folder, at the size the SVG gives (its width and height). The build uses it for the program's pictures.
//   tablinor-svg2png <source folder> <target folder>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>

namespace {

bool render(const QString& svg, const QString& png)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "tablinor-svg2png: %s is no valid SVG file\n", qPrintable(svg));
        return false;
    }
    const QSize size = renderer.defaultSize();
    if (size.isEmpty()) {
        std::fprintf(stderr, "tablinor-svg2png: %s has no size\n", qPrintable(svg));
        return false;
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(QPointF(0, 0), size));
    }
    QDir().mkpath(QFileInfo(png).absolutePath());
    // Written beside the target and renamed over it, so a failed run leaves no half picture.
    QSaveFile out(png);
    if (!out.open(QIODevice::WriteOnly) || !image.save(&out, "PNG") || !out.commit()) {
        std::fprintf(stderr, "tablinor-svg2png: cannot write %s\n", qPrintable(png));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Fonts need a GUI application; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: tablinor-svg2png <source folder> <target folder>\n");
        return 2;
    }
    const QDir source(QString::fromLocal8Bit(argv[1]));
    const QString target = QString::fromLocal8Bit(argv[2]);
    if (!source.exists()) {
        std::fprintf(stderr, "tablinor-svg2png: no folder %s\n", argv[1]);
        return 2;
    }
    int failures = 0;
    int count = 0;
    QDirIterator it(source.path(), {QStringLiteral("*.svg")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString svg = it.next();
        QString relative = source.relativeFilePath(svg);
        relative.chop(4);
        if (!render(svg, target + QLatin1Char('/') + relative + QStringLiteral(".png"))) ++failures;
        ++count;
    }
    if (count == 0) {
        std::fprintf(stderr, "tablinor-svg2png: no SVG files in %s\n", argv[1]);
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
