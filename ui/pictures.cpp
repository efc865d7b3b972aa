#include "ui/pictures.h"

#include <QImage>

namespace qvx::ui {

QPixmap WithRedTransparent(const QImage& image) {
    QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(argb.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if ((line[x] & 0x00FFFFFFu) == 0x00FF0000u) line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return QPixmap::fromImage(argb);
}

const QPixmap& PictureCache::picture(const QString& name) {
    auto it = pictures_.find(name);
    if (it != pictures_.end()) return *it;
    QImage image;
    for (const char* suffix : {"", ".png", ".xpm"}) {
        if (name.isEmpty() || image.load(":/pictures/" + name + suffix)) break;
    }
    return *pictures_.insert(name, image.isNull() ? QPixmap() : WithRedTransparent(image));
}

}  // namespace qvx::ui