#pragma once

#include "baseframelesswidget.h"

#include <QString>

// The window that shows a shared camera or network stream locally while the share runs. Closing it only asks the
// meeting window (closeSiginal) to end the share, which then releases the preview and deletes the window.
//
// Stand-in of the content-sharing subsystem: the window shows the source's kind but no preview cell yet, so
// releasePreview has nothing to give back.
class ShareOtherSourceVideo : public BaseFramelessWidget
{
    Q_OBJECT

public:
    // kind: 0 a camera, 1 a network stream.
    ShareOtherSourceVideo(int kind, QWidget *parent, const QString &text);
    ~ShareOtherSourceVideo() override;

    void releasePreview();
    int kind() const { return _kind; }

signals:
    void closeSiginal();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    const int _kind;
    const QString _text;
    bool _closeReported = false;
};
