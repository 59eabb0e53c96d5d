#pragma once

#include "shareoperationbutton.h"

#include <QString>
#include <QWidget>

class QLabel;
class ShareOperationButtonClickResponseDelegate;

// The strip under the share toolbar's buttons: pause / resume, the network and lock icons with the meeting number
// (an orange "paused" notice while the share is paused) and stop. With window composition it sits inside the
// toolbar; without, it is a top-level window of its own that the toolbar keeps under itself.
class ShareToolbarInfoWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ShareToolbarInfoWidget(QWidget *parent = nullptr);

    void setPauseButtonDelegate(ShareOperationButtonClickResponseDelegate *delegate);
    void setPauseButtonHidden(bool hidden);
    void setPauseButtonType(ShareOperationButton::OperationType type);
    void setStopButtonType(ShareOperationButton::OperationType type);
    void setNetworkIcon(const QString &path);
    void setMeetingNumber(const QString &text);
    void setSharePaused(bool paused);
    void setInfoMargins(int left, int right);
    QLabel *networkIcon() const { return _networkInfoLabel; }
    QLabel *securityIcon() const { return _securityInfoLabel; }
    // Centres the strip under the toolbar (a top-level strip) and shows it.
    void placeBelow(QWidget *toolbar);

    QString networkIconPath() const { return _networkIconPath; }
    QString meetingNumberLabelText() const;
    QString meetingInfoStyle() const;
    ShareOperationButton *pauseButton() const { return _pauseShareBtn; }
    ShareOperationButton *stopButton() const { return _stopShareBtn; }

signals:
    void pauseBtnClicked(ShareOperationButton::OperationType type);
    void stopBtnClicked(ShareOperationButton::OperationType type);

private:
    void _fitMeetingInfo();

    ShareOperationButton *_pauseShareBtn = nullptr;
    ShareOperationButton *_stopShareBtn = nullptr;
    QWidget *_meetingInfoContainer = nullptr;
    QWidget *_meetingInfoWidget = nullptr;
    QLabel *_networkInfoLabel = nullptr;
    QLabel *_securityInfoLabel = nullptr;
    QLabel *_meetingNumberLabel = nullptr;
    QString _meetingNumberText;
    QString _networkIconPath;
};
