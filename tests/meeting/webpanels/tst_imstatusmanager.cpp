// The chat window's state machine: every code from every status, with the count, the loaded flag and the two
// signals each transition gives; the unread counting rules and the code values.

#include "imstatusmanager.h"
#include "kytest.h"

#include <QSignalSpy>

namespace {
using Codes = QList<uint32_t>;

// Brings a fresh machine to `status` (with `loaded`) and an unread count of 2 unless it is shown.
void prepare(IMStatusManager &m, int status, bool loaded)
{
    if (loaded)
        m.handleEvent({IMStatusManager::kLoad, QStringLiteral("http://chat")});
    if (status == 2)
        m.handleEvent({IMStatusManager::kShow, QString()});
    if (status == 3)
        m.handleEvent({IMStatusManager::kMinimize, QString()});
    if (status != 2)
        m.handleEvent({IMStatusManager::kCount, QStringLiteral("2")});
}
} // namespace

Q_DECLARE_METATYPE(IMStatusEvent)

class TestIMStatusManager : public QObject
{
    Q_OBJECT

private slots:
    void codesAreFourCharactersHighByteFirst()
    {
        QCOMPARE(IMStatusManager::kLoad, 0x696D6C6Fu);
        QCOMPARE(IMStatusManager::kShow, 0x696D7368u);
        QCOMPARE(IMStatusManager::kClose, 0x696D636Cu);
    }

    // Start: a machine with status and loaded as given, unread 2 (0 when shown). Then one event; the expected count,
    // loaded flag, status and signal counts (unread, status).
    void transitions_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<IMStatusEvent>("event");
        QTest::addColumn<int>("unread");
        QTest::addColumn<bool>("loadedAfter");
        QTest::addColumn<int>("statusAfter");
        QTest::addColumn<int>("unreadSignals");
        QTest::addColumn<int>("statusSignals");

        const IMStatusEvent lo{IMStatusManager::kLoad, QStringLiteral("http://chat")};
        const IMStatusEvent sh{IMStatusManager::kShow, QString()};
        const IMStatusEvent hi{IMStatusManager::kHide, QString()};
        const IMStatusEvent mi{IMStatusManager::kMinimize, QString()};
        const IMStatusEvent cl{IMStatusManager::kClose, QString()};
        const IMStatusEvent co{IMStatusManager::kCount, QStringLiteral("7")};
        const IMStatusEvent coBad{IMStatusManager::kCount, QStringLiteral("seven")};
        const IMStatusEvent re{IMStatusManager::kResetCount, QString()};
        const IMStatusEvent other{IMStatusEvent::makeCode("imxx"), QString()};

        struct From
        {
            const char *name;
            int status;
            bool loaded;
            int unread;
        };
        // Closed (not loaded), Closed but shown before a load ("imsh" while not loaded), Loaded, Shown, Minimized.
        const From froms[] = {{"closed", 0, false, 2},
                              {"shown unloaded", 2, false, 0},
                              {"loaded", 1, true, 2},
                              {"shown", 2, true, 0},
                              {"minimized", 3, true, 2}};
        for (const From &f : froms) {
            const auto row = [&](const char *code, const IMStatusEvent &e, int unread, bool loaded, int status,
                                 int unreadSignals, int statusSignals) {
                QTest::addRow("%s %s", f.name, code)
                    << f.status << f.loaded << e << unread << loaded << status << unreadSignals << statusSignals;
            };
            row("imlo", lo, 0, true, 1, 0, f.status != 1);
            row("imsh", sh, f.loaded ? 0 : f.unread, f.loaded, 2, f.loaded ? 1 : 0, f.status != 2);
            row("imhi", hi, f.unread, f.loaded, 1, 0, f.status != 1);
            row("immi", mi, f.unread, f.loaded, 3, 0, f.status != 3);
            row("imcl", cl, 0, false, 0, 0, f.status != 0);
            row("imco", co, 7, f.loaded, f.status, 1, 0);
            row("imco text", coBad, 0, f.loaded, f.status, 1, 0);
            row("imre", re, f.loaded ? 0 : f.unread, f.loaded, f.status, f.loaded ? 1 : 0, 0);
            row("unknown", other, f.unread, f.loaded, f.status, 0, 0);
        }
    }

    void transitions()
    {
        QFETCH(int, status);
        QFETCH(bool, loaded);
        QFETCH(IMStatusEvent, event);
        IMStatusManager machine;
        prepare(machine, status, loaded);
        QCOMPARE(machine.status(), status);
        QCOMPARE(machine.isLoaded(), loaded);

        QSignalSpy unread(&machine, &IMStatusManager::sigIMUnreadCountDidChanged);
        QSignalSpy changed(&machine, &IMStatusManager::sigIMStatusDidChanged);
        machine.handleEvent(event);
        QTEST(machine.unreadCount(), "unread");
        QTEST(machine.isLoaded(), "loadedAfter");
        QTEST(machine.status(), "statusAfter");
        QTEST(int(unread.count()), "unreadSignals");
        QTEST(int(changed.count()), "statusSignals");
    }

    // Counted only while loaded and not shown; a withdrawal never takes the count below 0.
    void unreadCounting_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("counts");
        QTest::newRow("not loaded") << 0 << false << false;
        QTest::newRow("loaded") << 1 << true << true;
        QTest::newRow("shown") << 2 << true << false;
        QTest::newRow("minimized") << 3 << true << true;
    }

    void unreadCounting()
    {
        QFETCH(int, status);
        QFETCH(bool, loaded);
        QFETCH(bool, counts);
        IMStatusManager machine;
        if (loaded)
            machine.handleEvent({IMStatusManager::kLoad, QString()});
        if (status == 2)
            machine.handleEvent({IMStatusManager::kShow, QString()});
        if (status == 3)
            machine.handleEvent({IMStatusManager::kMinimize, QString()});
        QSignalSpy unread(&machine, &IMStatusManager::sigIMUnreadCountDidChanged);

        machine.decreaseUnread();
        QCOMPARE(machine.unreadCount(), 0);
        QCOMPARE(unread.count(), 0);
        machine.increaseUnread();
        machine.increaseUnread();
        QCOMPARE(machine.unreadCount(), counts ? 2 : 0);
        machine.decreaseUnread();
        QCOMPARE(machine.unreadCount(), counts ? 1 : 0);
        QCOMPARE(unread.count(), counts ? 3 : 0);
        machine.resetUnread();
        QCOMPARE(machine.unreadCount(), 0);
        QCOMPARE(unread.count(), counts ? 4 : (loaded ? 1 : 0));
    }
};

KY_TEST_MAIN(TestIMStatusManager)
#include "tst_imstatusmanager.moc"
