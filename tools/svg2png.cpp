// Renders every SVG file below a source folder into a PNG file (or, with "jpg", a JPEG file) of the same
// relative name below a target folder, at the size the SVG gives (its width and height). The build uses it
// for the program's pictures and for the tab pictures of the languages.
//   tablinor-svg2png <source folder> <target folder> [png|jpg]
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

bool render(const QString& svg, const QString& png, const char* format)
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
    // JPEG keeps no transparency: what the picture leaves transparent becomes white.
    if (qstrcmp(format, "JPG") == 0) {
        QImage opaque(size, QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter(&opaque).drawImage(0, 0, image);
        image = opaque;
    }
    QDir().mkpath(QFileInfo(png).absolutePath());
    // Written beside the target and renamed over it, so a failed run leaves no half picture.
    QSaveFile out(png);
    if (!out.open(QIODevice::WriteOnly) || !image.save(&out, format, qstrcmp(format, "JPG") == 0 ? 95 : -1) ||
        !out.commit()) {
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
    const QString kind = argc == 4 ? QString::fromLocal8Bit(argv[3]).toLower() : QStringLiteral("png");
    if ((argc != 3 && argc != 4) || (kind != QLatin1String("png") && kind != QLatin1String("jpg"))) {
        std::fprintf(stderr, "usage: tablinor-svg2png <source folder> <target folder> [png|jpg]\n");
        return 2;
    }
    const char* format = kind == QLatin1String("jpg") ? "JPG" : "PNG";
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
        if (!render(svg, target + QLatin1Char('/') + relative + QLatin1Char('.') + kind, format)) ++failures;
        ++count;
    }
    if (count == 0) {
        std::fprintf(stderr, "tablinor-svg2png: no SVG files in %s\n", argv[1]);
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
