#include "Pictures.h"

#include "platform/Paths.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>

namespace tbn {
namespace {

QHash<QString, QPixmap>& cache()
{
    static QHash<QString, QPixmap> pictures;
    return pictures;
}

} // namespace

QPixmap loadPictureFile(const QString& path)
{
    if (path.isEmpty()) return QPixmap();
    const QString file = paths::resolve(path);
    const QFileInfo info(file);
    if (!info.isFile()) return QPixmap();
    const QString key = info.absoluteFilePath();
    auto found = cache().constFind(key);
    if (found != cache().constEnd()) return *found;
    QImageReader reader(key);
    const QImage image = reader.read();
    if (image.isNull()) return QPixmap();
    const QPixmap pixmap = QPixmap::fromImage(image);
    cache().insert(key, pixmap);
    return pixmap;
}

QPixmap loadPicture(const QString& name)
{
    if (name.isEmpty()) return QPixmap();
    return loadPictureFile(paths::inProgramFolder(QStringLiteral("Pictures/") + name + QStringLiteral(".png")));
}

void drawFittedPicture(QPainter& painter, const QRect& target, const QPixmap& picture)
{
    if (picture.isNull() || target.isEmpty()) return;
    if (picture.size() == target.size()) {
        painter.drawPixmap(target.topLeft(), picture);
        return;
    }
    const int corner = std::max(0, std::min({8, (picture.width() - 1) / 2, (picture.height() - 1) / 2,
                                             target.width() / 2, target.height() / 2}));
    qDrawBorderPixmap(&painter, target, QMargins(corner, corner, corner, corner), picture);
}

void clearPictureCache()
{
    cache().clear();
}

} // namespace tbn
