// The annotation controller of the local share against the simulated SDK's call log: starting and switching, the
// overlay's place and capture, the tools' input region, both picture-save flows and the stay-on-top states.

#include "annotation.h"
#include "annotationdelegate.h"
#include "annotationhandler.h"
#include "kysavefilequestion.h"
#include "kytest.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
constexpr int kWaitMs = 10000;

// The controller's frame: only its geometry matters to the controller.
QWidget *makeFrame(const QRect &geometry)
{
    auto *frame = new QWidget;
    frame->setGeometry(geometry);
    return frame;
}
} // namespace

class TestAnnotationDelegate : public QObject
{
    Q_OBJECT

    PyxaSim::IPyxaSimControl *m_control = nullptr;
    QTemporaryDir m_dir;

    int calls(const char *operation)
    {
        m_control->sync(kWaitMs);
        return SimSdkFixture::count(m_control, QString::fromLatin1(operation));
    }
    QWidget *toolBar() const { return AnnotationHandler::instance()->toolBar(); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
    }

    void init()
    {
        m_control->sync(kWaitMs);
        m_control->clearCallLog();
        AnnotationHandler::instance()->resetToolBar();
        AnnotationHandler::instance()->showToolBar();
    }

    void cleanup() { KySaveFileQuestion::setFunction(nullptr); }

