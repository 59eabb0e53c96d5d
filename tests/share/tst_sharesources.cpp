// The share-source record and the listing rules of the window walk, away from any window system: every rule of the
// walk over neutral window records, the title cut, the fixed items of the constructor, and sources travelling by
// value through queued signals.

#include "kytest.h"
#include "sharesource.h"
#include "sharewindowinfo.h"

#include <QThread>

namespace {
// Handed to isShareableWindow as the chooser's own process id. It must differ from the 777 in
// plainWindow, or every row built on that window would be rejected by the own-process rule.
constexpr quint32 kOwnProcess = 4242;

// A plain window of another process that every rule lets through; each row changes one thing.
ShareWindowInfo plainWindow()
{
    ShareWindowInfo window;
    window.window = 0x400001;
    window.processId = 777;
    window.className = "Gedit";
    window.title = QStringLiteral("notes.txt");
    window.visible = true;
    return window;
}

// A signal source that can be moved to another thread. It has no parent, which moveToThread
// requires.
class Sender : public QObject
{
    Q_OBJECT
signals:
    void chosen(ShareSource source);
};
} // namespace

// QTest columns and QFETCH store values as QVariant, so the record has to be a declared metatype.
// The macro must stand at global scope and ahead of the first addColumn with this type.
Q_DECLARE_METATYPE(ShareWindowInfo)

class TestShareSources : public QObject
{
    Q_OBJECT

private slots:
    // One record, w, serves all rows: each row first resets it from plainWindow() or frame, then
    // changes its fields, so nothing leaks from the row before. A row added without the reset
    // would test a mix of rules.
    void listingRules_data()
    {
        QTest::addColumn<ShareWindowInfo>("window");
        QTest::addColumn<bool>("listed");
        ShareWindowInfo w = plainWindow();
        QTest::newRow("plain window") << w << true;
        w = plainWindow(), w.visible = false;
        QTest::newRow("invisible") << w << false;
        w = plainWindow(), w.hasOwner = true;
        QTest::newRow("owned") << w << false;
        w = plainWindow(), w.processId = kOwnProcess;
        QTest::newRow("own process") << w << false;
        w = plainWindow(), w.toolWindow = true;
        QTest::newRow("tool window") << w << false;
        w = plainWindow(), w.shellWindow = true;
        QTest::newRow("dock or desktop") << w << false;
        w = plainWindow(), w.title.clear();
        QTest::newRow("empty title is listed") << w << true;
        // Zero is not equal to kOwnProcess, so a window whose process is not known is still
        // offered.
        w = plainWindow(), w.processId = 0;
        QTest::newRow("unknown process") << w << true;
        // The windows here are visible, unowned and from another process, so the class name alone
        // causes the rejection.
        for (const char *shell : {"Shell_TrayWnd", "Shell_SecondaryTrayWnd", "Progman", "Windows.UI.Core.CoreWindow",
                                  "ApplicationManager_ImmersiveShellWindow", "Windows.Internal.Shell.TabProxyWindow",
                                  "Xaml_WindowedPopupClass"}) {
            w = plainWindow(), w.className = shell;
            QTest::newRow(shell) << w << false;
        }
        // Class names match exactly: neither another case nor a longer name that starts with a
        // shell class is filtered.
        w = plainWindow(), w.className = "progman";
        QTest::newRow("shell class in other case") << w << true;
        w = plainWindow(), w.className = "Shell_TrayWnd2";
        QTest::newRow("shell class with suffix") << w << true;
        w = plainWindow(), w.className = "Progman", w.visible = false;
        QTest::newRow("invisible shell class") << w << false;

        // The store-app frame.
        const ShareWindowInfo frame = [] {
            ShareWindowInfo f = plainWindow();
            f.className = "ApplicationFrameWindow";
            return f;
        }();
        QTest::newRow("frame, neither flag") << frame << true;
        // For this class either flag, thickFrame or noActivate, is enough to reject a frame that
        // has no core window child and is not minimised. With neither flag, as in the row above,
        // it is listed.
        w = frame, w.thickFrame = true;
        QTest::newRow("frame, resizable, empty") << w << false;
        w = frame, w.noActivate = true;
        QTest::newRow("frame, no-activate, empty") << w << false;
        w = frame, w.thickFrame = true, w.hasCoreWindowChild = true;
        QTest::newRow("frame hosting its core window") << w << true;
        // Being minimised excuses the missing core window child, so the app stays on offer while
        // it is minimised.
        w = frame, w.thickFrame = true, w.minimised = true;
        QTest::newRow("minimised frame") << w << true;
        // Passing the frame rule does not bypass the general ones: the tool window flag still
        // rejects.
        w = frame, w.thickFrame = true, w.hasCoreWindowChild = true, w.toolWindow = true;
        QTest::newRow("frame that is a tool window") << w << false;
        w = plainWindow(), w.thickFrame = true, w.noActivate = true;
        QTest::newRow("frame flags on other classes") << w << true;
    }

