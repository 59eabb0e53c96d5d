#pragma once

#include "baseframelesswidget.h"

#include <QString>

#include <functional>

// The window the H5 manager previews a video or a live stream in. The live player of the browser module implements
// it; the module's entry installs its factory (a KyWebSeam: asking for it loads the module, and a module that did not
// install it ends the process). GUI thread.
class KyVideoPreviewWindow : public BaseFramelessWidget
{
    Q_OBJECT

public:
    using Factory = std::function<KyVideoPreviewWindow *()>;

    // A window without parent from the installed factory.
    static KyVideoPreviewWindow *create();
    // Replaces the factory (the module's entry; a test's own).
    static void setFactory(Factory factory);

    virtual void loadUrl(const QString &url) = 0;
    // Width or height at most the available width or height of the window's screen.
    virtual void resizeWidthWithinScreen(int width) = 0;
    virtual void resizeHeightWithinScreen(int height) = 0;

signals:
    // The window closed (by the user or by closeVideoPreview).
    void closeWindow();

protected:
    explicit KyVideoPreviewWindow(QWidget *parent = nullptr);
};
