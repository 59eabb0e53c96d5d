#include "kydisplaywatcher.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

void KyDisplayWatcher::install()
{
    // Start-up may run before a GUI application exists (tests of the start-up steps): nothing to watch then.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    if (qApp->findChild<KyDisplayWatcher *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    new KyDisplayWatcher(qApp);
}

bool KyDisplayWatcher::isDuplicate()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    return screens.size() == 2 && screens.at(0)->geometry() == screens.at(1)->geometry();
}

KyDisplayWatcher::KyDisplayWatcher(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("KyDisplayWatcher"));
    qApp->setProperty(kDuplicateProperty, isDuplicate());
    for (QScreen *screen : QGuiApplication::screens())
        watchScreen(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen *screen) {
        watchScreen(screen);
        displayChanged();
    });
    // The list still holds the removed screen while the signal runs: decide once it is gone.
    connect(qApp, &QGuiApplication::screenRemoved, this, &KyDisplayWatcher::displayChanged, Qt::QueuedConnection);
}

void KyDisplayWatcher::watchScreen(QScreen *screen)
{
    connect(screen, &QScreen::geometryChanged, this, &KyDisplayWatcher::displayChanged);
}

void KyDisplayWatcher::displayChanged()
{
    qApp->setProperty(kDuplicateProperty, isDuplicate());
    QCoreApplication::postEvent(qApp, new QEvent(QEvent::Type(kDisplayChangedEvent)));
}
