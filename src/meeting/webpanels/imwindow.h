#pragma once

#include "baseframelesswidget.h"
#include "imchatwindow.h"

#include <QString>

#include <memory>

class ImageButton;
class IMWebView;
class QLabel;

// The chat window: a small frameless window with one chat view. It relays the page's five calls to the chat
// manager, passes the host and hold flags to the page (once per change, and both after every load), reports its
// closing, hiding and restoring, and saves the chat record by itself (IMWebView). Its close button only hides it;
// a real close (the manager's or the system's) asks the page to close its connection first and completes once the
// page has answered, or after kCloseWaitMs: a page closed before its script ran would leave the service unaware.
class IMWindow : public BaseFramelessWidget, public IMChatWindow
{
    Q_OBJECT

public:
    static constexpr int kCloseWaitMs = 2000;

    explicit IMWindow(QWidget *parent = nullptr);
    ~IMWindow() override;

    QWidget *widget() override { return this; }
    // Closes without waiting for the page (shut-down: no answer could arrive any more); the script is still sent.
    void closeNow() override;
    // Loads a non-empty address; an empty one loads nothing.
    void loadChatUrl(const QString &url) override;
    void setHold(bool hold) override;
    void setHost(bool host) override;
    void imFileDownloadProgress(const QString &msgId, double progress) override;
    void imFileDownloadStatus(const QString &msgId, int status) override;

    IMWebView *webView() const { return m_view; }
    // 1 while open, 2 after the close button hid it.
    int openFlag() const { return m_openFlag; }

signals:
    void sigMessageFromH5(QString msg);
    void sigWithdrawMsg(QString msg);
    void sigIMFileSaveAs(QString msg);
    void sigIMFileOpen(QString msg);
    void sigIMFileCancelDownload(QString msg);
    void sigIMWindowDidClosed();
    void sigIMWindowDidHide();
    void sigIMWindowDidDeminiaturize();

public slots:
    void onMessageFromH5(QString msg);
    void onWithdrawMsg(QString msg);
    void onIMFileSaveAs(QString msg);
    void onIMFileOpen(QString msg);
    void onIMFileCancelDownload(QString msg);
    void onMaxOrNormal();

protected:
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void onWindowStateChanged(QFlags<Qt::WindowState> states) override;

private:
    void _onLoadFinished();
    // Ends a close that waited for the page's answer to its closing script.
    void _finishClose();

    int m_hold = -1;
    int m_host = -1;
    IMWebView *m_view = nullptr;
    int m_openFlag = 1;
    QLabel *m_title = nullptr;
    ImageButton *m_max = nullptr;
    // A close waits (bounded) until the page has told the service that the chat closes.
    bool m_closeRequested = false;
    bool m_pageAnsweredClose = false;
    bool m_closeNow = false;
    // False from the start of the destructor on (see closeEvent).
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
