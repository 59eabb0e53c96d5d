// The caption handler against the simulated SDK: when the spoken language reaches the SDK (later through the tool
// bar's state, on the next turn through the caption button, 0 at once when off), captions arriving through the
// SDK's callbacks, the 5 s hide, the stopped handler, the stacking that follows a widget, and the starting
// languages by the interface language and the English support.

#include "baselabel.h"
#include "kyuilanguage.h"
#include "events/quickapplication.h"
#include "kyaicaptionhandler.h"
#include "kyaicaptionitemview.h"
#include "kyaicaptionmenu.h"
#include "kyaicaptionview.h"
#include "kytest.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {
constexpr int kWaitMs = 10000;
constexpr int kDeferredMs = 2000;
constexpr int kHideMs = 5000;
// Timers may fire a little early by the clock the test reads: a coarse timer by up to 5 % of its interval, and the
// test's clock rounds apart from the timer's.
constexpr int kEarlyMs = 150;
constexpr int kCoarseEarlyMs = kHideMs / 10;

class RaiseListener : public QObject
{
    Q_OBJECT

public:
    int raised = 0;
    int menuShown = 0;
    int menuHidden = 0;

    RaiseListener()
    {
        QuickApplication::connectUnsubscribeOnDestroyed(this);
        QuickApplication::subscibeEvent(this, "sigAICaptionViewRaised", -1);
        QuickApplication::subscibeEvent(this, "sigAICaptionMenuVisible", -1);
    }

public slots:
    void on_sigAICaptionViewRaised(bool value) { raised += value ? 1 : 0; }
    void on_sigAICaptionMenuVisible(bool visible) { (visible ? menuShown : menuHidden) += 1; }

protected:
    bool event(QEvent *e) override { return dispatchQuickEvent(this, e) || QObject::event(e); }
};

PyxaSDK::KyAICaptionInfo caption(const char *key, const char *text)
{
    PyxaSDK::KyAICaptionInfo info;
    info.captionKey = PyxaSDK::KyString(key);
    info.speakerName = PyxaSDK::KyString("Alice");
    info.text = PyxaSDK::KyString(text);
    info.translation = PyxaSDK::KyString("Hello");
    info.sourceLanguage = PyxaSDK::KyAICaptionLanguage_CHINESE;
    info.targetLanguage = PyxaSDK::KyAICaptionLanguage_ENGLISH;
    return info;
}
} // namespace

class TestAICaptionHandler : public QObject
{
    Q_OBJECT

    PyxaSim::IPyxaSimControl *m_control = nullptr;
    QTemporaryDir m_dir;
    QString m_language = QStringLiteral("zh_CN");
    std::unique_ptr<QWidget> m_window;
    QWidget *m_anchor = nullptr;

    QList<int> languages() const
    {
        QList<int> values;
        for (const QJsonObject &call : SimSdkFixture::arguments(m_control, QStringLiteral("setAICaptionLanguage")))
            values << call.value(QStringLiteral("language")).toInt();
        return values;
    }

    // A caption through the SDK's own callback thread, received by the adaptor's signal.
    void deliver(const PyxaSDK::KyAICaptionInfo &info)
    {
        QSignalSpy received(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigAICaptionInfoChanged);
        QVERIFY(m_control->post([info](PyxaSDK::IPyxaSDKCallbacks &cb) { cb.onAICaptionInfoChanged(info); }));
        QVERIFY(received.wait(kWaitMs));
    }

    void answerEnglishSupport(bool support)
    {
        QSignalSpy answered(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigAICaptionLanguageSupportResult);
        QVERIFY(m_control->post(
            [support](PyxaSDK::IPyxaSDKCallbacks &cb) { cb.onAICaptionLanguageSupportResult(support); }));
        QVERIFY(answered.wait(kWaitMs));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KyUiLanguage::setReader([this] { return m_language; });
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
    }

    void init()
    {
        m_language = QStringLiteral("zh_CN");
        answerEnglishSupport(true);
        m_window = std::make_unique<QWidget>();
        m_window->resize(1000, 600);
        m_anchor = new QWidget(m_window.get());
        m_anchor->setGeometry(0, 520, 1000, 80);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_control->clearCallLog();
    }

    void cleanup() { m_window.reset(); }

