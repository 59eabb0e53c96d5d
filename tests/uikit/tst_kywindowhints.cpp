// What the kit's windows tell an X11 window manager, read back from a real X server as a window manager reads it:
// WM_NORMAL_HINTS (base and minimum sizes sane and within the screen, the maximum covering it), _NET_WM_WINDOW_TYPE,
// WM_TRANSIENT_FOR of dialogs and WM_NAME as UTF-8 text equal to the title. The application scales as the client
// does (high-DPI scaling with fractional factors; the X server runs at 120 dpi, a factor of 1.25), the case in which
// Qt announces a resize step with a base size of -1. A translucent rounded window is cut to its card while no
// compositing manager runs and shown whole while xcompmgr runs.
#include "kytest.h"
#include "kyx11shape.h"

#include "baseframelessdialog.h"
#include "baseframelesswidget.h"
#include "basewidget.h"
#include "kycompositingwatcher.h"
#include "kyframelessnative.h"
#include "kyhdpiscaling.h"
#include "kytranslucentshape.h"
#include "kywindowhelpers.h"
#include "kywindowhints.h"

#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QX11Info>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {
constexpr int kWaitMs = 10000;
// WM_SIZE_HINTS flags (ICCCM 4.1.2.3).
constexpr quint32 kMinSizeFlag = 16;
constexpr quint32 kMaxSizeFlag = 32;
constexpr quint32 kBaseSizeFlag = 256;
// The X server's screen (tests/uikit/CMakeLists.txt).
const QSize kScreen(1600, 1000);

struct NormalHints
{
    bool valid = false;
    quint32 flags = 0;
    QSize minimum, maximum, base;
};

xcb_atom_t atom(const char *name)
{
    xcb_connection_t *c = QX11Info::connection();
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

// The property's type and raw value.
QPair<xcb_atom_t, QByteArray> windowProperty(quint32 window, xcb_atom_t name)
{
    xcb_connection_t *c = QX11Info::connection();
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr);
    if (!reply)
        return {XCB_ATOM_NONE, QByteArray()};
    const QByteArray value(static_cast<const char *>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    const xcb_atom_t type = reply->type;
    std::free(reply);
    return {type, value};
}

NormalHints normalHints(quint32 window)
{
    const QByteArray value = windowProperty(window, XCB_ATOM_WM_NORMAL_HINTS).second;
    NormalHints hints;
    if (value.size() < 18 * 4)
        return hints;
    const auto *v = reinterpret_cast<const qint32 *>(value.constData());
    hints.valid = true;
    hints.flags = quint32(v[0]);
    hints.minimum = QSize(v[5], v[6]);
    hints.maximum = QSize(v[7], v[8]);
    hints.base = QSize(v[15], v[16]);
    return hints;
}

QList<xcb_atom_t> atoms(quint32 window, const char *name)
{
    const QByteArray value = windowProperty(window, atom(name)).second;
    QList<xcb_atom_t> result;
    for (int i = 0; i + 4 <= value.size(); i += 4)
        result << *reinterpret_cast<const xcb_atom_t *>(value.constData() + i);
    return result;
}

quint32 transientFor(quint32 window)
{
    const QByteArray value = windowProperty(window, XCB_ATOM_WM_TRANSIENT_FOR).second;
    return value.size() >= 4 ? *reinterpret_cast<const quint32 *>(value.constData()) : 0;
}

bool within(const QSize &size, const QSize &limit)
{
    return size.width() >= 0 && size.height() >= 0 && size.width() <= limit.width() && size.height() <= limit.height();
}

// A maximum size hint as the scaling can make it: at most the screen and the one pixel the rounding of a fractional
// scale may add to reach it.
bool maximumWithin(const QSize &maximum)
{
    return within(maximum, kScreen + QSize(1, 1));
}

// A card with rounded corners and a faint shadow margin on a transparent window, as the notices draw it.
class RoundedCard : public BaseWidget
{
public:
    RoundedCard() : BaseWidget(nullptr, false, true)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setFixedSize(300, 200);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), QColor(0, 0, 0, 0x30));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(rect()).adjusted(4, 4, -4, -4), 16, 16);
    }
};
} // namespace

class TestKyWindowHints : public QObject
{
    Q_OBJECT

