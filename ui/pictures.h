#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>

namespace qvx::ui {

// The list pictures, loaded once by resource name from ":/pictures/NAME"
// (with or without a .png/.xpm suffix), pure red made transparent. A missing
// picture is a null pixmap: nothing is drawn for it.
class PictureCache {
public:
    const QPixmap& picture(const QString& name);

private:
    QHash<QString, QPixmap> pictures_;
};

// Makes pure red (255, 0, 0) transparent.
QPixmap WithRedTransparent(const QImage& image);

}  // namespace qvx::ui