    // The caption button sends the language on the next turn of the event loop; the tool bar's state 2000 ms
    // later; off sends 0 at once. Without a view nothing reaches the SDK.
    void languageReachesTheSdk_data()
    {
        QTest::addColumn<bool>("throughButton");
        QTest::addColumn<int>("minimumMs");
        QTest::addColumn<int>("maximumMs");
        QTest::newRow("caption button") << true << 0 << kDeferredMs - kEarlyMs;
        QTest::newRow("tool bar state") << false << kDeferredMs - kEarlyMs << kWaitMs;
    }

    void languageReachesTheSdk()
    {
        QFETCH(bool, throughButton);
        QFETCH(int, minimumMs);
        QFETCH(int, maximumMs);
        KyAICaptionHandler handler(m_window.get());
        handler.setCaptionEnabled(true, false);
        QVERIFY(languages().isEmpty());

        if (!throughButton) {
            handler.showView(m_window.get(), m_anchor, false);
            QCOMPARE(languages(), QList<int>{0});
            m_control->clearCallLog();
        }
        QElapsedTimer clock;
        clock.start();
        if (throughButton)
            handler.showView(m_window.get(), m_anchor, true);
        else
            handler.setCaptionEnabled(true, false);
        QVERIFY(languages().isEmpty());
        // The language goes out from a timer of the GUI thread: keep its event loop running while waiting.
        QTRY_VERIFY_WITH_TIMEOUT(!languages().isEmpty(), kWaitMs);
        const qint64 elapsed = clock.elapsed();
        QVERIFY2(elapsed >= minimumMs && elapsed <= maximumMs, qPrintable(QString::number(elapsed)));
        QCOMPARE(languages(), QList<int>{1});

        handler.setCaptionEnabled(false, false);
        QCOMPARE(languages(), (QList<int>{1, 0}));
        QVERIFY(!handler.view()->isVisible());
    }

    // Switched off before the deferred language goes out: the SDK hears only the 0.
    void switchingOffCancelsThePendingLanguage()
    {
        KyAICaptionHandler handler(m_window.get());
        handler.showView(m_window.get(), m_anchor, true);
        handler.setCaptionEnabled(false, false);
        QTest::qWait(50);
        QCOMPARE(languages(), QList<int>{0});
    }

    // A caption shows the panel; 5 s after the last one it hides and empties, and un-hiding the window's views does
    // not bring it back before the next caption.
    void panelHidesFiveSecondsAfterTheLastCaption()
    {
        KyAICaptionHandler handler(m_window.get());
        handler.showView(m_window.get(), m_anchor, true);
        KyAICaptionView *view = handler.view();
        deliver(caption("k1", "大家好"));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(view->isVisible());
        QCOMPARE(view->row1()->textLabel()->text(), QStringLiteral("大家好"));

        handler.setViewHidden(true);
        QVERIFY(!view->isVisible());
        handler.setViewHidden(false);
        QVERIFY(view->isVisible());

        QTRY_VERIFY_WITH_TIMEOUT(!view->isVisible(), kWaitMs);
        QVERIFY2(clock.elapsed() >= kHideMs - kCoarseEarlyMs, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(view->row1()->text(), QString());
        QCOMPARE(view->captionCount(), 0);
        handler.setViewHidden(false);
        QVERIFY(!view->isVisible());

        deliver(caption("k2", "谢谢"));
        QVERIFY(view->isVisible());
    }

    // While the window's content is hidden captions update the rows without showing the panel.
    void hiddenParentKeepsThePanelHidden()
    {
        KyAICaptionHandler handler(m_window.get());
        handler.showView(m_window.get(), m_anchor, true);
        m_window->hide();
        deliver(caption("k1", "大家好"));
        QVERIFY(handler.view()->isHidden());
        QCOMPARE(handler.view()->captionCount(), 1);
        m_window->show();
        handler.setViewHidden(false);
        QVERIFY(handler.view()->isVisible());
        QCOMPARE(handler.view()->row1()->textLabel()->text(), QStringLiteral("大家好"));
    }

    // After stop captions are ignored and switching on only keeps the panel hidden; off captions are ignored too.
    void stoppedHandlerIgnoresCaptions()
    {
        KyAICaptionHandler handler(m_window.get());
        handler.showView(m_window.get(), m_anchor, true);
        deliver(caption("k1", "大家好"));
        QVERIFY(handler.view()->isVisible());
        handler.stop();
        QVERIFY(handler.isStopped());
        QVERIFY(!handler.view()->isVisible());
        QCOMPARE(handler.view()->captionCount(), 0);

        m_control->clearCallLog();
        handler.setCaptionEnabled(true, false);
        deliver(caption("k2", "谢谢"));
        QVERIFY(!handler.view()->isVisible());
        QCOMPARE(handler.view()->captionCount(), 0);
        QTest::qWait(50);
        QVERIFY(languages().isEmpty());

        KyAICaptionHandler off(m_window.get());
        off.showView(m_window.get(), m_anchor, false);
        off.stop(); // not on: stays usable
        QVERIFY(!off.isStopped());
        deliver(caption("k3", "再见"));
        QCOMPARE(off.view()->captionCount(), 0);
    }

    // A change in the stacking of the watched widget raises the panel and tells the recording view.
    void stackingChangeRaisesThePanel()
    {
        RaiseListener listener;
        KyAICaptionHandler handler(m_window.get());
        handler.showView(m_window.get(), m_anchor, true);
        QWidget cover(m_window.get());
        cover.setGeometry(0, 0, 1000, 600);
        cover.show();
        handler.attachTo(&cover);
        QList<QWidget *> order;
        for (QObject *child : m_window->children())
            if (auto *w = qobject_cast<QWidget *>(child))
                order << w;
        QVERIFY(order.indexOf(handler.view()) < order.indexOf(&cover));

        cover.lower();
        QTRY_COMPARE(listener.raised, 1);
        QCOMPARE(m_window->children().last(), handler.view());
    }

    // The menu starts in English only with the English interface and English captions supported; its speaker
    // choice is what the SDK hears, and a change while captions are off sends nothing.
    void startingLanguages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("englishSupported");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("sdkLanguage");
        QTest::newRow("Chinese interface") << "zh_CN" << true << 0 << 1;
        QTest::newRow("English interface") << "en_US" << true << 1 << 2;
        QTest::newRow("English interface, English not supported") << "en_US" << false << 0 << 1;
        QTest::newRow("Traditional Chinese interface") << "zh_TW" << true << 0 << 1;
    }

