/*
 * Loads pictures from disk through two process-wide caches: loadPictureFile keeps decoded pixmaps
 * by absolute path, and loadPicture turns a name into a file under the program's Pictures folder,
 * remembering the result by name. drawFittedPicture draws a pixmap into a rectangle with its
 * corners kept when the sizes differ. clearPictureCache empties both caches and also runs as a
 * post routine when the application ends.
 */
#include "Pictures.h"

#include "platform/Paths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>

namespace tbn {
namespace {

struct Cache
{
    QHash<QString, QPixmap> byFile; // by absolute path
    QHash<QString, QPixmap> byName; // by program folder and name, misses included
};

Cache& cache()
{
    static Cache* pictures = [] {
        // Pixmaps go before the application does.
        qAddPostRoutine(clearPictureCache);
        return new Cache;
    }();
    return *pictures;
}

} // namespace

QPixmap loadPictureFile(const QString& path)
{
    if (path.isEmpty()) return QPixmap();
    const QString file = paths::resolve(path);
    const QFileInfo info(file);
    if (!info.isFile()) return QPixmap();
    const QString key = info.absoluteFilePath();
    auto found = cache().byFile.constFind(key);
    if (found != cache().byFile.constEnd()) return *found;
    QImageReader reader(key);
    const QImage image = reader.read();
    // A file that fails to decode is not cached, so the next call reads it again.
    if (image.isNull()) return QPixmap();
    const QPixmap pixmap = QPixmap::fromImage(image);
    cache().byFile.insert(key, pixmap);
    return pixmap;
}

QPixmap loadPicture(const QString& name)
{
    if (name.isEmpty()) return QPixmap();
    // The program folder is part of the key, so another folder misses; the name is lower-cased, so
    // "Check/Checked" and "check/checked" share one entry.
    const QString key = paths::programFolder() + QLatin1Char('|') + name.toLower();
    auto found = cache().byName.constFind(key);
    if (found != cache().byName.constEnd()) return *found;
    const QPixmap pixmap =
        loadPictureFile(paths::inProgramFolder(QStringLiteral("Pictures/") + name + QStringLiteral(".png")));
    cache().byName.insert(key, pixmap);
    return pixmap;
}

void drawFittedPicture(QPainter& painter, const QRect& target, const QPixmap& picture)
{
    if (picture.isNull() || target.isEmpty()) return;
    if (picture.size() == target.size()) {
        painter.drawPixmap(target.topLeft(), picture);
        return;
    }
    // The corner margin is at most 8 and less than half of each picture side and of each target
    // side; e.g. a 10x10 picture into a 40x12 target gives min(8, 4, 4, 20, 6) = 4.
    const int corner = std::max(0, std::min({8, (picture.width() - 1) / 2, (picture.height() - 1) / 2,
                                             target.width() / 2, target.height() / 2}));
    qDrawBorderPixmap(&painter, target, QMargins(corner, corner, corner, corner), picture);
}

void clearPictureCache()
{
    cache().byFile.clear();
    cache().byName.clear();
}

} // namespace tbn
