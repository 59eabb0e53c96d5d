#pragma once

#include <QPixmap>
#include <QRect>
#include <QWidget>

// The avatar editor's square crop view (270 x 270). A picture opens cover-scaled, so that its shorter side fills the
// view; it can be zoomed from 1.0 to 2.0 and dragged, never so far that an empty edge shows. Every change emits
// sigImgFromRect, on which the editor captures what the view paints.
class EditUserProfileWidget : public QWidget
{
    Q_OBJECT

public:
    explicit EditUserProfileWidget(QWidget *parent = nullptr);

    void openAvatar(const QString &path);
    // Steps of 0.1 from the zoom buttons, clamped to 1.0 .. 2.0.
    void zoomIn();
    void zoomOut();
    // From the slider, 0 .. 100; positions outside that range are ignored.
    void setZoomPercent(double percent);
    double scale() const { return m_scale; }

    // The picture as currently scaled and the offset of its centre from the view's, as the last paint left them.
    QSize pictureSize() const { return avatarPixmap.size(); }
    QPoint pictureOffset() const { return QPoint(offsetX, offsetY); }
    QString avatarFile() const { return avatarPath; }

signals:
    void sigImgFromRect();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    enum RepaintReason { Plain = 0, ZoomedIn = 1, ZoomedOut = 2, Dragged = 3 };

    void _loadAvatarPixmap();
    void changed(RepaintReason reason);

    QRect viewRect;
    QString avatarPath;
    QPixmap avatarPixmap;
    // The picture at the largest size a zoom can show (twice the opened size), kept from opening: every zoom
    // scales from it instead of decoding the file again, which took hundreds of milliseconds per step for a
    // camera photo.
    QPixmap zoomSource;
    int baseWidth = 0;
    int baseHeight = 0;
    double m_scale = 1.0;
    int repaintReason = Plain;
    int offsetX = 0;
    int offsetY = 0;
    int moveDx = 0;
    int moveDy = 0;
    int lastX = 0;
    int lastY = 0;
    bool dragging = false;
};