    void startingLanguages()
    {
        QFETCH(QString, language);
        QFETCH(bool, englishSupported);
        QFETCH(int, index);
        QFETCH(int, sdkLanguage);
        m_language = language;
        answerEnglishSupport(englishSupported);
        KyAICaptionHandler handler(m_window.get());
        QCOMPARE(handler.isEnglishSupported(), englishSupported);

        RaiseListener listener;
        handler.showMenu(m_window.get(), m_anchor);
        KyAICaptionMenu *menu = handler.menu();
        QVERIFY(menu->isVisible());
        QVERIFY(handler.isMenuVisible());
        QTRY_COMPARE(listener.menuShown, 1);
        QCOMPARE(menu->speakerLanguage(), index);
        QCOMPARE(menu->captionLanguage(), index);
        handler.showMenu(m_window.get(), m_anchor); // toggles
        QVERIFY(!menu->isVisible());
        QTRY_COMPARE(listener.menuHidden, 1);

        // Off: choosing the other spoken language sends nothing.
        menu->onSpeakerItemToggled(1 - index, true);
        QTest::qWait(50);
        QVERIFY(languages().isEmpty());
        menu->onSpeakerItemToggled(index, true);

        handler.showView(m_window.get(), m_anchor, true);
        QCOMPARE(handler.view()->captionLanguage(), index);
        QTRY_VERIFY_WITH_TIMEOUT(!languages().isEmpty(), kWaitMs);
        QCOMPARE(languages(), QList<int>{sdkLanguage});

        // On: a change of the spoken language goes out at once; a change of the display language only changes the
        // panel.
        m_control->clearCallLog();
        menu->onSpeakerItemToggled(1 - index, true);
        QCOMPARE(languages(), QList<int>{sdkLanguage == 1 ? 2 : 1});
        menu->onCaptionItemToggled(2, true);
        QCOMPARE(handler.view()->captionLanguage(), 2);
        QCOMPARE(languages().size(), 1);

        // Captions becoming unavailable bring the menu back to the defaults.
        handler.setCaptionEnabled(false, true);
        QCOMPARE(menu->speakerLanguage(), index);
        QCOMPARE(menu->captionLanguage(), index);
    }
};

KY_TEST_MAIN(TestAICaptionHandler)
#include "tst_aicaptionhandler.moc"
