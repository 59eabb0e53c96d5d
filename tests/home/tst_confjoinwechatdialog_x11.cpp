// The messenger QR-code dialog on a real X screen: with its extra window flags it is still a top-level window of its
// own, centred over the home window it belongs to, which a dimming cover hides while the dialog is shown.

#include "confjoinwechatdialog.h"
#include "kytest.h"

#include <QWindow>

namespace {
// The dimming cover the dialog lays over its parent: a direct child widget filling the parent.
QWidget *coverOf(QWidget *parent)
{
    for (QWidget *child : parent->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && child->styleSheet().contains(QLatin1String("rgba(0, 0, 0, 0.3)")))
            return child;
    }
    return nullptr;
}
} // namespace

class TestConfJoinWechatDialogX11 : public QObject
{
    Q_OBJECT

private slots:
    void topLevelCentredOverACoveredParent_data()
    {
        QTest::addColumn<QRect>("parentGeometry");
        QTest::newRow("left") << QRect(40, 60, 1006, 572);
        QTest::newRow("right") << QRect(700, 300, 900, 640);
    }
    void topLevelCentredOverACoveredParent()
    {
        QFETCH(QRect, parentGeometry);
        QWidget home;
        home.setWindowFlags(Qt::FramelessWindowHint);
        home.setGeometry(parentGeometry);
        home.show();
        QVERIFY(QTest::qWaitForWindowExposed(&home));

        auto *dialog = new ConfJoinWechatDialog(&home);
        dialog->setUrl(QStringLiteral("https://j.test/r/9001"));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));

        // A window of its own on the X server, not a child drawn inside the home window.
        QVERIFY(dialog->isWindow());
        QVERIFY(dialog->windowHandle());
        QVERIFY(!dialog->windowHandle()->parent());
        QVERIFY(dialog->windowHandle()->isExposed());

        const QPoint offset = dialog->frameGeometry().center() - home.frameGeometry().center();
        QVERIFY2(offset.manhattanLength() <= 4,
                 qPrintable(QStringLiteral("dialog %1,%2 off the home window's centre")
                                .arg(offset.x())
                                .arg(offset.y())));

        QWidget *cover = coverOf(&home);
        QVERIFY(cover);
        QVERIFY(cover->isVisible());
        QCOMPARE(cover->geometry(), home.contentsRect());

        dialog->close();
        QTRY_VERIFY(!coverOf(&home));
        delete dialog;
    }
};

QTEST_MAIN(TestConfJoinWechatDialogX11)
#include "tst_confjoinwechatdialog_x11.moc"
