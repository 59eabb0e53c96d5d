/*
 * Lets the chat page's script reach the view. A slot first asks _chatViewFor for the view and does
 * nothing without one. Otherwise the view's method emits its signal, which the constructor has
 * tied to the bridge's own.
 */
#include "imwebbridge.h"

#include "imwebview.h"

IMWebBridge::IMWebBridge(IMWebView *view) : KyWebBridge(view), m_chatView(view)
{
    connect(view, &IMWebView::sigMessageFromH5, this, &IMWebBridge::sigMessageFromH5);
    connect(view, &IMWebView::sigWithdrawMsg, this, &IMWebBridge::sigWithdrawMsg);
    connect(view, &IMWebView::sigIMFileSaveAs, this, &IMWebBridge::sigIMFileSaveAs);
    connect(view, &IMWebView::sigIMFileOpen, this, &IMWebBridge::sigIMFileOpen);
    connect(view, &IMWebView::sigIMFileCancelDownload, this, &IMWebBridge::sigIMFileCancelDownload);
}

IMWebView *IMWebBridge::_chatViewFor(const char *method) const
{
    // The base class's check only counts as yes or no here; the typed pointer comes from
    // m_chatView. Being a QPointer, it turns null once the view is destroyed.
    return _viewFor(method) ? m_chatView.data() : nullptr;
}

void IMWebBridge::messageFromH5(QString msg)
{
    if (IMWebView *view = _chatViewFor("IMWebView::messageFromH5"))
        view->messageFromH5(msg);
}

void IMWebBridge::withdrawMsg(QString msg)
{
    if (IMWebView *view = _chatViewFor("IMWebView::withdrawMsg"))
        view->withdrawMsg(msg);
}

void IMWebBridge::imFileSaveAs(QString msg)
{
    if (IMWebView *view = _chatViewFor("IMWebView::imFileSaveAs"))
        view->imFileSaveAs(msg);
}

void IMWebBridge::imFileOpen(QString msg)
{
    if (IMWebView *view = _chatViewFor("IMWebView::imFileOpen"))
        view->imFileOpen(msg);
}

void IMWebBridge::imFileCancelDownload(QString msg)
{
    if (IMWebView *view = _chatViewFor("IMWebView::imFileCancelDownload"))
        view->imFileCancelDownload(msg);
}

#include "moc_imwebbridge.cpp"
