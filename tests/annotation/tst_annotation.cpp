// Annotation as the meeting kit and the meeting window use it: the signals and slots, the tool bar and its handler,
// the picture folder dialog, the controller, and the whiteboard's close request against the simulated SDK.

#include "annotation.h"
#include "annotation_toolbar.h"
#include "annotation_toolbar_save.h"
#include "annotationdelegate.h"
#include "annotationhandler.h"
#include "kytest.h"
#include "metaobjecttable.h"
#include "paint_toolbar_notice.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"
#include "whiteboard.h"

#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>

#include <functional>
#include <memory>

namespace {
constexpr int kWaitMs = 10000;
} // namespace

// There is no init() here, and AnnotationHandler is shared along with its tool bar and save
// dialog. What one test leaves in them reaches the next, so each test should put back what it
// changed.
class TestAnnotation : public QObject
{
    Q_OBJECT

    PyxaSim::IPyxaSimControl *m_control = nullptr;
    // Holds the logs and also serves as the picture folder in the folder tests. QTemporaryDir
    // removes it with its contents when the test object is destroyed.
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
    }

    // Each row gives a class, a normalized signature and whether it is a signal (true) or a slot
    // (false). String-based connections find methods by this text, so a changed parameter type
    // breaks them at run time, not when compiling.
    void metaObjectsCarryTheirSignalsAndSlots_data()
    {
        KyTest::addMetaObjectRows({
            {"Annotation", "sigAnnotationRecvContentAction(AnnotationAction)", true},
            {"Annotation", "recvAction(AnnotationAction)", false},
            {"Annotation", "recvColor(AnnotationColor)", false},
            {"Annotation_ToolBar", "sigAnnotationAction(AnnotationAction)", true},
            {"Annotation_ToolBar", "sigAnnotationColor(AnnotationColor)", true},
            {"annotation_toolbar_save", "saveFileFolderPath(QString&)", true},
            {"annotation_toolbar_save", "on_right_clicked()", false},
            {"annotationdelegate", "sigSponsorAnnotationAction(AnnotationAction)", true},
            {"annotationdelegate", "saveAnnotationDone()", true},
            {"annotationdelegate", "onAnnotationSwitch(bool)", false},
            {"annotationdelegate", "onAnnotationCellAction(AnnotationAction)", false},
            {"whiteboard", "closewhiteboard()", true},
            {"whiteboard", "onCloseWhiteboard()", false},
        });
    }

    void metaObjectsCarryTheirSignalsAndSlots()
    {
        QFETCH(QString, className);
        QFETCH(QString, signature);
        QFETCH(bool, isSignal);
        // Looked up with at(), which throws for an absent name: a class added to the rows above
        // needs an entry here too.
        const std::map<QString, const QMetaObject *> metas{
            {"Annotation", &Annotation::staticMetaObject},
            {"Annotation_ToolBar", &Annotation_ToolBar::staticMetaObject},
            {"annotation_toolbar_save", &annotation_toolbar_save::staticMetaObject},
            {"annotationdelegate", &annotationdelegate::staticMetaObject},
            {"whiteboard", &whiteboard::staticMetaObject},
        };
        QVERIFY(KyTest::hasMethod(metas.at(className), signature, isSignal));
    }

    // The handler's tool bar reports tools to every overlay made with it; save and close come through as actions.
    void toolBarDrivesTheOverlays()
    {
        AnnotationHandler *handler = AnnotationHandler::instance();
        auto *bar = qobject_cast<Annotation_ToolBar *>(handler->toolBar());
        QVERIFY(bar);
        QVERIFY(!bar->isVisible());
        // The overlay receives the bar at construction and follows it from then on; the test makes
        // no connections between them. The last two arguments come back as the cell offset.
        Annotation overlay(bar, false, nullptr, 3, 4);
        QCOMPARE(overlay.cellOffset(), QPoint(3, 4));
        QSignalSpy echoed(&overlay, &Annotation::sigAnnotationRecvContentAction);
        QSignalSpy actions(bar, &Annotation_ToolBar::sigAnnotationAction);

        bar->findChild<QToolButton *>(QStringLiteral("bt_eraser"))->click();
        bar->findChild<QToolButton *>(QStringLiteral("bt_eraser"))->click(); // within the click lock: nothing
        // The lock that swallows the second eraser click does not hold back the other buttons:
        // four clicks in a row give three actions.
        bar->findChild<QToolButton *>(QStringLiteral("bt_save"))->click();
        bar->findChild<QPushButton *>(QStringLiteral("bt_close"))->click();
        QCOMPARE(actions.count(), 3);
        QCOMPARE(actions.at(0).first().value<AnnotationAction>(), Eraser);
        QCOMPARE(actions.at(1).first().value<AnnotationAction>(), Save);
        QCOMPARE(actions.at(2).first().value<AnnotationAction>(), Close);
        QCOMPARE(echoed.count(), 3);
        // Save and Close pass through the overlay as actions but do not replace its tool. After
        // Eraser, Save, Close the tool is still Eraser, and Save shows in isSaving() instead.
        QCOMPARE(overlay.action(), int(Eraser));
        QVERIFY(overlay.isSaving());

        // A cell overlay made later starts with the chosen tool; reset brings pencil and red back.
        Annotation later(bar, false, nullptr, 0, 0);
        QSignalSpy laterEcho(&later, &Annotation::sigAnnotationRecvContentAction);
        // The spy was attached after construction, so the single echo of Eraser comes from setting
        // the source: that is when a late overlay announces the tool it took over.
        later.setContentSource(QStringLiteral("sip:peer@sim"), true);
        QCOMPARE(laterEcho.count(), 1);
        QCOMPARE(laterEcho.first().first().value<AnnotationAction>(), Eraser);
        QCOMPARE(later.sourceId(), QStringLiteral("sip:peer@sim"));
        QSignalSpy colors(bar, &Annotation_ToolBar::sigAnnotationColor);
        // Goes through the shared bar, so `later` changes tool and colour without being called
        // itself. It also keeps Eraser from carrying over into later tests.
        handler->resetToolBar();
        QCOMPARE(later.action(), int(Pencil));
        QCOMPARE(colors.count(), 1);
        QCOMPARE(later.color(), QStringLiteral("#ff6666"));

        handler->showToolBar();
        QVERIFY(bar->isVisible());
        // An overlay can hide the shared bar as well, so visibility does not depend on the handler
        // alone.
        later.setToolBarHidden(true);
        QVERIFY(!bar->isVisible());
        later.setToolBarHidden(false);
        handler->hideToolBar();
        QVERIFY(!bar->isVisible());
    }

    // OK after a click creates one sub-folder named after the prefix and reports it; a second OK reports it again;
    // cancel reports an empty path.
    void folderDialogReportsTheCreatedFolder()
    {
        AnnotationHandler *handler = AnnotationHandler::instance();
        annotation_toolbar_save *dialog = handler->saveDialog();
        QVERIFY(dialog);
        QVERIFY(!handler->isSaveDialogShown());
        handler->setSaveNamePrefix(QStringLiteral("meeting"));
        // Modal for the user but not blocking: the call returns at once, and the test goes on
        // driving the dialog.
        handler->showModal();
        QVERIFY(handler->isSaveDialogShown());

        QStringList reported;
        // The signal passes a non-const reference; the lambda stores a copy, so each report stays
        // as it was when emitted.
        connect(dialog, &annotation_toolbar_save::saveFileFolderPath, this,
                [&reported](QString &path) { reported << path; });
        auto *model = qobject_cast<QFileSystemModel *>(dialog->tree()->model());
        QVERIFY(model);
        const QModelIndex folder = model->index(m_dir.path());
        QVERIFY(folder.isValid());
        // Emitting the tree's signal directly selects the folder without needing the row to be
        // laid out or scrolled into view.
        emit dialog->tree()->clicked(folder);
        dialog->on_right_clicked();
        QVERIFY(!handler->isSaveDialogShown());
        // The dialog is already hidden here. The folder made by the first OK is remembered, so
        // this one reports the same path instead of creating another.
        dialog->on_right_clicked();
        dialog->on_cancel_clicked();
        QCOMPARE(reported.size(), 3);
        // The comparison is literal, double slash included; the file system treats it as a single
        // one. The rest of the name is left open by startsWith.
        QVERIFY(reported.at(0).startsWith(m_dir.path() + QStringLiteral("//meeting_标注图片_")));
        QCOMPARE(reported.at(1), reported.at(0));
        QCOMPARE(reported.at(2), QString());
        const QStringList created = QDir(m_dir.path()).entryList({QStringLiteral("meeting_*")}, QDir::Dirs);
        QCOMPARE(created.size(), 1);
    }

    // The controller relays the overlay's actions and moves its overlay to the top once.
    void delegateRelaysActions()
    {
        annotationdelegate delegate(nullptr, 12, 48, false);
        QSignalSpy sponsor(&delegate, &annotationdelegate::sigSponsorAnnotationAction);
        delegate.start(AnnotationHandler::instance()->toolBar(), false, false, true);
        QVERIFY(!delegate.isSwitchedOn()); // switched on only in per-source mode
        // Called directly, in place of an action arriving from the overlay; it must come out once,
        // unchanged, as the sponsor signal.
        delegate.onAnnotationCellAction(Close);
        QCOMPARE(sponsor.count(), 1);
        QCOMPARE(sponsor.first().first().value<AnnotationAction>(), Close);
        // True means the overlay was moved by this call. The same request a second time returns
        // false because there is nothing left to do.
        QVERIFY(delegate.setStayOnTop(true));
        QCOMPARE(delegate.stayOnTopState(), 0);
        QVERIFY(!delegate.setStayOnTop(true));

        QSignalSpy done(&delegate, &annotationdelegate::saveAnnotationDone);
        delegate.saveTo(QString());
        // wait() needs an emission that happens while it runs, so the signal has to come from the
        // event loop after saveTo returns. It comes even for an empty path.
        QVERIFY(done.wait(kWaitMs));
    }

    void whiteboardTitleAndFolder()
    {
        whiteboard board;
        board.setSharerName(QStringLiteral("Alice"));
        QCOMPARE(board.findChild<QLabel *>(QStringLiteral("label"))->text(), QStringLiteral("Alice 正在分享白板"));
        QVERIFY(board.setSavePicturePath(m_dir.path()));
        // The folder is kept with a trailing slash added.
        QCOMPARE(board.pictureFolder(), m_dir.path() + QStringLiteral("/"));
        const QString missing = m_dir.filePath(QStringLiteral("missing"));
        // A folder that does not exist is refused and the earlier one stays in force; this is why
        // the valid path is set first.
        QVERIFY(!board.setSavePicturePath(missing));
        QCOMPARE(board.pictureFolder(), m_dir.path() + QStringLiteral("/"));
    }

    // The close button asks for confirmation; confirmed, the SDK is asked to stop and closewhiteboard follows. A
    // user without the right to close is told so and asks nothing.
    void whiteboardCloseGoesThroughTheSdk_data()
    {
        QTest::addColumn<bool>("mayClose");
        QTest::newRow("may close") << true;
        QTest::newRow("may not close") << false;
    }

    void whiteboardCloseGoesThroughTheSdk()
    {
        QFETCH(bool, mayClose);
        m_control->clearCallLog();
        whiteboard board;
        board.setOption(mayClose);
        QSignalSpy closed(&board, &whiteboard::closewhiteboard);
        board.onCloseWhiteboard();
        paint_toolbar_notice *notice = board.closeNotice();
        QVERIFY(notice && notice->isVisible());
        QCOMPARE(notice->windowModality(), Qt::ApplicationModal);
        // The second button is offered only when there is something to decide; without the right
        // to close, the notice has just the one button.
        QCOMPARE(notice->findChild<QPushButton *>(QStringLiteral("pushButton_2"))->isHidden(), !mayClose);
        // Showing the notice must not send anything yet; the request waits for the confirming
        // click.
        QVERIFY(SimSdkFixture::count(m_control, QStringLiteral("stopWhiteboard")) == 0);
        // The same button serves both cases: it confirms the closing, or merely dismisses the
        // message when the user may not close.
        notice->on_pushButton_clicked();
        // The log is read only after the sync, so the check for 0 calls is not made too early to
        // notice one.
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("stopWhiteboard")), mayClose ? 1 : 0);
        QCOMPARE(closed.count(), mayClose ? 1 : 0);
        // The window never closes itself.
        board.show();
        // close() returns false when the widget ignores its close event. The board is shown first
        // because isVisible() could not hold otherwise.
        QVERIFY(!board.close());
        QVERIFY(board.isVisible());
    }
};

KY_TEST_MAIN(TestAnnotation)
#include "tst_annotation.moc"
