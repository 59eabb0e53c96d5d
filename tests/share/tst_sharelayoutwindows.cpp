// The two sharing layout windows as start-up registers them, in a real meeting facade on the simulated SDK: where
// they sit in the window list of a normal and of a share-join meeting, that they ask for no layout, and that closing
// the facade deletes them.

#include "kyabslayoutwindow.h"
#include "kydualwindowgroup.h"
#include "kymeetingcodes.h"
#include "kymeetingcontroller.h"
#include "kymeetingwindow.h"
#include "kymeetingwindowimpl.h"
#include "kytest.h"
#include "kywindowcontroller.h"
#include "meetingwindowstub.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "sharescreen_suspendedwindow.h"
#include "simsdkfixture.h"

#include <QPointer>
#include <QTemporaryDir>

using namespace KyMeetingCodes;

namespace {
constexpr int kWaitMs = 10000;
} // namespace

class TestShareLayoutWindows : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    PyxaSim::IPyxaSimControl *m_control = nullptr;

    static QStringList typesOf(KyMeetingWindow *facade)
    {
        QStringList out;
        for (ILayoutWindow *w : static_cast<KyMeetingWindowImpl *>(facade)->controller()->windowController().windows())
            out << QString::number(w->windowType());
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        ShareScreen_SuspendedWindow::registerWindowFactory();
        KyDualWindowGroup::registerWindowFactory();
        KyWindowController::registerWindowFactory(
            WindowType::Meeting, [](ILayoutProvider *provider) { return new MeetingWindowStub(provider); });
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
    }

    void windowListByMeetingKind_data()
    {
        QTest::addColumn<bool>("shareJoin");
        QTest::addColumn<QStringList>("types");
        QTest::newRow("normal") << false << QStringList{"1", "3", "0"};
        QTest::newRow("share-join") << true << QStringList{"0"};
    }
    void windowListByMeetingKind()
    {
        QFETCH(bool, shareJoin);
        QFETCH(QStringList, types);
        QPointer<KyMeetingWindow> facade = KyMeetingWindow::create(shareJoin, nullptr);
        QVERIFY(facade);
        QCOMPARE(typesOf(facade), types);

        QVector<QPointer<QObject>> sharing;
        for (ILayoutWindow *w :
             static_cast<KyMeetingWindowImpl *>(facade.data())->controller()->windowController().windows()) {
            if (w->windowType() != WindowType::Meeting)
                sharing << dynamic_cast<QObject *>(w);
        }
        for (const QPointer<QObject> &w : sharing)
            QVERIFY(w);

        // Nobody asks for a layout: the sharing layout windows add no request, so the SDK is not asked.
        m_control->clearCallLog();
        static_cast<KyMeetingWindowImpl *>(facade.data())->controller()->requestLayout();
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("changeLayout")), 0);

        facade->closeWindow(KyMK::KyMeetingWindowCloseForm_FromHome);
        QTRY_VERIFY_WITH_TIMEOUT(!facade, kWaitMs);
        for (const QPointer<QObject> &w : sharing)
            QTRY_VERIFY_WITH_TIMEOUT(!w, kWaitMs);
    }
};

KY_TEST_MAIN(TestShareLayoutWindows)
#include "tst_sharelayoutwindows.moc"
