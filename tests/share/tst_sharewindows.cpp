// The window walk on a real X server: another process's windows are listed by the rules (titled windows only, long
// titles cut, front to back), with and without a window manager (the test plays a minimal one by publishing the
// desktop conventions' stacking list), never this process's own windows, and the same from a worker thread.

#include "kytest.h"
#include "sharesource.h"
#include "sharewindowinfo.h"

#include <QCoreApplication>
#include <QProcess>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
constexpr int kWaitMs = 10000;

struct HelperWindows
{
    WId titled = 0;
    WId transient = 0;
    WId unmapped = 0;
    WId utility = 0;
    WId longTitled = 0;
};

QString longTitle()
{
    QString title;
    for (int i = 0; i < 300; ++i)
        title += QChar('a' + i % 26);
    return title;
}

// Only the helper's entries: other programs on the server are none of the test's business.
QVector<ShareSource> ofProcess(const QVector<ShareSource> &sources, qint64 pid)
{
    QVector<ShareSource> result;
    for (const ShareSource &source : sources) {
        if (source.processId == quint32(pid))
            result.append(source);
    }
    return result;
}

// A second client plays the window manager: a check window that names itself and the stacking list on the root.
class FakeWindowManager
{
public:
    FakeWindowManager() : m_connection(xcb_connect(nullptr, nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_check = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_check, m_root, -10, -10, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        const xcb_atom_t check = atom("_NET_SUPPORTING_WM_CHECK");
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_check, check, XCB_ATOM_WINDOW, 32, 1, &m_check);
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_root, check, XCB_ATOM_WINDOW, 32, 1, &m_check);
        sync();
    }
    ~FakeWindowManager()
    {
        xcb_delete_property(m_connection, m_root, atom("_NET_SUPPORTING_WM_CHECK"));
        xcb_delete_property(m_connection, m_root, atom("_NET_CLIENT_LIST_STACKING"));
        xcb_destroy_window(m_connection, m_check);
        sync();
        xcb_disconnect(m_connection);
    }

    // Bottom to top, as window managers publish it.
    void setStacking(const QVector<xcb_window_t> &windows)
    {
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_root, atom("_NET_CLIENT_LIST_STACKING"),
                            XCB_ATOM_WINDOW, 32, uint32_t(windows.size()), windows.constData());
        sync();
    }
    // A window manager that went away leaves its check window's name behind.
    void leaveStaleCheck()
    {
        xcb_destroy_window(m_connection, m_check);
        sync();
    }

private:
    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return result;
    }
    void sync() { std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

    xcb_connection_t *m_connection;
    xcb_window_t m_root = 0;
    xcb_window_t m_check = 0;
};
} // namespace

class TestShareWindows : public QObject
{
    Q_OBJECT

    QProcess m_helper;
    HelperWindows m_windows;
    std::unique_ptr<QWidget> m_own;

    QVector<ShareSource> helperSources()
    {
        QVector<ShareSource> sources;
        enumerateShareWindows(sources);
        return ofProcess(sources, m_helper.processId());
    }

    void checkTitledAndLong(const QVector<ShareSource> &sources, bool longFirst)
    {
        QCOMPARE(sources.size(), 2);
        const ShareSource &titled = sources.at(longFirst ? 1 : 0);
        const ShareSource &cut = sources.at(longFirst ? 0 : 1);
        QCOMPARE(titled.kind, int(ShareSource::AppWindow));
        QCOMPARE(titled.name, QStringLiteral("Share helper window"));
        QCOMPARE(titled.window, m_windows.titled);
        QCOMPARE(cut.name, longTitle().left(255));
        QCOMPARE(cut.window, m_windows.longTitled);
        for (const ShareSource &source : sources) {
            QCOMPARE(source.processId, quint32(m_helper.processId()));
            QVERIFY(source.title.isEmpty() && source.iconPath.isEmpty() && source.url.isEmpty());
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server");
        // A window of this process, titled and mapped: never offered.
        m_own = std::make_unique<QWidget>();
        m_own->setWindowTitle(QStringLiteral("Own window"));
        m_own->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_own.get()));

