#pragma once

#include "baseframelessdialog.h"

#include <QUrl>

#include <functional>
#include <memory>

class KyWebView;
class QGridLayout;
class QPushButton;

namespace Ui {
class H5LoadWidget;
}

// The general-purpose window of one H5 page: a frameless dialog with a thin title bar and one KyWebView. As a normal
// window (800 × 500, minimise and close in a dark title bar) it carries the single-sign-on page and is kept hidden
// by the H5 manager; as a popup (520 × 310, no title bar, a small close button in its corner) it shows the meeting
// detail page and closes itself as soon as any H5 page starts a meeting or opens the host console, or its page
// reports that scheduling finished. sigH5LoadViewClose follows each of these closes.
//
// The web view is made on first use (a load, a show or webView()), so a window that is only kept costs no browser.
// Its page is the single-sign-on page of the login subsystem. The view and that page are the window's browser part
// (WebPart), which the browser module makes.
class H5LoadWidget : public BaseFramelessDialog
{
    Q_OBJECT

public:
    // The window's browser part: the view in the window's layout, with the single-sign-on page. Made by the browser
    // module, whose entry installs the maker (setWebPartMaker); deleting it deletes the
    // view, then the page.
    class WebPart
    {
    public:
        virtual ~WebPart() = default;
        virtual KyWebView *view() const = 0;
        virtual void load(const QUrl &url) = 0;
    };
    using WebPartMaker = std::function<WebPart *(H5LoadWidget *window, QGridLayout *layout)>;
    static void setWebPartMaker(WebPartMaker maker);

    H5LoadWidget(QWidget *parent, bool popup);
    ~H5LoadWidget() override;

    void load(const QUrl &url);
    // The web view, made on first use (a load, a show or this call).
    KyWebView *webView();
    bool hasWebView() const;
    bool isPopup() const;
    // Changed only by onBTMAXClicked.
    bool isMaximizedByButton() const;

signals:
    void sigH5LoadViewClose();

public slots:
    void onBTMAXClicked();
    void closeClick();
    void onScheduleMeetingFinished();

protected:
    void showEvent(QShowEvent *event) override;

private:
    WebPart *_ensureWebPart();

    Ui::H5LoadWidget *ui;
    bool m_maximized = false;
    bool m_popup = false;
    std::unique_ptr<WebPart> m_web;
    QPushButton *m_popupClose = nullptr;
};