    // Drawing starts on only in per-source mode; a second start changes the flags, not the overlay or the switch.
    void startSwitchesOnOnlyPerSource_data()
    {
        QTest::addColumn<bool>("perSource");
        QTest::addColumn<bool>("switchedOn");
        QTest::addColumn<bool>("expectOn");
        QTest::newRow("own, asked on") << false << true << false;
        QTest::newRow("per source, asked on") << true << true << true;
        QTest::newRow("per source, off") << true << false << false;
    }
    void startSwitchesOnOnlyPerSource()
    {
        QFETCH(bool, perSource);
        QFETCH(bool, switchedOn);
        QFETCH(bool, expectOn);
        QScopedPointer<QWidget> frame(makeFrame(QRect(100, 100, 820, 460)));
        annotationdelegate delegate(frame.data(), 12, 48, false);
        delegate.start(toolBar(), false, perSource, switchedOn);
        Annotation *overlay = delegate.overlay();
        QVERIFY(overlay && overlay->isVisible());
        QCOMPARE(delegate.isSwitchedOn(), expectOn);
        QCOMPARE(overlay->isDrawingEnabled(), expectOn);
        QCOMPARE(overlay->geometry(), QRect(106, 124, 808, 430)); // inside the frame's border
        QCOMPARE(delegate.isInputPassThrough(), !expectOn);
        QCOMPARE(calls("notifyAnnotationState"), expectOn ? 1 : 0);
        // The overlay is captured with the shared content.
        const double window = double(overlay->winId());
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("setNotIgnoreCaptureWnd"))
                     .value(QStringLiteral("window"))
                     .toDouble(),
                 window);
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("setNotExcludeWnd"))
                     .value(QStringLiteral("window"))
                     .toDouble(),
                 window);

        delegate.start(toolBar(), true, !perSource, true);
        QCOMPARE(delegate.overlay(), overlay);
        QCOMPARE(delegate.isPerSourceMode(), !perSource);
        QVERIFY(delegate.isWholeScreen());
        QCOMPARE(delegate.isSwitchedOn(), !perSource);
        QCOMPARE(overlay->isDrawingEnabled(), expectOn); // flags only
        QCOMPARE(calls("notifyAnnotationState"), expectOn ? 1 : 0);

        delegate.setAnnotationGeometry(10, 20, 300, 200);
        QCOMPARE(overlay->geometry(), QRect(10, 20, 300, 200));
    }

    // On: the SDK hears it and the tool bar's drawing tool takes the mouse. Off: the mouse goes through again even
    // with a drawing tool chosen; the arrow cursor comes back.
    void switchingFollowsTheToolBar()
    {
        annotationdelegate delegate(nullptr, 12, 48, false);
        delegate.setAnnotationGeometry(0, 0, 400, 300);
        delegate.start(toolBar(), false, true, false);
        QVERIFY(delegate.isInputPassThrough());
        delegate.onAnnotationSwitch(true);
        QCOMPARE(calls("notifyAnnotationState"), 1);
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("notifyAnnotationState"))
                     .value(QStringLiteral("active"))
                     .toBool(),
                 true);
        QVERIFY(delegate.overlay()->isDrawingEnabled());
        QCOMPARE(delegate.overlay()->action(), int(Pencil));
        QVERIFY(!delegate.isInputPassThrough());

        delegate.onAnnotationCellAction(Mouse);
        QVERIFY(delegate.isInputPassThrough());
        delegate.onAnnotationCellAction(Eraser);
        QVERIFY(!delegate.isInputPassThrough());

        delegate.onAnnotationSwitch(false);
        QVERIFY(delegate.isInputPassThrough());
        QVERIFY(!delegate.overlay()->isDrawingEnabled());
        QCOMPARE(delegate.overlay()->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("notifyAnnotationState"))
                     .value(QStringLiteral("active"))
                     .toBool(),
                 false);
    }

    // Per source, Save only hides the tool bar: the meeting window's folder flow ends in saveTo, which brings it back
    // without pausing capture.
    void perSourceSaveWaitsForSaveTo()
    {
        annotationdelegate delegate(nullptr, 12, 48, false);
        delegate.setAnnotationGeometry(0, 0, 400, 300);
        delegate.start(toolBar(), false, true, true);
        QSignalSpy done(&delegate, &annotationdelegate::saveAnnotationDone);
        QSignalSpy sponsor(&delegate, &annotationdelegate::sigSponsorAnnotationAction);
        delegate.onAnnotationCellAction(Save);
        QCOMPARE(sponsor.count(), 1);
        QVERIFY(toolBar()->isHidden());
        QTest::qWait(800); // longer than the tool bar's comeback delay
        QVERIFY(toolBar()->isHidden());
        QVERIFY(done.isEmpty());
        QVERIFY(!delegate.saveFileDialog());

        delegate.saveTo(QStringLiteral("x")); // too short: nothing saved, the bar still comes back
        QVERIFY(done.wait(kWaitMs));
        QVERIFY(!toolBar()->isHidden());
        QCOMPARE(calls("pauseContentCapture"), 0);
    }

    // The own Save asks for a path without blocking, pauses capture meanwhile (unless the share is paused already)
    // and resumes it with the tool bar 500 ms after the answer; a cancelled question saves nothing.
    void ownSavePausesAndResumes_data()
    {
        QTest::addColumn<bool>("paused");
        QTest::addColumn<bool>("cancel");
        QTest::newRow("sharing") << false << false;
        QTest::newRow("sharing, cancelled") << false << true;
        QTest::newRow("share paused") << true << false;
    }
    void ownSavePausesAndResumes()
    {
        QFETCH(bool, paused);
        QFETCH(bool, cancel);
        const QString file = m_dir.filePath(QStringLiteral("own_%1_%2.png").arg(paused).arg(cancel));
        KySaveFileQuestion::Answer pending;
        QString folder;
        QString filter;
        KySaveFileQuestion::setFunction([&](QWidget *, const QString &, const QString &dir, const QString &asked,
                                            QObject *, const KySaveFileQuestion::Answer &answer) -> QWidget * {
            filter = asked;
            folder = dir;
            pending = answer;
            return nullptr;
        });
        annotationdelegate delegate(nullptr, 12, 48, false);
        delegate.setAnnotationGeometry(0, 0, 400, 300);
        delegate.setFocusState(paused);
        delegate.start(toolBar(), false, false, false);
        QSignalSpy done(&delegate, &annotationdelegate::saveAnnotationDone);
        delegate.onAnnotationCellAction(Save);
        QVERIFY(pending);
        QCOMPARE(filter, QStringLiteral("*.png"));
        QCOMPARE(folder, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
        QVERIFY(toolBar()->isHidden());
        QCOMPARE(calls("pauseContentCapture"), paused ? 0 : 1);
        QCOMPARE(calls("resumeContentCapture"), 0);

        pending(cancel ? QString() : file);
        QVERIFY(toolBar()->isHidden()); // back only 500 ms later
        QVERIFY(done.wait(kWaitMs));
        QVERIFY(!toolBar()->isHidden());
        QCOMPARE(calls("resumeContentCapture"), paused ? 0 : 1);
        // Offscreen there is no desktop to grab: the X11 test checks the picture itself.
        if (cancel)
            QVERIFY(!QFileInfo::exists(file));
    }

    // The real file dialog is window-modal and non-blocking: closing it answers "cancelled"; destroying the
    // controller with it open removes it and runs nothing on the dead controller.
    void ownSaveDialogClosesWithTheController()
    {
        auto *delegate = new annotationdelegate(nullptr, 12, 48, false);
        delegate->setAnnotationGeometry(0, 0, 400, 300);
        delegate->start(toolBar(), false, false, false);
        QSignalSpy done(delegate, &annotationdelegate::saveAnnotationDone);
        delegate->onAnnotationCellAction(Save);
        QPointer<QWidget> dialog = delegate->saveFileDialog();
        QVERIFY(qobject_cast<QFileDialog *>(dialog.data()));
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        delegate->closeSaveFileDialog();
        QVERIFY(done.wait(kWaitMs));
        QCOMPARE(calls("resumeContentCapture"), 1);

        delegate->onAnnotationCellAction(Save);
        dialog = delegate->saveFileDialog();
        QVERIFY(dialog);
        delete delegate;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(dialog.isNull());
    }

    // The state is recorded even without an overlay, so the same request later changes nothing.
    void stayOnTopRecordsItsState()
    {
        annotationdelegate delegate(nullptr, 12, 48, true);
        QVERIFY(!delegate.setStayOnTop(false));
        QCOMPARE(delegate.stayOnTopState(), 1);
        delegate.setAnnotationGeometry(0, 0, 400, 300);
        delegate.start(toolBar(), false, false, false);
        QVERIFY(!delegate.setStayOnTop(false));
        QVERIFY(delegate.setStayOnTop(true));
        QVERIFY(!delegate.setStayOnTop(true));
        QCOMPARE(delegate.stayOnTopState(), 0);
        QVERIFY(delegate.overlay()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(delegate.overlay()->isVisible());
        QVERIFY(delegate.setStayOnTop(false));
        QVERIFY(!delegate.overlay()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(delegate.overlay()->isVisible());
    }
};

KY_TEST_MAIN(TestAnnotationDelegate)
#include "tst_annotationdelegate.moc"
