#pragma once

#include "kywebview.h"
#include "pyxasdkadaptor.h"

#include <QString>

#include <functional>

class IMWebEnginePage;

// The chat page's view: the five calls of the chat page (each with one JSON text, relayed as the signal of the same
// name), which reach it through its bridge object "qtBridge" (IMWebBridge), the five page functions the client
// calls, and the saving of the chat record that the page asks for by navigating to a "saveChatMsg" address.
class IMWebView : public KyWebView
{
    Q_OBJECT

public:
    // The save question: (parent, caption, default path, filter) -> chosen path, empty when cancelled.
    using SaveFileNameFunction = std::function<QString(QWidget *, const QString &, const QString &, const QString &)>;

    explicit IMWebView(QWidget *parent = nullptr);

    void loadChatUrl(const QString &url);
    // Both do nothing while the view shows "about:blank".
    void isHost(bool host);
    void onHold(bool hold);
    // Asks the page to close its connection, then closes the view.
    bool close();
    // Asks the page to close its connection; `answered` runs once the page has run the script (with the view alive).
    void closeConnection(std::function<void()> answered);
    void imFileDownloadProgress(const QString &msgId, double progress);
    void imFileDownloadStatus(const QString &msgId, int status);

    IMWebEnginePage *chatPage() const { return m_page; }
    QString savedChatUrl() const { return m_savedChatUrl; }

    // Replaces the save dialog (an empty function restores QFileDialog::getSaveFileName). GUI thread.
    static void setSaveFileNameFunction(SaveFileNameFunction function);

signals:
    void sigMessageFromH5(QString msg);
    void sigWithdrawMsg(QString msg);
    void sigIMFileSaveAs(QString msg);
    void sigIMFileOpen(QString msg);
    void sigIMFileCancelDownload(QString msg);

public slots:
    // What the bridge forwards.
    void messageFromH5(QString msg);
    void withdrawMsg(QString msg);
    void imFileSaveAs(QString msg);
    void imFileOpen(QString msg);
    void imFileCancelDownload(QString msg);

private slots:
    void onSaveChatMsg(QString url);
    void onDownloadResult(PyxaSdkAdaptor::KyDownloadStatusInfo result);

private:
    void _run(const QString &script, const char *caller, const char *name, bool value);

    IMWebEnginePage *m_page = nullptr;
    QString m_savedChatUrl;
};
