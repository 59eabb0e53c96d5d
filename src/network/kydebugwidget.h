#pragma once

#include "baseframelesswidget.h"

#include <QVector>

class QCheckBox;
class QTabWidget;
class QTextEdit;

// The hidden developer panel ("Statistics"), opened by a gesture on the home window's title bar or the meeting
// window's time label. It shows the SDK's detailed statistics as raw text, one tab per section (read when built and
// on "Refresh" only), and chooses the media dumps the SDK writes during a call. Closing only hides it; its opener
// shows it again. Developer texts: shown as they are in every language.
class KyDebugWidget : public BaseFramelessWidget
{
    Q_OBJECT

public:
    explicit KyDebugWidget(QWidget *parent = nullptr);

private slots:
    void on_Refresh_clicked();
    void on_bt_updateDump_clicked();
    void on_bt_saveDump_clicked();

private:
    struct DumpBox
    {
        QCheckBox *box;
        int type;
    };


    QTabWidget *_tabs = nullptr;
    QVector<QTextEdit *> _texts; // in the order of the detailed statistics record
    QVector<DumpBox> _dumpBoxes;
};