    static void verifyHints(QWidget *window, const QString &title)
    {
        const auto id = quint32(window->winId());
        const NormalHints hints = normalHints(id);
        QVERIFY(hints.valid);
        // The base size (when given) and the minimum are never negative; everything fits the screen.
        if (hints.flags & kBaseSizeFlag)
            QVERIFY2(within(hints.base, kScreen),
                     qPrintable(QStringLiteral("base %1x%2").arg(hints.base.width()).arg(hints.base.height())));
        if (hints.flags & kMinSizeFlag)
            QVERIFY(within(hints.minimum, kScreen));
        QVERIFY2(hints.flags & kMaxSizeFlag, "no maximum size");
        QVERIFY2(maximumWithin(hints.maximum),
                 qPrintable(QStringLiteral("maximum %1x%2").arg(hints.maximum.width()).arg(hints.maximum.height())));
        if (hints.flags & kMinSizeFlag)
            QVERIFY(within(hints.minimum, hints.maximum));

        QVERIFY(!atoms(id, "_NET_WM_WINDOW_TYPE").isEmpty());

        const QPair<xcb_atom_t, QByteArray> name = windowProperty(id, XCB_ATOM_WM_NAME);
        QCOMPARE(name.first, atom("UTF8_STRING"));
        QCOMPARE(QString::fromUtf8(name.second), title);
        QCOMPARE(name.second, windowProperty(id, atom("_NET_WM_NAME")).second);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(KyFramelessNative::isX11(), "needs an X server (xvfb-run -a)");
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_EnableHighDpiScaling));
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size() *
                     QGuiApplication::primaryScreen()->devicePixelRatio(),
                 kScreen);
        // The scaling is on: the case in which Qt makes up a resize step.
        QVERIFY(QGuiApplication::primaryScreen()->devicePixelRatio() > 1.0);
    }

    void fittingSizeCoversTheScreen_data()
    {
        QTest::addColumn<QSize>("native");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("unscaled") << QSize(1600, 1000) << 1.0;
        QTest::newRow("exact quotient") << QSize(1920, 1080) << 1.25;
        QTest::newRow("fraction") << QSize(1600, 1000) << 1.04269;
        QTest::newRow("odd") << QSize(1366, 767) << 1.5;
    }
    void fittingSizeCoversTheScreen()
    {
        QFETCH(QSize, native);
        QFETCH(qreal, ratio);
        const QSize logical = KyWindowHints::fittingSize(native, ratio);
        // Qt's rounding of the logical size back to native pixels covers the screen (a maximum one pixel short keeps
        // a window manager from making the window full screen), one less would not.
        QVERIFY(qRound(logical.width() * ratio) >= native.width());
        QVERIFY(qRound(logical.height() * ratio) >= native.height());
        QVERIFY(qRound((logical.width() - 1) * ratio) < native.width());
        QVERIFY(qRound((logical.height() - 1) * ratio) < native.height());
    }

    // The kit's bases as the client's windows use them: a window with a minimum size only (the login window), a
    // fixed-size dialog-like window (the privacy notice), a window that asks for more than the screen, and a dialog
    // with an owner. Each maps with sane hints, a type and its title.
    void windowsMapWithSaneHints_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("minimum only") << 0;
        QTest::newRow("fixed size dialog") << 1;
        QTest::newRow("larger than the screen") << 2;
    }
    void windowsMapWithSaneHints()
    {
        QFETCH(int, kind);
        std::unique_ptr<QWidget> window;
        const QString title = QStringLiteral("服务协议和隐私政策 Vantor");
        if (kind == 0) {
            auto *w = new BaseFramelessWidget;
            w->setMinimumSize(320, 428);
            w->setTitleBar(w, false);
            window.reset(w);
        } else if (kind == 1) {
            auto *w = new BaseWidget(nullptr, true, false);
            w->setFixedSize(524, 328);
            w->setWindowFlag(Qt::Dialog);
            window.reset(w);
        } else {
            auto *w = new BaseFramelessWidget;
            w->setMinimumSize(2400, 1600);
            w->setTitleBar(w, false);
            window.reset(w);
        }
        window->setWindowTitle(title);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get(), kWaitMs));
        verifyHints(window.get(), title);
        if (kind == 1)
            QVERIFY(
                atoms(quint32(window->winId()), "_NET_WM_WINDOW_TYPE").contains(atom("_NET_WM_WINDOW_TYPE_DIALOG")));

        // A title changed while shown is written again.
        const QString other = QStringLiteral("参会者(3)");
        window->setWindowTitle(other);
        QTRY_COMPARE(QString::fromUtf8(windowProperty(quint32(window->winId()), XCB_ATOM_WM_NAME).second), other);
    }

    // A window that lifts its maximum size while shown (a meeting window leaving full screen) does not tell the window
    // manager a size beyond the screen; nor does one that moves to another screen size.
    void liftedMaximumStaysWithinTheScreen()
    {
        BaseFramelessWidget window;
        window.setTitleBar(&window, false);
        window.setResizeEnable(true);
        window.setFixedSize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, kWaitMs));
        QCOMPARE(normalHints(quint32(window.winId())).maximum,
                 QSize(qRound(800 * window.devicePixelRatioF()), qRound(600 * window.devicePixelRatioF())));
        window.setMinimumSize(400, 300);
        window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // The whole screen, never a pixel short of it (a window manager then refuses full screen).
        QTRY_VERIFY(maximumWithin(normalHints(quint32(window.winId())).maximum) &&
                    normalHints(quint32(window.winId())).maximum.width() >= kScreen.width() &&
                    normalHints(quint32(window.winId())).maximum.height() >= kScreen.height());
        QCOMPARE(window.maximumWidth(), QWIDGETSIZE_MAX); // the widget's own constraint is left as it asked
    }

    // A window the person can neither resize nor maximise tells its size as its minimum and maximum, already when it
    // maps (a tiling manager decides then whether it floats: the i3 desktop test), and follows the client's own resizes; made resizable,
    // or maximised, it tells its own limits again.
    void fixedSizeWindowAnnouncesItsSize()
    {
        BaseFramelessWidget window;
        window.setTitleBar(&window, false);
        window.setMinimumSize(300, 400);
        window.resize(335, 447);
        const auto native = [&window](const QSize &size) {
            return QSize(qRound(size.width() * window.devicePixelRatioF()),
                         qRound(size.height() * window.devicePixelRatioF()));
        };
        window.show();
        const auto id = quint32(window.winId());
        QVERIFY(QTest::qWaitForWindowExposed(&window, kWaitMs));
        QTRY_COMPARE(normalHints(id).minimum, native(QSize(335, 447)));
        QCOMPARE(normalHints(id).maximum, native(QSize(335, 447)));
        QVERIFY(normalHints(id).flags & kMinSizeFlag);
        QVERIFY(normalHints(id).flags & kMaxSizeFlag);
        // The widget's own limits stay as the client set them.
        QCOMPARE(window.minimumSize(), QSize(300, 400));

        window.resize(420, 500);
        QTRY_COMPARE(window.size(), QSize(420, 500));
        QTRY_COMPARE(normalHints(id).minimum, native(QSize(420, 500)));
        QCOMPARE(normalHints(id).maximum, native(QSize(420, 500)));

        window.setResizeEnable(true);
        QTRY_COMPARE(normalHints(id).minimum, native(QSize(300, 400)));
        QVERIFY(normalHints(id).maximum.width() >= kScreen.width());

        window.setResizeEnable(false);
        QTRY_COMPARE(normalHints(id).maximum, native(QSize(420, 500)));
        window.showMaximized();
        QTRY_VERIFY2(normalHints(id).maximum.width() >= kScreen.width(),
                     qPrintable(QStringLiteral("maximum %1x%2, state %3")
                                    .arg(normalHints(id).maximum.width())
                                    .arg(normalHints(id).maximum.height())
                                    .arg(int(window.windowState()))));
    }

    // A dialog and a menu with an owner belong to the owner's window; their types say what they are.
    void ownedWindowsNameTheirOwner()
    {
        BaseFramelessWidget owner;
        owner.setTitleBar(&owner, false);
        owner.resize(600, 400);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner, kWaitMs));

        BaseFramelessDialog dialog(&owner);
        dialog.setTitleBar(&dialog);
        dialog.resize(300, 200);
        dialog.setWindowTitle(QStringLiteral("提示"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, kWaitMs));
        QCOMPARE(transientFor(quint32(dialog.winId())), quint32(owner.winId()));
        QVERIFY(atoms(quint32(dialog.winId()), "_NET_WM_WINDOW_TYPE").contains(atom("_NET_WM_WINDOW_TYPE_DIALOG")));
        verifyHints(&dialog, QStringLiteral("提示"));

        // A parentless normal window given an owner before its show, and one given it while shown (and taken away
        // again): both name it, as a dialog, however Qt announces a normal window at the map.
        BaseFramelessWidget before;
        before.resize(300, 200);
        KyWindowHelpers::setOwner(&before, &owner);
        before.show();
        QVERIFY(QTest::qWaitForWindowExposed(&before, kWaitMs));
        QCOMPARE(transientFor(quint32(before.winId())), quint32(owner.winId()));
        QVERIFY(atoms(quint32(before.winId()), "_NET_WM_WINDOW_TYPE").contains(atom("_NET_WM_WINDOW_TYPE_DIALOG")));
        QCOMPARE(before.windowType(), Qt::Window);
        BaseFramelessWidget shown;
        shown.resize(300, 200);
        shown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown, kWaitMs));
        KyWindowHelpers::setOwner(&shown, &owner);
        QTRY_COMPARE_WITH_TIMEOUT(transientFor(quint32(shown.winId())), quint32(owner.winId()), kWaitMs);
        KyWindowHelpers::clearOwner(&shown);
        QTRY_COMPARE_WITH_TIMEOUT(transientFor(quint32(shown.winId())), quint32(0), kWaitMs);

        QMenu menu(&owner);
        menu.addAction(QStringLiteral("设置"));
        menu.popup(owner.mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(&menu, kWaitMs));
        QVERIFY(atoms(quint32(menu.winId()), "_NET_WM_WINDOW_TYPE").contains(atom("_NET_WM_WINDOW_TYPE_POPUP_MENU")));
        QVERIFY(maximumWithin(normalHints(quint32(menu.winId())).maximum));
        menu.hide();
    }

    // No window manager runs here: a dialog that had the focus hands it back to its window when it closes, so keys
    // reach that window again rather than the root.
    void closedDialogHandsTheFocusBack()
    {
        QVERIFY(!KyFramelessNative::hasWindowManager());
        const auto inputFocus = [] {
            xcb_connection_t *c = QX11Info::connection();
            xcb_get_input_focus_reply_t *reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
            const quint32 focus = reply ? reply->focus : 0;
            std::free(reply);
            return focus;
        };
        BaseFramelessWidget owner;
        owner.setTitleBar(&owner, false);
        owner.resize(600, 400);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner, kWaitMs));
        owner.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &owner);

        BaseFramelessDialog dialog(&owner);
        dialog.resize(300, 200);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, kWaitMs));
        dialog.activateWindow();
        QTRY_COMPARE(inputFocus(), quint32(dialog.winId()));
        dialog.hide();
        QTRY_COMPARE(inputFocus(), quint32(owner.winId()));
        QTRY_COMPARE(QApplication::activeWindow(), &owner);
    }

    // A window shown while a modal dialog blocks it (a sibling of the dialog) does not cover the dialog; one that
    // belongs to the dialog lies above it.
    void modalDialogStaysAboveWhatItBlocks()
    {
        BaseFramelessWidget owner;
        owner.setTitleBar(&owner, false);
        owner.resize(600, 400);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner, kWaitMs));
        const auto stackIndex = [](const QWidget &window) {
            return KyFramelessNative::stackingOrder().indexOf(quint32(window.winId()));
        };

        BaseFramelessDialog modal(&owner);
        modal.resize(300, 200);
        modal.setModal(true);
        modal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&modal, kWaitMs));

        BaseFramelessDialog sibling(&owner);
        sibling.resize(320, 220);
        sibling.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sibling, kWaitMs));
        QTRY_VERIFY(stackIndex(modal) > stackIndex(sibling));
        QVERIFY(stackIndex(sibling) > stackIndex(owner));

        BaseFramelessDialog child(&modal);
        child.resize(200, 100);
        child.show();
        QVERIFY(QTest::qWaitForWindowExposed(&child, kWaitMs));
        QTest::qWait(200);
        QVERIFY(stackIndex(child) > stackIndex(modal));
    }

    // The rounded card's corners and its shadow are cut away without a compositing manager; with xcompmgr running
    // the window is whole (blended); when xcompmgr goes, the cut comes back.
    void translucentCardFollowsTheCompositor()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xcompmgr")).isEmpty())
            QSKIP("xcompmgr is not installed (scripts/setup.sh installs it)");
        QVERIFY(!KyCompositingWatcher::instance()->isCompositing());
        RoundedCard card;
        KyTranslucentShape::attach(&card);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card, kWaitMs));
        const auto id = quint32(card.winId());
        const qreal ratio = card.devicePixelRatioF();
        const QPoint corner(qRound(5 * ratio), qRound(5 * ratio));
        const QPoint middle(qRound(150 * ratio), qRound(100 * ratio));
        const QPoint shadow(qRound(1 * ratio), qRound(100 * ratio));
        QList<QRect> shape = KyX11Shape::boundingShape(id);
        QVERIFY(KyX11Shape::shapeCovers(shape, middle));
        QVERIFY(!KyX11Shape::shapeCovers(shape, corner));
        QVERIFY(!KyX11Shape::shapeCovers(shape, shadow));

        QProcess compositor;
        compositor.start(QStringLiteral("xcompmgr"), QStringList());
        QVERIFY(compositor.waitForStarted(kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(KyCompositingWatcher::instance()->isCompositing(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(KyX11Shape::shapeCovers(KyX11Shape::boundingShape(id), corner), kWaitMs);
        QVERIFY(KyX11Shape::shapeCovers(KyX11Shape::boundingShape(id), shadow));

        compositor.terminate();
        QVERIFY(compositor.waitForFinished(kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(!KyCompositingWatcher::instance()->isCompositing(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!KyX11Shape::shapeCovers(KyX11Shape::boundingShape(id), corner), kWaitMs);
        QVERIFY(KyX11Shape::shapeCovers(KyX11Shape::boundingShape(id), middle));
    }
};

int main(int argc, char **argv)
{
    KyTest::isolateEnvironment();
    // As the client starts: scaling chosen before the application object exists.
    KyHDPIScaling::initDpiScaling();
    QApplication app(argc, argv);
    KyResources::init();
    TestKyWindowHints tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_kywindowhints.moc"
