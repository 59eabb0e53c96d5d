#pragma once

#include "nettestdialog.h"
#include "nettestdtdialog.h"
#include "pyxasdkadaptor.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// Runs the network test as the general settings page drives it: one SDK test at a time (a test still outstanding is
// reused by the next run), the modal test dialog and, on request, the details of the last answer.
//
// Stand-in: the general settings page (its network-test button, route selector and the three handlers below) does
// not exist yet; until it does, the home window's settings place offers the test through this object. The dialogs
// are made on first use with the window given here as their parent and kept for the launcher's life. GUI thread.
class NetTestLauncher : public QObject
{
    Q_OBJECT

public:
    explicit NetTestLauncher(QWidget *window);
    ~NetTestLauncher() override;

    // Asks the SDK for a test unless one is outstanding, then shows the dialog modally for `route` until the user
    // closes it (0), asks for the details (2) or tests again (1, which starts over).
    void onNetTestClicked(const QString &route);
    // The details dialog, filled with the last answer's eight measurements, shown without a modal loop.
    void onNetTestDTClcked();

    bool isTestOutstanding() const { return m_outstanding; }
    NetTestDialog *testDialog() const { return m_dialog; }
    NetTestDTDialog *detailDialog() const { return m_detailDialog; }
    const PyxaSdkAdaptor::KyNetTestResult &lastResult() const { return m_last; }

private:
    void onNetTestCallback(const PyxaSdkAdaptor::KyNetTestResult &result);

    QPointer<QWidget> m_window;
    QPointer<NetTestDialog> m_dialog;
    QPointer<NetTestDTDialog> m_detailDialog;
    PyxaSdkAdaptor::KyNetTestResult m_last;
    bool m_outstanding = false;
};
