#include "faceitem.h"

namespace {
constexpr int kUnits = 10000; // face positions come in 1/10000 of the frame

// The shown extent of a video side scaled by `view / video`, written the two ways that keep the quotient away from
// tiny or huge intermediate values. Double precision: in single precision 1080 / (1920 / 800) truncates to 449.
int scaled(int side, int view, int video)
{
    return video < view ? int(double(side) * (double(view) / double(video)))
                        : int(double(side) / (double(video) / double(view)));
}
} // namespace

FaceItem::FaceItem(QWidget *parent) : QWidget(parent) {}

void FaceItem::updateFace(const PyxaSDK::KyFacePosition &, int) {}

void FaceItem::updateFaceInfo(const FaceInfo &) {}

int FaceItem::itemType() const
{
    return -1;
}

QRect FaceItem::mapToView(const PyxaSDK::KyFacePosition &position) const
{
    const QWidget *view = parentWidget();
    return mapToView(position, view ? view->width() : 0, view ? view->height() : 0, m_videoWidth, m_videoHeight);
}

QRect FaceItem::mapToView(const PyxaSDK::KyFacePosition &position, int viewWidth, int viewHeight, int videoWidth,
                          int videoHeight)
{
    int w = viewWidth;
    int h = viewHeight;
    int x0 = 0;
    int y0 = 0;
    if (videoHeight >= 1 && videoWidth >= 1) {
        if (float(videoWidth) / float(videoHeight) >= float(w) / float(h)) {
            const int shown = scaled(videoHeight, w, videoWidth);
            y0 = (h - shown) / 2;
            h = shown;
        } else {
            const int shown = scaled(videoWidth, h, videoHeight);
            x0 = (w - shown) / 2;
            w = shown;
        }
    }
    const int x1 = x0 + w * position.left / kUnits;
    const int y1 = y0 + h * position.top / kUnits;
    const int width = (w * position.right / kUnits + x0) - x1;
    const int height = (h * position.bottom / kUnits + y0) - y1;
    return QRect(x1, y1, width, height);
}