        m_helper.start(QCoreApplication::applicationDirPath() + QStringLiteral("/sharewindowhelper"),
                       {QStringLiteral("windows")});
        QVERIFY(m_helper.waitForStarted(kWaitMs));
        QVERIFY(m_helper.waitForReadyRead(kWaitMs));
        const QList<QByteArray> ids = m_helper.readLine().trimmed().split(' ');
        QCOMPARE(ids.size(), 5);
        m_windows = {WId(ids[0].toULong()), WId(ids[1].toULong()), WId(ids[2].toULong()), WId(ids[3].toULong()),
                     WId(ids[4].toULong())};
    }

    void cleanupTestCase()
    {
        m_helper.closeWriteChannel();
        if (!m_helper.waitForFinished(kWaitMs))
            m_helper.kill();
    }

    // Without a window manager: the mapped top-levels, top first (the long-titled window was mapped last).
    void withoutWindowManager()
    {
        const QVector<ShareSource> sources = helperSources();
        checkTitledAndLong(sources, true);
        QVector<ShareSource> all;
        enumerateShareWindows(all);
        for (const ShareSource &source : all)
            QVERIFY(source.processId != quint32(QCoreApplication::applicationPid()));
    }

    // With a window manager: its stacking list, reversed; every managed window counts as visible, so the rules alone
    // keep the transient, the utility window and this process's window out.
    void withWindowManager()
    {
        FakeWindowManager manager;
        manager.setStacking({xcb_window_t(m_windows.longTitled), xcb_window_t(m_own->winId()),
                             xcb_window_t(m_windows.utility), xcb_window_t(m_windows.titled),
                             xcb_window_t(m_windows.transient)});
        checkTitledAndLong(helperSources(), false);

        // The unmapped window, once managed (as a minimised window is), is listed like any other.
        manager.setStacking({xcb_window_t(m_windows.unmapped), xcb_window_t(m_windows.titled)});
        const QVector<ShareSource> managed = helperSources();
        QCOMPARE(managed.size(), 2);
        QCOMPARE(managed.at(0).window, m_windows.titled);
        QCOMPARE(managed.at(1).name, QStringLiteral("Helper hidden"));

        // A check window that is gone means no window manager: back to the mapped windows.
        manager.leaveStaleCheck();
        checkTitledAndLong(helperSources(), true);
    }

    // A second walk on the same vector leaves only its own result; a window id that is no window is skipped.
    void secondCallReplacesTheFirst()
    {
        QVector<ShareSource> sources(3, ShareSource(ShareSource::Whiteboard));
        enumerateShareWindows(sources);
        enumerateShareWindows(sources);
        checkTitledAndLong(ofProcess(sources, m_helper.processId()), true);
        for (const ShareSource &source : sources)
            QCOMPARE(source.kind, int(ShareSource::AppWindow));

        FakeWindowManager manager;
        manager.setStacking({0x7ffffff0u, xcb_window_t(m_windows.titled)});
        const QVector<ShareSource> withGone = helperSources();
        QCOMPARE(withGone.size(), 1);
        QCOMPARE(withGone.first().window, m_windows.titled);
    }

    // The selection window lists windows on a worker thread after its first listing.
    void workerThreadGivesTheSame()
    {
        const qint64 pid = m_helper.processId();
        QFuture<QVector<ShareSource>> future = QtConcurrent::run([pid] {
            QVector<ShareSource> sources;
            enumerateShareWindows(sources);
            return ofProcess(sources, pid);
        });
        future.waitForFinished();
        checkTitledAndLong(future.result(), true);
        QCOMPARE(future.result().first().window, helperSources().first().window);
    }
};

QTEST_MAIN(TestShareWindows)
#include "tst_sharewindows.moc"
