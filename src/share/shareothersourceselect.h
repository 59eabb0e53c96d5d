#pragma once

#include "baseframelesswidget.h"

#include <QMetaType>
#include <QString>

class QComboBox;
class QLineEdit;
class QRadioButton;

// The other-video-source choice: kind 0 a camera (value = its device id), kind 1 a network stream (value = the URL
// as typed); an empty value when nothing was chosen.
struct shareOtherSourceMsg
{
    int kind = 0;
    QString value;
};
Q_DECLARE_METATYPE(shareOtherSourceMsg)

// The small dialog in which the user picks a second camera or types a stream URL to share. It deletes itself when
// closed.
//
// Stand-in of the content-sharing subsystem: plain widgets without the dialog's pictures and styles.
class ShareOtherSourceSelect : public BaseFramelessWidget
{
    Q_OBJECT

public:
    // offerSelectedCamera: the camera the meeting uses is offered too (first), as in a share-only meeting.
    ShareOtherSourceSelect(bool offerSelectedCamera, QWidget *parent);
    ~ShareOtherSourceSelect() override;

signals:
    void sendSiginal(shareOtherSourceMsg shareOtherSourceStruct);

public slots:
    void on_rtButton_videoInput_clicked();
    void on_rtButton_onlinteSource_clicked();
    void on_pushButton_OK_clicked();

private:
    bool _offerSelectedCamera;
    QRadioButton *_videoInput = nullptr;
    QRadioButton *_onlineSource = nullptr;
    QComboBox *_deviceChoose = nullptr;
    QLineEdit *_onlineUrl = nullptr;
};
