#pragma once

#include <QWidget>

class QLabel;

// The small count badge on a share toolbar button: a red pill on the "more" button (owner type 1), plain text on
// the others.
class ShareReminder : public QWidget
{
    Q_OBJECT

public:
    ShareReminder(QWidget *parent, int ownerType);

    void setNumber(int number);
    void setEnabledLook(bool enabled);
    QString text() const;
    bool enabledLook() const { return _enabledLook; }

private:
    QWidget *_widget = nullptr;
    QLabel *_label = nullptr;
    int _ownerType = 0;
    bool _enabledLook = true;
};
