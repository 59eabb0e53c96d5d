#pragma once

#include "sharesource.h"

#include <QMetaObject>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include <functional>

class QLabel;
class QScreen;

// One tile of the share source chooser: a source's picture above its one-line title, three frame styles (normal,
// hover, selected), and the user's pick reported with selectedSource. A single click selects once the double-click
// interval (200 ms) has passed without a second click; a double-click selects and asks the chooser to share at once.
//
// Pictures: a screen shows a grab of itself (its icon when it is too large to grab cheaply); a fixed item its icon;
// an application window a thumbnail. There is no compositor thumbnail on X11: while the tile is shown, the window
// is grabbed at most twice a second and drawn where the thumbnail would go (thumbnailDestination), in the tile's
// own image label.
class KyShareSelectionCell : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kClickIntervalMs = 200;
    static constexpr int kThumbnailIntervalMs = 500;
    // Screens larger than this (physical pixels) show their icon instead of a grab.
    static constexpr int kMaxGrabWidth = 4920;
    static constexpr int kMaxGrabHeight = 3080;

    // What the tile needs to know of a screen. `screen` is what is grabbed; the sizes decide whether it is.
    struct ScreenInfo
    {
        QScreen *screen = nullptr;
        QSize size;
        qreal ratio = 1.0;
        QRect available;
    };
    // Finds the screen of a source's name; false when no screen has that name. Installed by tests to give a screen
    // sizes the test machine does not have; nullptr restores the application's screens.
    using ScreenLookup = std::function<bool(const QString &name, ScreenInfo &info)>;
    static void setScreenLookup(ScreenLookup lookup);

    explicit KyShareSelectionCell(QWidget *parent = nullptr);
    ~KyShareSelectionCell() override;

    // The chooser window; the image area is the image label's place in it.
    void setOwner(QWidget *owner);
    void setSource(const ShareSource &source);
    // Keeps one connection to the chooser's selection handler: the previous one is dropped.
    void setSelectionConnection(const QMetaObject::Connection &connection);
    // Selected when the tile shows the same source (same kind and name; for a window also the same process).
    bool updateSelected(const ShareSource &selected);
    // Selects the tile as a single click would, without the wait.
    void select();

    ShareSource source() const { return _source; }
    bool isSelected() const { return _selected; }
    QString title() const;
    QRect imageArea() const { return _imageArea; }
    double scale() const { return _scale; }
    // The picture the image label shows (null when none).
    QPixmap image() const;

    // Where a thumbnail of a source of `sourceSize` goes inside `area` (logical pixels, inclusive edges as the
    // rectangle gives them), in physical pixels at `scale`: a 16:9 source fills the area, a narrower one is
    // pillar-boxed, a wider one letter-boxed.
    static QRect thumbnailDestination(const QRect &area, const QSize &sourceSize, double scale);
    // A window's title as the tile shows it: the part before the first " - ".
    static QString shortWindowTitle(const QString &name);

    // The three frame styles of the tile.
    static const QString &normalStyle();
    static const QString &hoverStyle();
    static const QString &selectedStyle();

signals:
    void selectedSource(ShareSource source, bool doubleClick);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool _isSameSource(const ShareSource &source) const;
    void _releaseContent();
    void _showScreen();
    void _showIcon();
    void _setSelected(bool selected);
    void _onClickTimeout();
    void _updateImageArea();
    // The window thumbnail: started while shown, stopped while hidden.
    void _startThumbnail();
    void _stopThumbnail();
    void _grabThumbnail();
    void _placeThumbnail();

    QWidget *_itemWidget = nullptr;
    QLabel *_imageLabel = nullptr;
    QLabel *_titleLabel = nullptr;
    QWidget *_owner = nullptr;
    QRect _imageArea;
    bool _selected = false;
    ShareSource _source;
    QTimer _clickTimer;
    QTimer _thumbnailTimer;
    bool _thumbnailActive = false;
    QPixmap _thumbnail;
    QMetaObject::Connection _selectionConnection;
    double _scale = 1.0;
};
