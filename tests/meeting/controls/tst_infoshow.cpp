// The meeting-information pop-up (offscreen): its sizes for each record and cloud configuration, the hide when the
// pointer leaves sideways through the band above the panel, and copying the number on the real clipboard with the
// simulated SDK's log checked for what the clipboard held before.

#include "infoshow.h"
#include "kycloudconfigpresenter.h"
#include "kytest.h"
#include "pyxasdkadaptor.h"
#include "simsdkfixture.h"

#include <QClipboard>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {
// Limit for polling the SDK log; the wait ends as soon as the condition holds, so a passing run
// rarely takes this long.
constexpr int kWaitMs = 10000;

// Calls the presenter's result handler directly, with code 0 and the settings as JSON text under
// "ui". Both values are strings, the enable flag included. The presenter is a shared instance, so
// a test that depends on the share mode sends its own first.
void serviceSendsShareMode(const QString &enable, const QString &mode)
{
    const QJsonObject ui{{QStringLiteral("enableMeetingShare"), enable}, {QStringLiteral("meetingShareMode"), mode}};
    PyxaSdkAdaptor::KyCloudConfigResult result;
    result.code = 0;
    result.message = QJsonDocument(QJsonObject{{QStringLiteral("ui"), ui}}).toJson().toStdString();
    KyCloudConfigPresenter::instance()->onCloudConfigResult(result);
}

// Only the password and the link vary, because the rows shown depend on them; an empty string
// stands for a record without that part.
KyMeetingTitleInfo record(const QString &password, const QString &link)
{
    KyMeetingTitleInfo info;
    info.title = QStringLiteral("Weekly sync");
    info.meetingNumber = QStringLiteral("9200001");
    info.password = password;
    info.joinLink = link;
    return info;
}

// isHidden() reads the row's own state, so a row that is not hidden still counts as shown while a
// parent is off the screen. The name must be the object name of an existing child.
bool rowShown(const InfoShow &popup, const char *name)
{
    return !popup.findChild<QWidget *>(QLatin1String(name))->isHidden();
}

// The event goes straight to the pop-up without moving the real pointer, so a position outside the
// panel can be given too. sendEvent() returns after the handler has run, which lets the caller
// check visibility at once.
void moveTo(InfoShow &popup, QPoint pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, popup.mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&popup, &move);
}
} // namespace

// All tests share one simulated SDK session, started in initTestCase(), but each builds its own
// window and pop-up. A pop-up made with new belongs to its window and is deleted with it; one on
// the stack is declared after the window, so it is destroyed first.
class TestInfoShow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set once in initTestCase() and not deleted here; the copy test reads the SDK log through it.
    PyxaSim::IPyxaSimControl *m_control = nullptr;

