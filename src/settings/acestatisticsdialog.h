#pragma once

#include "baseframelessdialog.h"

class QCheckBox;

// The hidden echo-canceller dump switch: explains where the dump files of the next calls go and, confirmed with its
// switch on, asks for the dump (sigEnableAudioDump). Opened by a right double-click on the home window's title bar,
// which keeps it: closing only hides it, and the switch keeps its state for the next showing.
class ACEStatisticsDialog : public BaseFramelessDialog
{
    Q_OBJECT

public:
    // dumpBase: the folder under which the dumps are written.
    explicit ACEStatisticsDialog(const QString &dumpBase, QWidget *parent = nullptr);

signals:
    void sigEnableAudioDump();

private slots:
    void on_sureButton_clicked();

private:
    QCheckBox *m_switch = nullptr;
};
