#include "kytoast.h"

#include "kytoastdialog.h"

#include <QApplication>
#include <QTimer>

KyToast *KyToast::instance()
{
    // Never destroyed: toasts may still be pending deletion when the application object goes.
    static KyToast *const toast = new KyToast;
    return toast;
}

KyToast::KyToast() : _timer(new QTimer(this))
{
    _timer->setSingleShot(true);
    _timer->setInterval(kShowMs);
    connect(_timer, &QTimer::timeout, this, &KyToast::removeToast);
}

void KyToast::showStandaloneToast(const QString &text)
{
    KyToastDialog *toast = createToast(nullptr, 0, true);
    toast->setupPlain(text);
    toast->popup();
}

KyToastDialog *KyToast::createToast(QWidget *parent, int positionMode, bool standalone)
{
    removeToast();
    // A window that is being closed may still be the active one: a toast over it would never be seen, so the toast
    // then stands on its own.
    if (!parent && !standalone) {
        QWidget *active = QApplication::activeWindow();
        parent = active && active->isVisible() ? active : nullptr;
    }
    _toast = new KyToastDialog(parent, positionMode);
    _toast->raise();
    connect(_toast, &KyToastDialog::dialogDestory, this, &KyToast::forgetToast);
    _timer->start();
    return _toast;
}

void KyToast::showToast(const QString &text, QWidget *parent, int positionMode)
{
    KyToastDialog *toast = createToast(parent, positionMode);
    toast->setupPlain(text);
    toast->popup();
}

void KyToast::showColorToast(const QString &text, const QString &background, const QString &border, QWidget *parent,
                             int positionMode)
{
    KyToastDialog *toast = createToast(parent, positionMode);
    toast->setupColored(text, background, border);
    toast->popup();
}

void KyToast::showColorToast(const QString &text, QWidget *parent, int positionMode, const QString &textColor,
                             const QString &background, bool singleLine, const QString &iconPath, bool toolWindow,
                             int reserved1, int reserved2)
{
    Q_UNUSED(reserved1)
    Q_UNUSED(reserved2)
    KyToastDialog *toast = createToast(parent, positionMode);
    toast->setupColorToast(text, textColor, background, singleLine, iconPath, toolWindow);
    toast->popup();
}

void KyToast::showIconToast(const QString &text, const QString &iconPath, const QString &background,
                            const QString &textColor, QWidget *parent, int positionMode)
{
    KyToastDialog *toast = createToast(parent, positionMode);
    toast->setupWithIcon(text, iconPath, background, textColor);
    toast->popup();
}

void KyToast::showFramedToast(const QString &text, int fontPixelSize, QWidget *parent, int positionMode)
{
    KyToastDialog *toast = createToast(parent, positionMode);
    toast->setupFramed(text, fontPixelSize);
    toast->popup();
}

void KyToast::removeToast()
{
    _timer->stop();
    if (_toast) {
        // Disconnected first: the old toast's destruction must not make us forget the next one.
        disconnect(_toast, nullptr, this, nullptr);
        _toast->hide();
        _toast->deleteLater();
    }
    _toast = nullptr;
}

// The toast went with its parent before its time was up.
void KyToast::forgetToast()
{
    _timer->stop();
    _toast = nullptr;
}
