/*
 * Ties the SDK's network test to its two dialogs. A click asks the SDK for a test and enters a
 * modal loop; the answer arrives by signal while that loop runs, is stored, and is passed to the
 * open dialog. The code the loop ends with decides whether to run again, show the stored answer in
 * detail or stop.
 */
#include "nettestlauncher.h"

#include "logmessage.h"
#include "nettestdialog.h"
#include "nettestdtdialog.h"

#include <QWidget>

namespace {
// The codes NetTestDialog passes to done(); both sides have to agree on them.
constexpr int kTestAgain = 1;
constexpr int kShowDetails = 2;
} // namespace

NetTestLauncher::NetTestLauncher(QWidget *window) : QObject(window), m_window(window)
{
    connect(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigNetTestJson, this, &NetTestLauncher::onNetTestCallback);
}

NetTestLauncher::~NetTestLauncher()
{
    // Parentless dialogs (no window given) are the launcher's own.
    if (!m_window) {
        // The guarded pointers turn null when a dialog is destroyed elsewhere, and deleting null
        // does nothing.
        delete m_dialog;
        delete m_detailDialog;
    }
}

void NetTestLauncher::onNetTestClicked(const QString &route)
{
    for (;;) {
        // Closing the dialog does not cancel the SDK's test. A click before the answer comes sends
        // no second request; the pending answer then serves the new showing.
        if (!m_outstanding) {
            PyxaSdkAdaptor::getInstance()->netTest();
            m_outstanding = true;
        }
        if (!m_dialog)
            m_dialog = new NetTestDialog(m_window ? m_window->window() : nullptr);
        m_dialog->startTest(route);
        m_dialog->show();
        const int result = m_dialog->exec();
        logMessage("UI", 2, "%s result = %d", "NetTestLauncher::onNetTestClicked", result);
        // exec() runs a nested event loop in which the dialog can be destroyed, so the pointer is
        // checked again before another round uses it.
        if (!m_dialog || result != kTestAgain) {
            if (result == kShowDetails)
                onNetTestDTClcked();
            return;
        }
    }
}

void NetTestLauncher::onNetTestDTClcked()
{
    if (!m_detailDialog)
        m_detailDialog = new NetTestDTDialog(m_window ? m_window->window() : nullptr);
    // Refilled at each call. An answer that arrives while this dialog is open changes m_last but
    // not the cells, until the details are asked for again.
    m_detailDialog->setDetails(m_last.rxJitter, m_last.txJitter, m_last.rxLoss, m_last.txLoss, m_last.rxDisorder,
                               m_last.txDisorder, m_last.rxRtt, m_last.txRtt);
    m_detailDialog->show();
}

void NetTestLauncher::onNetTestCallback(const PyxaSdkAdaptor::KyNetTestResult &result)
{
    // Stored and marked as answered before the dialog is looked at, so a failure or a missing
    // dialog also lets the next click start a new test.
    m_last = result;
    m_outstanding = false;
    logMessage("UI", 2, "%s result = %d rx = %d tx = %d", "NetTestLauncher::onNetTestCallback", int(result.result),
               int(result.rxLevel), int(result.txLevel));
    if (!m_dialog)
        return;
    // A failure is shown even behind a closed dialog, ready for its next showing; a success only while it is open
    // (the details still get it).
    if (result.result != 0)
        m_dialog->showErrorPage();
    else if (!m_dialog->isHidden())
        m_dialog->showResult(result.rxLevel, result.txLevel);
}
