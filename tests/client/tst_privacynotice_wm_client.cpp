// The built client's first start on an X server of its own under a window manager that follows size hints to the
// letter (fluxbox; KY_TEST_WM picks another one): the privacy notice and the login window behind it map with sane
// WM_NORMAL_HINTS (no negative base size, nothing beyond the screen); a real click on "同意" (xdotool) lets the login
// window come up within the screen, and the client's memory stays put while it waits there. Screenshots of both steps
// are kept beside the test executable, named privacy_<wm>_<step>.png.

#include "kyclienttest.h"
#include "kyframelessnative.h"
#include "kytest.h"
#include "kyx11otherclient.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {
constexpr int kWaitMs = 30000;
// The privacy notice and the login window in logical pixels (the client scales them by its device pixel ratio).
const QSize kNotice(524, 328);
const QSize kLogin(320, 428);
// Centre of "同意" in the notice: the card's margins and the two centred buttons of the form.
const QPoint kAgree(310, 290);
// What the client may take while it idles at the login window; a client busy with a window of 65535 x 65535 pixels
// takes about 30 MB a second.
constexpr qint64 kIdleGrowthKb = 40 * 1024;
constexpr int kIdleMs = 3000;
// WM_SIZE_HINTS flags (ICCCM 4.1.2.3).
constexpr quint32 kMaxSizeFlag = 32;
constexpr quint32 kBaseSizeFlag = 256;

qint64 residentKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// WM_NORMAL_HINTS as an array of 18 numbers; empty when the window has none.
QVector<qint32> normalHints(quint32 window)
{
    xcb_connection_t *c = QX11Info::connection();
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18), nullptr);
    QVector<qint32> values;
    if (reply && xcb_get_property_value_length(reply) >= 18 * 4) {
        const auto *v = static_cast<const qint32 *>(xcb_get_property_value(reply));
        values = QVector<qint32>(v, v + 18);
    }
    std::free(reply);
    return values;
}

QString saneHints(quint32 window, const QSize &screen)
{
    const QVector<qint32> v = normalHints(window);
    if (v.isEmpty())
        return QStringLiteral("no WM_NORMAL_HINTS");
    const auto flags = quint32(v[0]);
    if ((flags & kBaseSizeFlag) && (v[15] < 0 || v[16] < 0))
        return QStringLiteral("base size %1 x %2").arg(v[15]).arg(v[16]);
    // The maximum covers the screen: at most the one pixel over that a fractional scale's rounding may add.
    if (!(flags & kMaxSizeFlag) || v[7] > screen.width() + 1 || v[8] > screen.height() + 1)
        return QStringLiteral("maximum size %1 x %2 (flags %3)").arg(v[7]).arg(v[8]).arg(flags);
    if (v[5] > v[7] || v[6] > v[8])
        return QStringLiteral("minimum size %1 x %2 over the maximum").arg(v[5]).arg(v[6]);
    return QString();
}

// Where the window's top-left corner lies on the root window, asked of the X server itself: xdotool's answer is off
// by the frame under a window manager that announces no frame extents (twm).
QPoint rootPosition(quint32 window)
{
    xcb_connection_t *c = QX11Info::connection();
    xcb_translate_coordinates_reply_t *reply = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, window, QX11Info::appRootWindow(), 0, 0), nullptr);
    const QPoint position = reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint(-1, -1);
    std::free(reply);
    return position;
}

// The visible client window of about the given logical size at some scale between 1 and 2, placed where the X
// server has it.
KyClientTest::ClientWindow windowLike(qint64 pid, const QSize &logical)
{
    for (const KyClientTest::ClientWindow &window : KyClientTest::windowsOf(pid)) {
        const double ratio = double(window.rect.width()) / logical.width();
        if (ratio >= 1.0 && ratio < 2.0 && qAbs(window.rect.height() - logical.height() * ratio) <= 2)
            return {window.id, QRect(rootPosition(window.id), window.rect.size())};
    }
    return {};
}
} // namespace

class TestPrivacyNoticeWmClient : public QObject
{
    Q_OBJECT

