#pragma once

#include "baseframelessdialog.h"

#include <QPair>
#include <QPixmap>
#include <QString>

class QTimer;

namespace Ui {
class NetTestDialog;
}

// The network test's modal dialog: a testing page (progress text and a turning spinner while the SDK measures), a
// result page (the receive and send quality levels the SDK reports, with "查看详情" and "重新测试") and an error page
// (the service cannot be reached, with "重新测试"). The client rates nothing itself: the levels come from the SDK.
//
// Its opener builds it once, calls startTest, then exec(): 1 asks for a new test, 2 for the details, 0 (the close
// button) for nothing. The dialog object is reused by the next test. GUI thread.
class NetTestDialog : public BaseFramelessDialog
{
    Q_OBJECT

public:
    enum Page { PageTesting = 0, PageResult = 1, PageError = 2 };

    static constexpr int kProgressIntervalMs = 1000;
    static constexpr int kSpinnerIntervalMs = 15;
    static constexpr int kSpinnerStepDegrees = 5;

    explicit NetTestDialog(QWidget *parent = nullptr);
    ~NetTestDialog() override;

    // The testing page from the start: the route line reads ": " + route, the progress "0", both timers (re)started.
    void startTest(const QString &route);
    // Stops both timers and shows the result page for the two levels (0 best .. 4 worst).
    void showResult(int rxLevel, int txLevel);
    // Only switches to the error page: the timers keep running behind it until the dialog closes or the next
    // startTest.
    void showErrorPage();

    // The per cent shown after `ticks` seconds of testing, truncated: 70 after 20 s, 90 after 50 s, at most 99.
    static int progressPercent(int ticks);
    // The level's picture (":/res/net_test/...") and text; 4 and any value outside 0..3 are the weakest.
    static QString levelPicture(int level, bool receive);
    static QString levelText(int level);
    // The spinner picture turned by `angle` degrees about its centre, in a picture of the same size.
    static QPixmap rotatedSpinner(const QPixmap &picture, int angle);
    // The angle all network test dialogs of the process turn their spinners by; it is never reset between tests.
    static int spinnerAngle();
    // One turn of the spinner by 5 degrees (360 wraps to 0), what the spinner timer runs every 15 ms.
    void spinnerStep();

    Ui::NetTestDialog *form() const { return m_ui; }
    int progressTicks() const { return m_ticks; }
    bool isProgressRunning() const;
    bool isSpinnerRunning() const;
    const QPixmap &spinnerPicture() const { return m_spinner; }

public slots:
    void onTimeout();
    void onCloseReturn1();
    void onCloseReturn2();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    Ui::NetTestDialog *m_ui;
    QTimer *m_progressTimer;
    QTimer *m_spinnerTimer;
    int m_ticks = 0;
    QPixmap m_spinner;
    // The route of the last startTest (null before), the levels of the last result (receive, send).
    QString m_route;
    QPair<int, int> m_levels{-1000, -1000};
};