    void listingRules()
    {
        QFETCH(ShareWindowInfo, window);
        QFETCH(bool, listed);
        QCOMPARE(isShareableWindow(window, kOwnProcess), listed);
    }

    void titleCut_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("expected");
        QTest::newRow("short") << QStringLiteral("abc") << QStringLiteral("abc");
        // The limit counts UTF-16 units, and a title of exactly 255 is left whole.
        QTest::newRow("exactly 255") << QString(255, QChar('x')) << QString(255, QChar('x'));
        QTest::newRow("300") << QString(300, QChar('y')) << QString(255, QChar('y'));
        // A character outside the basic plane straddling the cut is dropped whole.
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
        // The emoji takes two units, 254 and 255 counted from zero. A plain cut at 255 would keep
        // only its first half, so the result stops at 254 units.
        QTest::newRow("surrogate pair at the cut")
            << QString(254, QChar('z')) + emoji + QStringLiteral("tail") << QString(254, QChar('z'));
        // Here 253 + 2 = 255, so the pair just fits and only the tail is lost.
        QTest::newRow("surrogate pair inside")
            << QString(253, QChar('z')) + emoji + QStringLiteral("tail") << QString(253, QChar('z')) + emoji;
    }

    void titleCut()
    {
        QFETCH(QString, title);
        QFETCH(QString, expected);
        QCOMPARE(cutWindowTitle(title), expected);
    }

    void constructor_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("iconPath");
        // Kinds are written as plain numbers, so renumbering the constants without adjusting the
        // constructor's names and icons fails a row. The icon literals are stored as QString,
        // which matches the column type.
        QTest::newRow("region") << 2 << QStringLiteral("屏幕的部分区域") << ":/res/meeting/regionCapture.png";
        QTest::newRow("whiteboard") << 3 << QStringLiteral("白板") << ":/res/whiteboard/white_icon.png";
        QTest::newRow("media file") << 4 << QStringLiteral("音视频文件") << ":/res/meeting/share_mediaFile.png";
        QTest::newRow("other video") << 6 << QStringLiteral("其他视频源") << ":/res/meeting/share_otherMediaFile.png";
        QTest::newRow("screen") << 1 << QString() << QString();
        QTest::newRow("window") << 5 << QString() << QString();
        QTest::newRow("being filled") << 0 << QString() << QString();
        // A kind outside the known range is kept as given, with no name or icon.
        QTest::newRow("unknown") << 7 << QString() << QString();
    }

    void constructor()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QString, iconPath);
        const ShareSource source(kind);
        QCOMPARE(source.kind, kind);
        QCOMPARE(source.name, name);
        QCOMPARE(source.iconPath, iconPath);
        // QString() also compares equal to an empty string, so the null check is needed to show
        // that the title is empty but not null.
        QVERIFY(!source.title.isNull() && source.title.isEmpty());
        QVERIFY(source.url.isEmpty());
        QCOMPARE(source.processId, 0u);
        QCOMPARE(source.window, WId(0));
    }

    // A source crosses threads by value: every field arrives, the sender's later changes do not.
    void queuedSignalCarriesTheValue()
    {
        Sender sender;
        QThread worker;
        worker.start();
        sender.moveToThread(&worker);
        ShareSource received;
        // The lambda runs in the thread of the context object, this, once its event loop turns, so
        // received is written only on the test's thread and needs no lock.
        connect(
            &sender, &Sender::chosen, this, [&received](ShareSource source) { received = source; },
            Qt::QueuedConnection);
        // The sender lives in the worker, so this call is posted there and the emit happens on the
        // worker thread.
        QMetaObject::invokeMethod(&sender, [&sender] {
            ShareSource source;
            source.kind = ShareSource::AppWindow;
            source.name = QStringLiteral("Editor");
            source.url = QUrl(QStringLiteral("file:///tmp/a"));
            // Above the signed 32-bit maximum, so a detour through int would show.
            source.processId = 0xfffffffeu;
            source.window = WId(0x3a00007);
            emit sender.chosen(source);
            // Changed after the emit: the queued call already holds its own copy, so this name
            // must not arrive.
            source.name = QStringLiteral("changed");
        });
        // Runs the event loop until the queued call is delivered. The whole record is assigned at
        // once, so the remaining fields can be compared without waiting.
        QTRY_COMPARE(received.name, QStringLiteral("Editor"));
        QCOMPARE(received.kind, int(ShareSource::AppWindow));
        QCOMPARE(received.url, QUrl(QStringLiteral("file:///tmp/a")));
        QCOMPARE(received.processId, 0xfffffffeu);
        QCOMPARE(received.window, WId(0x3a00007));
        // A QThread must have finished before it is destroyed. Waiting also ensures that the
        // worker no longer uses sender when both go out of scope.
        worker.quit();
        worker.wait();
    }
};

QTEST_MAIN(TestShareSources)
#include "tst_sharesources.moc"
