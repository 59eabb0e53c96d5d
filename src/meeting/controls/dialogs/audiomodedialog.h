#pragma once

#include "baseframelessdialog.h"

class QLabel;

// Tells the user that the meeting continues as audio only (mode 1: the room reached its call-duration limit) or
// that the limit was lifted (any other mode). Both buttons only close it; the meeting window keeps it.
class AudioModeDialog : public BaseFramelessDialog
{
    Q_OBJECT

public:
    explicit AudioModeDialog(QWidget *parent = nullptr);

    void setMode(int mode);
    int mode() const { return _mode; }

private:
    QLabel *_title;
    QLabel *_description;
    int _mode = 0;
};
