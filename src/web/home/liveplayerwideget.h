#pragma once

#include "kyvideopreviewwindow.h"

#include <QUrl>

class ImageButton;
class KyWebView;

// The player window of live streams and recordings, also the H5 manager's video preview window: a frameless window
// with a plain browser view (plug-ins and full screen on) whose background turns black half a second after each
// finished load. Links of the played page that contain "openbrowser" are not loaded; an "openbrowser?...url=<Base64>"
// link opens the decoded address in the system's browser when it is an http or https address. The window deletes
// itself when closed; its destructor announces it (closeWindow), so owners forget their pointer. GUI thread.
class livePlayerWideget : public KyVideoPreviewWindow
{
    Q_OBJECT

public:
    explicit livePlayerWideget(QWidget *parent = nullptr);
    ~livePlayerWideget() override;

    // Makes the H5 manager's preview window this window. Start-up calls it once.
    static void registerFactory();

    void loadUrl(const QString &url) override;
    void resizeWidthWithinScreen(int width) override;
    void resizeHeightWithinScreen(int height) override;
    KyWebView *webView() const;

public slots:
    void onCallScheme(QUrl url, QString scheme);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void _toggleMaximised();

    KyWebView *m_webView = nullptr;
    ImageButton *m_maxButton = nullptr;
};
