#pragma once

#include "baseframelesswidget.h"

class QLabel;

// The telephone key pad of a meeting (1 to 9, *, 0, #). Every key adds itself to the display and is announced
// on its own with sigDtmfDialogKeyChanged; the meeting window sends it as a DTMF tone at once. Closing only hides
// the pad; the meeting window clears the display each time it opens it.
class DtmfDialog : public BaseFramelessWidget
{
    Q_OBJECT

public:
    explicit DtmfDialog(QWidget *parent);

    void clearValue();
    QString value() const;

signals:
    void sigDtmfDialogKeyChanged(QString key);

public slots:
    void on_bt_key1_clicked();
    void on_bt_key2_clicked();
    void on_bt_key3_clicked();
    void on_bt_key4_clicked();
    void on_bt_key5_clicked();
    void on_bt_key6_clicked();
    void on_bt_key7_clicked();
    void on_bt_key8_clicked();
    void on_bt_key9_clicked();
    void on_bt_keystar_clicked();
    void on_bt_key0_clicked();
    void on_bt_keypound_clicked();
    void on_bt_close_clicked();

private:
    void appendKey(const QString &key);

    QLabel *_value;
};