private slots:
    // Runs before the other tests, and a failed check here keeps them from running. The directory
    // is checked first because the log path is built from it.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
    }

    // The width stays at 360 and the height follows the rows: losing the password takes 15 (150 to
    // 135), losing the link takes 18 (150 to 132), losing both takes 33 (117).
    void sizes_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("shareMode");
        QTest::addColumn<bool>("linkEnabled");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("passwordRow");
        QTest::addColumn<bool>("linkRow");

        const QString link = QStringLiteral("https://m.invalid/j/1");
        // The share mode is a comma-separated list. The link row needs the COPY entry; with the QR
        // code entry alone it is hidden although the record has a link.
        const QString copy = QStringLiteral("enableShareMeetingByCOPY,enableShareMeetingByQRCode");
        QTest::newRow("password and link")
            << "246810" << link << copy << true << false << QSize(360, 150) << true << true;
        QTest::newRow("no password") << "" << link << copy << true << false << QSize(360, 135) << false << true;
        QTest::newRow("no password, no link") << ""
                                              << "" << copy << true << false << QSize(360, 117) << false << false;
        // Password and link are both given, yet their rows stay hidden. The height is 110, not the
        // 117 of a full-mode panel with the same rows missing.
        QTest::newRow("compact, all rows but the number hidden")
            << "246810" << link << copy << true << true << QSize(360, 110) << false << false;
        QTest::newRow("share mode without copying")
            << "246810" << link << "enableShareMeetingByQRCode" << true << false << QSize(360, 132) << true << false;
        QTest::newRow("link not enabled")
            << "246810" << link << copy << false << false << QSize(360, 132) << true << false;
    }

    void sizes()
    {
        QFETCH(QString, password);
        QFETCH(QString, link);
        QFETCH(QString, shareMode);
        QFETCH(bool, linkEnabled);
        QFETCH(bool, compact);
        QFETCH(QSize, size);
        QFETCH(bool, passwordRow);
        QFETCH(bool, linkRow);

        // The share mode is sent before the pop-up exists and the link flag is set before
        // setMeetingInfo(), so the record is applied with both settled.
        serviceSendsShareMode(QStringLiteral("true"), shareMode);
        QWidget window;
        auto *popup = new InfoShow(&window);
        popup->setLinkEnabled(linkEnabled);
        popup->setMeetingInfo(record(password, link), compact);
        window.show();
        QCOMPARE(popup->size(), size);
        QCOMPARE(rowShown(*popup, "pwdWidget"), passwordRow);
        QCOMPARE(rowShown(*popup, "linkWidget"), linkRow);
        QVERIFY(rowShown(*popup, "numWidget"));
        QCOMPARE(popup->findChild<QLabel *>(QStringLiteral("label_MeetingNumInfo"))->text(), QStringLiteral("9200001"));
        if (linkRow) {
            // The link is shown whole or elided at the right to the label's width once the panel is laid out.
            const QLabel *shown = popup->findChild<QLabel *>(QStringLiteral("label_MeetingLinkInfo"));
            // The label gets its final width only with the layout, so the expected text is worked
            // out again from the current width at each try.
            QTRY_COMPARE(shown->text(), shown->fontMetrics().elidedText(link, Qt::ElideRight, shown->width()));
            // chopped(1) drops the ellipsis character; what remains must be the beginning of the
            // link.
            QVERIFY(shown->text() == link || link.startsWith(shown->text().chopped(1)));
        }
    }

    // The expected height is taken relative to the one just after construction, so it does not
    // depend on the configuration. The spaces around the name must be trimmed.
    void peerNameShrinksBySeventy()
    {
        QWidget window;
        InfoShow popup(&window);
        const int before = popup.height();
        popup.showPeerName(QStringLiteral("  Alice  "));
        QCOMPARE(popup.height(), before - InfoShow::kPeerShrink);
        QCOMPARE(popup.findChild<QLabel *>(QStringLiteral("label_MeetingDisplay"))->text(), QStringLiteral("Alice"));
        for (const char *row : {"numWidget", "pwdWidget", "linkWidget"})
            QVERIFY(!rowShown(popup, row));
    }

    // The first and last rows share the same dx and differ only in y, which shows that leaving
    // sideways hides the pop-up in the band but not on the panel.
    void pointerInTheTopBand_data()
    {
        QTest::addColumn<int>("dx"); // from the arrow's left corner
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("hides");
        QTest::newRow("left of the arrow") << -5 << 25 << true;
        QTest::newRow("right of the arrow") << InfoShow::kArrowWidth + 5 << 25 << true;
        QTest::newRow("over the arrow") << InfoShow::kArrowWidth / 2 << 25 << false;
        QTest::newRow("beside the arrow, on the panel") << -5 << InfoShow::kBodyTop + 5 << false;
    }

    void pointerInTheTopBand()
    {
        QFETCH(int, dx);
        QFETCH(int, y);
        QFETCH(bool, hides);
        QWidget window;
        window.resize(800, 600);
        auto *popup = new InfoShow(&window);
        popup->setArrowOffset(-40);
        popup->setMeetingInfo(record(QStringLiteral("246810"), QString()), false);
        window.show();
        // Without this check the rows that expect a hide would also pass for a pop-up that had
        // never been shown.
        QVERIFY(popup->isVisible());
        // The offset counts from the centred position: at a width of 360, -40 puts the arrow's
        // left edge at 140 minus half the arrow's width.
        QCOMPARE(popup->arrowX(), -40 + (popup->width() - InfoShow::kArrowWidth) / 2);
        moveTo(*popup, QPoint(popup->arrowX() + dx, y));
        QCOMPARE(popup->isVisible(), !hides);
    }

    // Copying the number hides the pop-up, puts the number on the clipboard, signals it and logs what was copied,
    // never what the clipboard held before.
    void copyNumberLogsNoEarlierClipboard()
    {
        serviceSendsShareMode(QStringLiteral("true"), QStringLiteral("enableShareMeetingByCOPY"));
        QWidget window;
        auto *popup = new InfoShow(&window);
        popup->setMeetingInfo(record(QStringLiteral("246810"), QStringLiteral("https://meet.example.invalid/j/1")),
                              false);
        window.show();
        const QString marker = QStringLiteral("marker-clipboard-secret-7731");
        // Set just before the press, so the marker is what the clipboard holds when the copy
        // starts.
        QApplication::clipboard()->setText(marker);
        QSignalSpy copied(popup, &InfoShow::sigCopyFinished);
        QTest::mousePress(popup->findChild<QPushButton *>(QStringLiteral("pushButton_CopyNum")), Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("9200001"));
        QCOMPARE(copied.count(), 1);
        QCOMPARE(copied.at(0), (QVariantList{QStringLiteral("9200001"), QStringLiteral("number")}));
        QVERIFY(!popup->isVisible());
        // Log lines may arrive after the press has returned, hence the polling. Both filters must
        // match the same line, and exactly once.
        QTRY_VERIFY_WITH_TIMEOUT(SimSdkFixture::logLines(m_control)
                                         .filter(QStringLiteral("InfoShow::on_pushButton_CopyNum_pressed"))
                                         .filter(QStringLiteral("9200001"))
                                         .size() == 1,
                                 kWaitMs);
        // Has to follow the wait above: before the copy's own line has arrived, a missing marker
        // would prove nothing.
        QVERIFY(SimSdkFixture::logLines(m_control).filter(marker).isEmpty());

        // The first copy hid the pop-up, so it is shown again. A fresh spy makes index 0 the
        // link's signal and not the number's.
        QSignalSpy linked(popup, &InfoShow::sigCopyFinished);
        popup->show();
        QTest::mousePress(popup->findChild<QPushButton *>(QStringLiteral("pushButton_Copylink")), Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("https://meet.example.invalid/j/1"));
        QCOMPARE(linked.at(0).at(1).toString(), QStringLiteral("link"));
    }

    // The copy icons and buttons show a pointing hand while hovered.
    void pointingCursorOverTheCopyTargets()
    {
        QWidget window;
        InfoShow popup(&window);
        QWidget *icon = popup.findChild<QWidget *>(QStringLiteral("copy_link_icon"));
        // The events are sent to the icon, but the cursor checked is the pop-up's own. A bare
        // QEvent carries no position, only its type.
        QEvent enter(QEvent::HoverEnter);
        QApplication::sendEvent(icon, &enter);
        QCOMPARE(popup.cursor().shape(), Qt::PointingHandCursor);
        QEvent leave(QEvent::HoverLeave);
        QApplication::sendEvent(icon, &leave);
        QCOMPARE(popup.cursor().shape(), Qt::ArrowCursor);
    }
};

KY_TEST_MAIN(TestInfoShow)
#include "tst_infoshow.moc"
