// The display watcher: one per process, the duplicate property for the screens there are, and the application
// event after a screen's geometry changed.

#include "kydisplaywatcher.h"
#include "kytest.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
class EventCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == qApp && int(event->type()) == KyDisplayWatcher::kDisplayChangedEvent)
            ++count;
        return false;
    }
};
} // namespace

class TestKyDisplayWatcher : public QObject
{
    Q_OBJECT

private slots:
    void geometryChangePostsTheEvent()
    {
        qApp->setProperty(KyDisplayWatcher::kDuplicateProperty, true);
        KyDisplayWatcher::install();
        KyDisplayWatcher::install();
        QCOMPARE(qApp->findChildren<KyDisplayWatcher *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
        // One screen is no duplicated display.
        QCOMPARE(QGuiApplication::screens().size(), 1);
        QVERIFY(!KyDisplayWatcher::isDuplicate());
        QCOMPARE(qApp->property(KyDisplayWatcher::kDuplicateProperty).toBool(), false);

        EventCounter counter;
        qApp->installEventFilter(&counter);
        qApp->setProperty(KyDisplayWatcher::kDuplicateProperty, true);
        QScreen *screen = QGuiApplication::primaryScreen();
        emit screen->geometryChanged(screen->geometry());
        QTRY_COMPARE(counter.count, 1);
        QCOMPARE(qApp->property(KyDisplayWatcher::kDuplicateProperty).toBool(), false);
        qApp->removeEventFilter(&counter);
    }
};

KY_TEST_MAIN(TestKyDisplayWatcher)
#include "tst_kydisplaywatcher.moc"
