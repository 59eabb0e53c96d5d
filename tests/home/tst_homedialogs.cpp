// The home window's small dialogs and its menu button, offscreen: the rejoin question (placement, its two buttons,
// Escape), the co-chair notice (dragging only with the left button held), the two guides' signals and the menu
// button's image property.

#include "avdefaultguidedialog.h"
#include "cochairdialog.h"
#include "dialogcontext.h"
#include "firstvideodialog.h"
#include "homeleftmenuitembutton.h"
#include "imagebutton.h"
#include "kyrejoinconfdialog.h"
#include "kytest.h"
#include "kywindowhelpers.h"
#include "modalrunner.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>

namespace {
// Delivers the event straight to the widget with sendEvent, so the handler has finished when this
// returns and the caller can check the position at once. Points are given in global coordinates
// because a drag moves the widget under the pointer.
void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &global, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    // The local point is worked out anew for each event, so it stays consistent with the global
    // one after the dialog has moved. For a move, button is NoButton and the held ones are in
    // buttons; for a release, buttons no longer holds the released one.
    QMouseEvent event(type, widget->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Copies the label's picture into an image so that single pixels can be compared; a label without
// a picture gives a null image.
QImage pixmapImage(const QLabel *label)
{
    return label->pixmap(Qt::ReturnByValue).toImage();
}
} // namespace

// Each slot builds its own widgets, so the order of the tests does not matter. Buttons and labels
// without an accessor are looked up by object name, which makes those names part of what the
// dialogs must keep.
class TestHomeDialogs : public QObject
{
    Q_OBJECT

private slots:
    void rejoinPlacedOnItsParent()
    {
        // Signed division truncated toward zero, in the widget's own coordinates.
        QWidget parent;
        // The odd difference is what tells the roundings apart: (100 - 301) / 2 = -201 / 2 gives
        // -100, while rounding down would give -101.
        parent.resize(100, 100);
        QWidget widget;
        widget.resize(301, 40);
        centerDialogOnParent(&widget, &parent);
        QCOMPARE(widget.x(), -100);

        KyRejoinConfDialog dialog(&parent);
        QCOMPARE(dialog.size(), QSize(430, 156));
        // A dialog larger than its parent gets a negative position, here (-165, -28); it is not
        // clamped to the parent's corner.
        QCOMPARE(dialog.pos(), QPoint((100 - 430) / 2, (100 - 156) / 2));
        // Masking and comparing with the same value requires both bits of 0x12; a plain non-zero
        // check would pass with one of them.
        QCOMPARE(int(dialog.windowFlags() & Qt::WindowFlags(0x12)), 0x12);
        QVERIFY(dialog.isModal());
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("msgLabel"))->text(),
                 QStringLiteral("检测到您上次异常退出，是否要恢复会议"));
    }

    void rejoinWithoutParentCentredOnScreen()
    {
        KyRejoinConfDialog dialog;
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        // Without a parent the reference is the primary screen's available area, which leaves out
        // panels and docks, not the full screen rectangle.
        QCOMPARE(dialog.geometry(), QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(430, 156), available));
    }

    // Each row pairs a button's object name with the value exec() has to return for it.
    void rejoinEndsOnlyByItsButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("join now") << "okBtn" << int(QDialog::Accepted);
        QTest::newRow("cancel") << "cancelBtn" << int(QDialog::Rejected);
    }

    void rejoinEndsOnlyByItsButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, result);
        KyRejoinConfDialog dialog;
        bool openAfterEscape = false;
        // The watcher has to exist before exec(), which blocks until the dialog ends. Its handler
        // runs inside that nested loop: Escape first, then the click that lets exec() return.
        ModalWatcher watcher([&](QWidget *modal) {
            QTest::keyClick(modal, Qt::Key_Escape);
            // Visibility is recorded here because the click below hides the dialog in either case;
            // after exec() there would be nothing left to tell whether Escape had closed it.
            openAfterEscape = modal->isVisible();
            QTest::mouseClick(modal->findChild<QPushButton *>(button), Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), result);
        // Makes sure that the handler worked on this very dialog and not on some other modal
        // window.
        QCOMPARE(watcher.seen.data(), &dialog);
        QVERIFY(openAfterEscape);
    }

    void coChairMovesOnlyWithLeftButtonHeld()
    {
        CoChairDialog dialog;
        dialog.move(100, 100);
        dialog.show();
        // Read back after show() instead of assuming (100, 100), so that later checks are offsets
        // from where the dialog really is.
        const QPoint start = dialog.pos();

        // Passing over it without a pressed button leaves it where it is.
        sendMouse(&dialog, QEvent::MouseMove, QPoint(150, 150), Qt::NoButton, Qt::NoButton);
        // Two moves are needed: the second lies (40, 20) from the first, so a dialog that followed
        // the pointer without a button would show that offset.
        sendMouse(&dialog, QEvent::MouseMove, QPoint(190, 170), Qt::NoButton, Qt::NoButton);
        QCOMPARE(dialog.pos(), start);

        sendMouse(&dialog, QEvent::MouseButtonPress, QPoint(150, 150), Qt::LeftButton, Qt::LeftButton);
        sendMouse(&dialog, QEvent::MouseMove, QPoint(160, 155), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(dialog.pos(), start + QPoint(10, 5));
        // The release is 10 pixels further on in both directions with no move in between, so it
        // has to apply the last step itself: (170 - 150, 165 - 150) = (20, 15).
        sendMouse(&dialog, QEvent::MouseButtonRelease, QPoint(170, 165), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(dialog.pos(), start + QPoint(20, 15));

        // After the release the pointer no longer carries it; a right-button press does not start a drag.
        sendMouse(&dialog, QEvent::MouseMove, QPoint(250, 250), Qt::NoButton, Qt::NoButton);
        sendMouse(&dialog, QEvent::MouseButtonPress, QPoint(250, 250), Qt::RightButton, Qt::RightButton);
        sendMouse(&dialog, QEvent::MouseMove, QPoint(300, 300), Qt::NoButton, Qt::RightButton);
        QCOMPARE(dialog.pos(), start + QPoint(20, 15));
    }

    void coChairButtons()
    {
        CoChairDialog dialog;
        QCOMPARE(dialog.size(), QSize(424, 174));
        QCOMPARE(dialog.okButton()->text(), QStringLiteral("知道了"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("联席主持人"));
        dialog.show();
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        // The same dialog is shown again, which also covers reuse after it was accepted.
        dialog.show();
        QTest::mouseClick(dialog.closeButton(), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    }

    void coChairFromTheUpgradeFactory()
    {
        // Until a factory is set the call returns null, so callers have to check for it.
        QVERIFY(!DialogContext::createCoChairDialog());
        DialogContext::setCoChairDialogFactory([] { return new CoChairDialog; });
        // The notice comes without a parent, so whoever asked for it owns it; the scoped pointer
        // deletes it here.
        QScopedPointer<QDialog> notice(DialogContext::createCoChairDialog());
        QVERIFY(qobject_cast<CoChairDialog *>(notice.data()));
        QVERIFY(!notice->parent());
        QVERIFY(!notice->isVisible());
        // The factory is static state that outlives this test, so it is cleared again.
        DialogContext::setCoChairDialogFactory(nullptr);
    }

    void firstVideoButtons_data()
    {
        QTest::addColumn<QString>("button");
        // The expected argument of sigCall188: true when the guide is merely closed, false when
        // the call is to start.
        QTest::addColumn<bool>("onlyCloseCover");
        QTest::newRow("close") << "bt_close" << true;
        QTest::newRow("start now") << "bt_call188" << false;
    }

    void firstVideoButtons()
    {
        QFETCH(QString, button);
        QFETCH(bool, onlyCloseCover);
        FirstVideoDialog dialog;
        QCOMPARE(dialog.callButton()->text(), QStringLiteral("立即体验"));
        QSignalSpy spy(&dialog, &FirstVideoDialog::sigCall188);
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton *>(button), Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), onlyCloseCover);
        // Both buttons end with the same result, 1, so only the signal's argument tells them
        // apart.
        QCOMPARE(dialog.result(), 1);
        QVERIFY(!dialog.isVisible());
    }

    void deviceDefaultGuideButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("goSetting");
        // Close and cancel only emit the signal with false and leave the guide visible; only the
        // settings button also hides it.
        QTest::addColumn<bool>("staysOpen");
        QTest::newRow("close") << "bt_close" << false << true;
        QTest::newRow("cancel") << "bt_cancel" << false << true;
        QTest::newRow("go to settings") << "bt_gosetting" << true << false;
    }

    void deviceDefaultGuideButtons()
    {
        QFETCH(QString, button);
        QFETCH(bool, goSetting);
        QFETCH(bool, staysOpen);
        QWidget home;
        home.resize(800, 600);
        // A child that is not a window counts as visible only while its ancestors are shown, so
        // the home window comes first.
        home.show();
        auto *guide = new AVDefaultGuideDialog(&home);
        QSignalSpy spy(guide, &AVDefaultGuideDialog::sigGoSetting);
        guide->show();
        QTest::mouseClick(guide->findChild<QPushButton *>(button), Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), goSetting);
        QCOMPARE(guide->isVisible(), staysOpen);
    }

    void menuButtonIconProperty()
    {
        QTemporaryDir dir;
        const QString red = dir.filePath(QStringLiteral("red.png"));
        const QString blue = dir.filePath(QStringLiteral("blue.png"));
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(red));
        image.fill(Qt::blue);
        QVERIFY(image.save(blue));

        HomeLeftMenuItemButton plain;
        // The colour is written with its alpha first: CC is 204 of 255, followed by the red, green
        // and blue parts.
        QCOMPARE(plain.textLabel()->palette().color(plain.textLabel()->foregroundRole()),
                 QColor(QStringLiteral("#CC393946")));
        QCOMPARE(plain.textLabel()->objectName(), QStringLiteral("textLabel"));

        QWidget window;
        // The style sheet writes the icon property through Qt's property system when the button is
        // polished, so the object name has to match the selector before the window is shown.
        window.setStyleSheet(QStringLiteral("#ckbt_conf_join { qproperty-icon: \"%1\"; }").arg(red));
        auto *button = new HomeLeftMenuItemButton(&window);
        button->setObjectName(QStringLiteral("ckbt_conf_join"));
        button->setCheckable(true);
        button->resize(260, 54);
        button->setLabelText(QStringLiteral("加入会议"));
        window.show();
        QCOMPARE(button->icon(), red);
        QCOMPARE(pixmapImage(button->imageLabel()).pixel(0, 0), QColor(Qt::red).rgb());
        QCOMPARE(button->textLabel()->text(), QStringLiteral("加入会议"));
        QCOMPARE(button->imageLabel()->parentWidget(), button);

        // An empty path keeps the picture; a path that does not load shows an empty one.
        button->setProperty("icon", QString());
        // setProperty takes the same route as the style sheet, and an empty value must not wipe a
        // picture already set.
        QCOMPARE(pixmapImage(button->imageLabel()).pixel(0, 0), QColor(Qt::red).rgb());
        button->setIcon(blue);
        QCOMPARE(pixmapImage(button->imageLabel()).pixel(0, 0), QColor(Qt::blue).rgb());
        // The image follows the file at every resize.
        image.fill(Qt::green);
        QVERIFY(image.save(blue));
        {
            // A later modification time, so the pixmap cache does not hand back the old picture.
            QFile file(blue);
            // setFileTime needs an open file, and ReadWrite opens it without truncating, so the
            // green picture stays intact. The block closes the file before the button reads it
            // again.
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(10), QFileDevice::FileModificationTime));
        }
        // One pixel less is enough: resizing to the current size would send no resize event, and
        // the file would not be read again.
        button->resize(259, 54);
        QCOMPARE(pixmapImage(button->imageLabel()).pixel(0, 0), QColor(Qt::green).rgb());
        // Unlike the empty path above, a non-empty path that cannot be loaded replaces the
        // picture, leaving a null one.
        button->setIcon(dir.filePath(QStringLiteral("missing.png")));
        QVERIFY(pixmapImage(button->imageLabel()).isNull());
    }
};

KY_TEST_MAIN(TestHomeDialogs)
#include "tst_homedialogs.moc"
