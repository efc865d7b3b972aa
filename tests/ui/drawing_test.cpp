// The owner drawing of picture list items and the picture lookup.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "ui/owner_draw.h"
#include "ui/pictures.h"
#include "qt_app.h"

namespace {

constexpr QRgb kFill = 0xFFFFFFFF;
constexpr QRgb kBlue = 0xFF0000FF;

// Draws one item of the design's 137 x 18 list into an image.
QImage DrawItem(const qvx::ui::PictureItem& item) {
    QImage image(137, 18, QImage::Format_ARGB32);
    image.fill(Qt::green);
    QPainter painter(&image);
    qvx::ui::PaintPictureItem(painter, QRect(0, 0, 137, 18), QBrush(QColor(kFill)), item,
                              qvx::ui::Scale(1.0));
    return image;
}

int FirstInkColumn(const QImage& image, int from) {
    for (int x = from; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) != kFill) return x;
        }
    }
    return -1;
}

TEST(OwnerDrawTest, PictureAtItsOwnSizeRedTransparentTextAfterIt) {
    QtApp();
    qvx::ui::PictureCache pictures;
    const QPixmap& picture = pictures.picture("TESTPIC");
    ASSERT_FALSE(picture.isNull());
    ASSERT_EQ(picture.size(), QSize(6, 4));

    const QImage image = DrawItem({picture, "sine", 2, Qt::black});
    EXPECT_EQ(image.pixel(0, 0), kFill) << "the whole rectangle is filled";
    EXPECT_EQ(image.pixel(2, 2), kFill) << "pure red is transparent";
    EXPECT_EQ(image.pixel(3, 3), kBlue) << "picture at (left + 2, top + d)";
    EXPECT_EQ(image.pixel(3, 2), kFill);
    EXPECT_EQ(image.pixel(6, 4), kBlue);
    const int text = FirstInkColumn(image, 8);
    EXPECT_GE(text, 6 + 8) << "text starts at left + picture width + 8";
    EXPECT_LE(text, 6 + 8 + 3);
}

TEST(OwnerDrawTest, WithoutPictureTextStartsAt24) {
    QtApp();
    const QImage image = DrawItem({QPixmap(), "stereo", 1, Qt::black});
    const int text = FirstInkColumn(image, 0);
    EXPECT_GE(text, 24);
    EXPECT_LE(text, 24 + 3);
}

TEST(OwnerDrawTest, MissingPictureDrawsNothing) {
    QtApp();
    qvx::ui::PictureCache pictures;
    EXPECT_TRUE(pictures.picture("NO_SUCH_PICTURE").isNull());
    EXPECT_TRUE(pictures.picture("").isNull());
}

}  // namespace
