#pragma once

#include "baseframelesswidget.h"

#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>

class annotationdelegate;
class QLabel;
class ShareToolbar;

// The frameless, translucent frame that marks what this endpoint shares and carries the annotation of it. Region
// mode (enableAdjust): a frame the user drags, whose inside is the capture region, reported on every release.
// Screen mode: a click-through frame over a whole screen. Window mode (isAppShare): an invisible, click-through
// host placed over the shared window.
//
// Without a compositing manager a translucent window shows black where it is transparent, so the frame's window is
// then shaped to the band it paints: the shared content inside stays visible and is captured.
class ShareItemFocusWidget : public BaseFramelessWidget
{
    Q_OBJECT

public:
    // The frame's visible border: 6 px at the sides and bottom, 24 px at the top (the region frame's grip).
    static constexpr int kSideInset = 6;
    static constexpr int kTopInset = 24;

    // The native window's edges in device pixels (right and bottom exclusive) and its device pixel ratio.
    struct NativeRect
    {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        qreal ratio = 1.0;
    };
    using NativeRectReader = std::function<NativeRect(const QWidget *)>;

    ShareItemFocusWidget(QWidget *parent, bool enableAdjust, bool isAppShare);
    ~ShareItemFocusWidget() override;

    // The frame's default place: 820 x 460 centred on the primary screen. Needs no frame: the meeting window asks
    // for the first capture region before it makes one.
    static QRect defaultPosition();
    // The inside of defaultPosition, the first capture region of a region share (logical pixels).
    static QRect defauleRegion();

    // 0 sharing (blue), 1 paused (orange); the annotation controller follows for 0 and 1.
    void setFocusState(int state);
    int focusState() const { return _focusState; }
    // Mouse moves over the share tool bar's content are forwarded to it (every share but a window share).
    void setHoverForwardWidget(ShareToolbar *toolbar);
    // The caption "name suffix" at the frame's top left; nothing in window mode.
    void showTip(const QString &name, const QString &suffix);
    void hideTip();

    // The native rectangle behind the reported region; null restores the platform's. GUI thread.
    static void setNativeRectReader(NativeRectReader reader);
    // The capture rectangle of a native window rectangle: inside the drawn border, in physical pixels.
    static QRect captureRect(const NativeRect &native);

    annotationdelegate *annotationDelegate() const { return _annotationDelegate; }
    bool isAppShare() const { return _isAppShare; }
    bool isAdjustable() const { return _enableAdjust; }

signals:
    void focusWidgetRectDidChanged(QString monitor, QRect rect);
    void focusWidgetWillMove();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void onLogicalDotsPerInchChanged() override;
    bool onScreenDisplayChanged(bool changed, QRect &rect) override;

private:
    void _reportRegion(bool updateAnnotation);
    void _moveToDisplayRect(const QRect &rect);
    void _updateShape();

    annotationdelegate *_annotationDelegate;
    const bool _isAppShare;
    const bool _enableAdjust;
    bool _leftPressed = false;
    int _focusState = 0;
    QPointer<ShareToolbar> _hoverForward;
    QLabel *_tipLabel = nullptr;
};
