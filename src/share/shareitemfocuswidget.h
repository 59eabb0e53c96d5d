#pragma once

#include "baseframelesswidget.h"

#include <QPointer>
#include <QRect>
#include <QString>

class annotationdelegate;
class QLabel;
class ShareToolbar;

// The frameless, translucent frame that marks what this endpoint shares and carries the annotation of it. Region
// mode (enableAdjust): a frame the user drags, whose inside is the capture region, reported on every release.
// Screen mode: a click-through frame over a whole screen. Window mode (isAppShare): an invisible, click-through
// host placed over the shared window.
//
// Stand-in of the content-sharing subsystem: the region frame moves but does not resize, and the frame does not
// follow changes of the screens' resolution.
class ShareItemFocusWidget : public BaseFramelessWidget
{
    Q_OBJECT

public:
    // The frame's visible border: 6 px at the sides and bottom, 24 px at the top (the region frame's grip).
    static constexpr int kSideInset = 6;
    static constexpr int kTopInset = 24;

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

private:
    void _reportRegion(bool updateAnnotation);

    annotationdelegate *_annotationDelegate;
    const bool _isAppShare;
    const bool _enableAdjust;
    bool _leftPressed = false;
    QPoint _pressOffset;
    int _focusState = 0;
    QPointer<ShareToolbar> _hoverForward;
    QLabel *_tipLabel = nullptr;
};
