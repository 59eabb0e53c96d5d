#pragma once

#include "baseframelessdialog.h"

class ImageButton;
class QLabel;
class QPushButton;

// Shown after a meeting to a user who set neither the camera-off nor the microphone-off default for joining; points
// to the settings where they live. It dims its parent and cannot be dragged. "前往设置" asks the home window to open
// the video settings and closes; "取消" and the close button only tell the home window, which closes it.
class AVDefaultGuideDialog : public BaseFramelessDialog
{
    Q_OBJECT

public:
    explicit AVDefaultGuideDialog(QWidget *parent = nullptr);

    ImageButton *closeButton() const { return m_closeButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QPushButton *goSettingButton() const { return m_goSettingButton; }

signals:
    void sigGoSetting(bool goSetting = false);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    ImageButton *m_closeButton = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_goSettingButton = nullptr;
};
