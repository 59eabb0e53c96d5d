#pragma once

#include "baseframelesswidget.h"
#include "kyvideocapture.h"

#include <QList>
#include <QMetaType>
#include <QString>

class ImageButton;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The other-video-source choice: kind 0 a camera (value = its device id), kind 1 a network stream (value = the URL
// as typed); an empty value when nothing was chosen.
struct shareOtherSourceMsg
{
    int kind = 0;
    QString value;
};
Q_DECLARE_METATYPE(shareOtherSourceMsg)

// The small dialog in which the user picks a second camera or types a stream URL to share. It deletes itself when
// closed; cancel and the title bar's close button close it without a choice.
class ShareOtherSourceSelect : public BaseFramelessWidget
{
    Q_OBJECT

public:
    // offerSelectedCamera: the camera the meeting uses is offered too (first), as in a share-only meeting where the
    // participant's own camera is free.
    ShareOtherSourceSelect(bool offerSelectedCamera, QWidget *parent);
    ~ShareOtherSourceSelect() override;

signals:
    void sendSiginal(shareOtherSourceMsg shareOtherSourceStruct);

public slots:
    void on_rtButton_videoInput_clicked();
    void on_rtButton_onlinteSource_clicked();
    void on_pushButton_OK_clicked();

private:
    void _setupUi();

    bool _offerSelectedCamera;
    // Taken once: a camera plugged in later is offered the next time the dialog opens.
    QList<KyVideoCapture> _cameras;

    QWidget *title = nullptr;
    ImageButton *toolButton_exit2 = nullptr;
    QWidget *Truewidget = nullptr;
    QRadioButton *rtButton_videoInput = nullptr;
    QComboBox *comboBox_deviceChoose = nullptr;
    QRadioButton *rtButton_onlinteSource = nullptr;
    QLineEdit *lineEdit_onlineUrl = nullptr;
    QPushButton *pushButton_OK = nullptr;
    QPushButton *pushButton_exit = nullptr;
};