    QProcess m_windowManager;
    QString m_wm;

private slots:
    void initTestCase()
    {
        QVERIFY2(KyFramelessNative::isX11(), "needs an X server (xvfb-run -a)");
        QVERIFY(!KyX11OtherClient::windowManagerRuns());
        m_wm = qEnvironmentVariable("KY_TEST_WM", QStringLiteral("fluxbox"));
        if (QStandardPaths::findExecutable(m_wm).isEmpty())
            QSKIP("the window manager is not installed (scripts/setup.sh installs it)");
        QVERIFY2(KyClientTest::startWindowManager(m_windowManager, m_wm, kWaitMs), qPrintable(m_wm));
    }

    void cleanupTestCase()
    {
        m_windowManager.terminate();
        m_windowManager.waitForFinished(kWaitMs);
    }

    void agreeingLeadsToTheLoginWindowWithinTheScreen()
    {
        const QSize screen = QGuiApplication::primaryScreen()->size();
        const QRect desktop(QPoint(0, 0), screen);
        const QString callLog = KyTest::sandboxDir() + QStringLiteral("/privacy-calls.log");
        QProcess client;
        QVERIFY(KyClientTest::start(client, QString(), callLog, QString(), kWaitMs));

        // The notice over the login window.
        KyClientTest::ClientWindow notice;
        QTRY_VERIFY_WITH_TIMEOUT((notice = windowLike(client.processId(), kNotice)).id != 0, kWaitMs);
        QVERIFY2(desktop.contains(notice.rect), qPrintable(QStringLiteral("notice at %1,%2 %3x%4")
                                                               .arg(notice.rect.x())
                                                               .arg(notice.rect.y())
                                                               .arg(notice.rect.width())
                                                               .arg(notice.rect.height())));
        const QString noticeHints = saneHints(notice.id, screen);
        QVERIFY2(noticeHints.isEmpty(), qPrintable(noticeHints));
        KyClientTest::keepScreenshot(QStringLiteral("privacy_%1_notice.png").arg(m_wm));

        const double ratio = double(notice.rect.width()) / kNotice.width();
        KyClientTest::clickAt(notice.rect.topLeft() + QPoint(qRound(kAgree.x() * ratio), qRound(kAgree.y() * ratio)));

        QTRY_VERIFY_WITH_TIMEOUT(windowLike(client.processId(), kNotice).id == 0, kWaitMs);
        KyClientTest::ClientWindow login;
        QTRY_VERIFY_WITH_TIMEOUT((login = windowLike(client.processId(), kLogin)).id != 0, kWaitMs);
        QVERIFY2(desktop.contains(login.rect), qPrintable(QStringLiteral("login window at %1,%2 %3x%4")
                                                              .arg(login.rect.x())
                                                              .arg(login.rect.y())
                                                              .arg(login.rect.width())
                                                              .arg(login.rect.height())));
        const QString loginHints = saneHints(login.id, screen);
        QVERIFY2(loginHints.isEmpty(), qPrintable(loginHints));

        const qint64 before = residentKb(client.processId());
        QVERIFY(before > 0);
        // Looked at through the idle time, so a client that runs away is stopped at once.
        qint64 after = before;
        KyClientTest::holdsFor(
            [&] { return (after = residentKb(client.processId())) - before < kIdleGrowthKb; }, kIdleMs);
        QVERIFY2(after - before < kIdleGrowthKb,
                 qPrintable(QStringLiteral("resident memory grew from %1 kB to %2 kB").arg(before).arg(after)));
        // Still there, where it was.
        QCOMPARE(windowLike(client.processId(), kLogin).rect, login.rect);
        bool saved = false;
        KyClientTest::keepScreenshot(QStringLiteral("privacy_%1_login.png").arg(m_wm), &saved);
        QVERIFY(saved);

        QVERIFY(client.state() == QProcess::Running);
        client.terminate();
        QVERIFY(client.waitForFinished(kWaitMs));
    }
};

KY_TEST_MAIN(TestPrivacyNoticeWmClient)
#include "tst_privacynotice_wm_client.moc"
