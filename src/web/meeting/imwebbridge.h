#pragma once

#include "kywebbridge.h"

#include <QPointer>

class IMWebView;

// The chat page's "qtBridge": the calls every page has (KyWebBridge) and the chat's five, each with one JSON text,
// forwarded to the chat view, whose signals of the same names the bridge repeats. Served only while the view shows
// the chat page the client loaded. A child of its view; GUI thread.
class IMWebBridge : public KyWebBridge
{
    Q_OBJECT

public:
    explicit IMWebBridge(IMWebView *view);

public slots:
    void messageFromH5(QString msg);
    void withdrawMsg(QString msg);
    void imFileSaveAs(QString msg);
    void imFileOpen(QString msg);
    void imFileCancelDownload(QString msg);

signals:
    void sigMessageFromH5(QString msg);
    void sigWithdrawMsg(QString msg);
    void sigIMFileSaveAs(QString msg);
    void sigIMFileOpen(QString msg);
    void sigIMFileCancelDownload(QString msg);

private:
    IMWebView *_chatViewFor(const char *method) const;

    QPointer<IMWebView> m_chatView;
};
