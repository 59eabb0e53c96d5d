// The expert media options page offscreen against real stores and the simulated SDK's call log: the records sent
// at construction and for each choice, the keys each choice writes, the restart hints, back, restart and the
// restore of the defaults. Restarts are captured through the page's rebooter.

#include "kycache.h"
#include "kycachekeys.h"
#include "kycombobox.h"
#include "kydialog.h"
#include "kydialogbutton.h"
#include "kytest.h"
#include "mediamanualsettingpage.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"

#include <QJsonArray>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTranslator>

#include <memory>

namespace {
// Upper limit in milliseconds for the polling checks. They return as soon as their condition
// holds, so only a failing run waits this long.
constexpr int kWaitMs = 10000;

// Finds a descendant by object name and type, at any depth. A miss aborts the whole test program
// through qFatal, so callers use the result without a null check; QVERIFY would not compile here
// because it returns without a value.
template <typename T> T *child(QWidget *page, const char *name)
{
    T *widget = page->findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no %s", name);
    return widget;
}

// Builds one record in the form the call log holds it, so that an expected list compares directly
// with the logged "items" array.
QJsonObject item(int name, int type)
{
    return QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("type"), type}};
}

// Sends a press without a release: the links and the back button that the tests drive this way
// have to react to the press itself.
void leftPress(QWidget *widget)
{
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
}

// Every expert key of both stores.
QStringList expertKeys()
{
    // Most options have two keys, one for the index of the box and one for the value behind it;
    // the voice enhancement has a single key. init() removes all of these, so a key left out here
    // would carry a choice from one test or data row into the next.
    return {KyCacheKeys::settingUseOsHandle(),     KyCacheKeys::settingUseOsHandleData(),
            KyCacheKeys::settingCleanReplyVoice(), KyCacheKeys::settingCleanReplyVoiceData(),
            KyCacheKeys::settingBackNoise(),       KyCacheKeys::settingBackNoiseData(),
            KyCacheKeys::settingEncodeSpeed(),     KyCacheKeys::settingEncodeSpeedData(),
            KyCacheKeys::settingDecodeSpeed(),     KyCacheKeys::settingDecodeSpeedData(),
            KyCacheKeys::settingCpature(),         KyCacheKeys::settingCpatureData(),
            KyCacheKeys::settingRender(),          KyCacheKeys::settingRenderData(),
            KyCacheKeys::settingEnhanceVoice()};
}
} // namespace

// Each test builds its own page, so what could leak between tests is the key store, the call log
// and the restart counter; init() resets all three. The rebooter and the started adaptor are set
// up once in initTestCase() and serve the whole run, so they must be in place before the first
// page is constructed.
class TestMediaManualSettingPage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    // Counts calls of the rebooter installed in initTestCase(), which stands in for a real
    // restart.
    int m_reboots = 0;

    // Gives one inner array per setManualMedia call, which keeps batches apart: two records sent
    // together read as one array of two, while two separate calls read as two arrays of one. The
    // tests rely on this to tell a single batch from repeated sending.
    QList<QJsonArray> sentRecords() const
    {
        QList<QJsonArray> sent;
        for (const QJsonObject &call : SimSdkFixture::arguments(m_control, QStringLiteral("setManualMedia")))
            sent << call.value(QStringLiteral("items")).toArray();
        return sent;
    }

    // A user's choice: the box moves, then reports the activation.
    static void choose(QWidget *page, const QString &box, int index)
    {
        auto *combo = page->findChild<KyComboBox *>(box);
        // A failed check in a helper returns from the helper only. The calling test is marked as
        // failed but runs on.
        QVERIFY(combo);
        combo->setCurrentIndex(index);
        // Setting the index from code is not a user activation in Qt's combo boxes, so the signal
        // is emitted by hand. It comes second so that a handler reading the box already sees the
        // new index.
        emit combo->activated(index);
    }

    // Opens the restore dialog through its link and accepts it. The dialog is still visible once
    // the press has returned, so opening it does not block the caller. The button is found by its
    // Chinese text, which ties this helper to a run without a translator installed.
    void confirmRestore(MediaManualSettingPage *page)
    {
        leftPress(child<QLabel>(page, "label_AudioManual_notice_click"));
        KyDialog *dialog = page->restoreDefaultsDialog();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        for (KyDialogButton *button : dialog->findChildren<KyDialogButton *>()) {
            if (button->text() == QStringLiteral("确定")) {
                button->click();
                // Leaves at once, since the click can close the dialog whose buttons are being
                // walked, and since falling out of the loop means failure.
                return;
            }
        }
        QFAIL("no 确定 button");
    }

private slots:
    // The order matters: the user store is opened before the adaptor starts, and the control is
    // fetched after that start has succeeded with 0.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KyCache::instance()->openUserStore(1);
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
        // Replaces the restart for all pages built later. It only counts, so the test process
        // keeps running when a page asks for a restart.
        MediaManualSettingPage::setRebooter([this] {
            ++m_reboots;
            return true;
        });
    }

    // Qt Test runs this before every test function and again before every data row, so each row
    // starts with absent keys, an empty log and no counted restart.
    void init()
    {
        KyCache::instance()->removeKeys(expertKeys());
        m_control->clearCallLog();
        m_reboots = 0;
    }

    // The expected records use the names 0, 1, 2, 4, 5 and 6. With empty stores name 0 is sent
    // with type 2 and the others with 0. In the stored row each type is the stored value: 6 for
    // echo gives item(1, 6), and 4 for noise gives item(2, 4).
    void constructionSendsTheStoredAudioAndCodecOptions_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QJsonArray>("records");
        QTest::newRow("empty stores") << false
                                      << QJsonArray{item(0, 2), item(1, 0), item(2, 0), item(4, 0), item(5, 0),
                                                    item(6, 0)};
        QTest::newRow("stored choices") << true
                                        << QJsonArray{item(0, 1), item(1, 6), item(2, 4), item(4, 1), item(5, 7),
                                                      item(6, 7)};
    }

    void constructionSendsTheStoredAudioAndCodecOptions()
    {
        QFETCH(bool, stored);
        QFETCH(QJsonArray, records);
        KyCache *cache = KyCache::instance();
        if (stored) {
            // For echo, noise and both codec options only the value key is set, so the expected
            // types can come from nowhere but that key. Because the noise index key stays unset in
            // both rows, finding it afterwards would mean the page had written during loading. The
            // stored render value 15 appears in no expected record.
            const QList<QPair<QString, qint32>> values = {
                {KyCacheKeys::settingUseOsHandle(), 1},     {KyCacheKeys::settingUseOsHandleData(), 1},
                {KyCacheKeys::settingCleanReplyVoiceData(), 6}, {KyCacheKeys::settingBackNoiseData(), 4},
                {KyCacheKeys::settingEncodeSpeedData(), 7},  {KyCacheKeys::settingDecodeSpeedData(), 7},
                {KyCacheKeys::settingRender(), 4},          {KyCacheKeys::settingRenderData(), 15}};
            for (const auto &value : values)
                cache->set(value.second, value.first);
            // Stored apart from the list above because it is a boolean, while the list holds
            // 32-bit integers. It is sent as type 1 under name 4.
            cache->set(true, KyCacheKeys::settingEnhanceVoice());
        }
        MediaManualSettingPage page;
        // The outer list has exactly one element, so all six records must go out in one call; six
        // single calls would fail.
        QCOMPARE(sentRecords(), QList<QJsonArray>{records});
        // Loading is no choice: it writes nothing back.
        QCOMPARE(cache->contains(KyCacheKeys::settingBackNoise()), false);
        QCOMPARE(child<KyComboBox>(&page, "comboBox_AudioManual_useOsHandle")->currentIndex(), stored ? 1 : 0);
        // The stored render index 4 selects "OpenGL"; without a stored index the box shows its
        // first choice.
        QCOMPARE(child<KyComboBox>(&page, "comboBox_VideoManual_render")->currentText(),
                 stored ? QStringLiteral("OpenGL") : QStringLiteral("自动"));
    }

    // Index and value differ, which is why both keys are checked: echo index 1 stands for value 6,
    // noise index 4 for value 5, render index 4 for value 15. An empty record array goes with a
    // restart hint, since those choices are stored but not sent.
    void aChoiceStoresBothKeysAndSendsOnlyWhatTheSdkTakesNow_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("indexKey");
        QTest::addColumn<QString>("valueKey");
        QTest::addColumn<int>("value");
        QTest::addColumn<QJsonArray>("sent");
        QTest::addColumn<QString>("hint");
        QTest::newRow("echo enhanced") << "comboBox_AudioManual_cleanReplyVoice" << 1
                                       << KyCacheKeys::settingCleanReplyVoice()
                                       << KyCacheKeys::settingCleanReplyVoiceData() << 6 << QJsonArray{item(1, 6)}
                                       << QString();
        QTest::newRow("noise high") << "comboBox_AudioManual_backgroundNoise" << 4 << KyCacheKeys::settingBackNoise()
                                    << KyCacheKeys::settingBackNoiseData() << 5 << QJsonArray{item(2, 5)} << QString();
        QTest::newRow("decode software") << "comboBox_VideoManual_decodeSpeed" << 1
                                         << KyCacheKeys::settingDecodeSpeed() << KyCacheKeys::settingDecodeSpeedData()
                                         << 7 << QJsonArray{item(6, 7)} << QString();
        QTest::newRow("render OpenGL") << "comboBox_VideoManual_render" << 4 << KyCacheKeys::settingRender()
                                       << KyCacheKeys::settingRenderData() << 15 << QJsonArray() << "label_rebot_2";
        QTest::newRow("capture DirectShow") << "comboBox_VideoManual_capture" << 1 << KyCacheKeys::settingCpature()
                                            << KyCacheKeys::settingCpatureData() << 11 << QJsonArray()
                                            << "label_rebot";
    }

    void aChoiceStoresBothKeysAndSendsOnlyWhatTheSdkTakesNow()
    {
        QFETCH(QString, box);
        QFETCH(int, index);
        QFETCH(QString, indexKey);
        QFETCH(QString, valueKey);
        QFETCH(int, value);
        QFETCH(QJsonArray, sent);
        QFETCH(QString, hint);
        MediaManualSettingPage page;
        // The box must lie on the current page, because a hint label counts as visible only when
        // all its parents are shown.
        page.setMediaManualType(box.contains(QLatin1String("Video")) ? KyMediaManualVideo : KyMediaManualAudio);
        page.show();
        // Construction has already sent its own batch; clearing here leaves only what the choice
        // causes.
        m_control->clearCallLog();
        choose(&page, box, index);
        KyCache *cache = KyCache::instance();
        // The fallback of -1 is no valid index, so a missing key cannot pass for a stored 0.
        QCOMPARE(cache->getInt32(indexKey, -1), index);
        QCOMPARE(cache->getInt32(valueKey, -1), value);
        // An empty expected array means no call at all, not a call with an empty item list.
        QCOMPARE(sentRecords(), sent.isEmpty() ? QList<QJsonArray>() : QList<QJsonArray>{sent});
        // Both labels are checked in every row, so the wrong hint showing fails as well as the
        // right one missing.
        for (const char *label : {"label_rebot", "label_rebot_2"})
            QCOMPARE(child<QLabel>(&page, label)->isVisible(), hint == QLatin1String(label));
        if (hint.isEmpty())
            return;
        // The restart link restarts; opening the page again hides the hints.
        leftPress(page.findChild<QLabel *>(hint));
        // Compared without waiting: the link calls the rebooter directly from the press, unlike
        // the restore, which restarts later.
        QCOMPARE(m_reboots, 1);
        page.setMediaManualType(KyMediaManualVideo);
        QVERIFY(!page.findChild<QLabel *>(hint)->isVisible());
    }

    void typeChoosesThePageAndBackReturnsToIt_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("hint");
        QTest::newRow("audio") << 0 << "page_Audio" << "专业人员的帮助下进行音频配置。如果您不小心进行了修改，您还可一键";
        QTest::newRow("video") << 1 << "page_Video" << "专业人员的帮助下进行视频频配置。如果您不小心进行了修改，您还可一键";
    }

    // The page is never shown here, so choosing the type and pressing back must work on a hidden
    // widget too. The signal has to carry back the type that was set.
    void typeChoosesThePageAndBackReturnsToIt()
    {
        QFETCH(int, type);
        QFETCH(QString, page);
        QFETCH(QString, hint);
        MediaManualSettingPage options;
        options.setMediaManualType(KyMediaManualType(type));
        QCOMPARE(child<QStackedWidget>(&options, "stackedWidget")->currentWidget()->objectName(), page);
        QCOMPARE(child<QLabel>(&options, "label_AudioManual_notice_2")->text(), hint);
        QSignalSpy back(&options, &MediaManualSettingPage::mediaManualBack);
        leftPress(child<QPushButton>(&options, "bt_AudioManual_back"));
        QCOMPARE(back.size(), 1);
        QCOMPARE(back.first().first().value<KyMediaManualType>(), KyMediaManualType(type));
    }

    // The hint's first part breaks between its clauses at any width, so its last words ("请在") never stand alone on
    // a line; every line fits, and nothing is lost. A wide page keeps it on one line.
    void hintBreaksBetweenClauses_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("settings page") << 620;
        QTest::newRow("narrow") << 400;
        QTest::newRow("wide") << 1400;
    }

    void hintBreaksBetweenClauses()
    {
        QFETCH(int, width);
        MediaManualSettingPage options;
        options.setMediaManualType(KyMediaManualAudio);
        options.resize(width, 500);
        options.show();
        QVERIFY(QTest::qWaitForWindowExposed(&options));
        auto *label = child<QLabel>(&options, "label_AudioManual_notice");
        const QString source =
            QStringLiteral("通常无需设置，系统自动为您选择最合适的方案。如果您不了解操作的后果，请勿随意修改"
                           "配置，出现音频问题时，请在");
        // Polled because the text can be laid out again after the window appears. With the line
        // breaks removed it must equal the source, so wrapping may only insert breaks.
        QTRY_COMPARE(label->text().remove(QLatin1Char('\n')), source);
        const QStringList lines = label->text().split(QLatin1Char('\n'));
        const QString marks = QStringLiteral("，。");
        for (int i = 0; i < lines.size(); ++i) {
            QVERIFY2(label->fontMetrics().horizontalAdvance(lines.at(i)) <= label->contentsRect().width(),
                     qPrintable(lines.at(i)));
            // The last line is exempt because the source text itself ends in the middle of a
            // clause.
            if (i + 1 < lines.size())
                QVERIFY2(marks.contains(lines.at(i).right(1)), qPrintable(lines.at(i)));
        }
        QVERIFY2(lines.last() != QStringLiteral("请在"), qPrintable(label->text()));
        if (width >= 1400)
            QCOMPARE(lines.size(), 1);
    }

    // A reset sends only what it changes: noise moved to index 4 gives the single record item(2,
    // 0), while a page already at its defaults sends nothing.
    void restoreResetsTheCurrentPageAndRestarts_data()
    {
        QTest::addColumn<bool>("noiseHigh");
        QTest::addColumn<QList<QJsonArray>>("sent");
        QTest::newRow("noise high") << true << QList<QJsonArray>{QJsonArray{item(2, 0)}};
        QTest::newRow("all at defaults") << false << QList<QJsonArray>();
    }

    void restoreResetsTheCurrentPageAndRestarts()
    {
        QFETCH(bool, noiseHigh);
        QFETCH(QList<QJsonArray>, sent);
        MediaManualSettingPage page;
        page.setMediaManualType(KyMediaManualAudio);
        page.show();
        // Changes an option of the video page while the audio page is current, to prove further
        // down that the reset leaves it alone.
        choose(&page, QStringLiteral("comboBox_VideoManual_render"), 4);
        if (noiseHigh)
            choose(&page, QStringLiteral("comboBox_AudioManual_backgroundNoise"), 4);
        m_control->clearCallLog();
        confirmRestore(&page);
        QCOMPARE(sentRecords(), sent);
        KyCache *cache = KyCache::instance();
        // An option already at its default is not written either, so in the second row the key
        // stays absent and reads as -1.
        QCOMPARE(cache->getInt32(KyCacheKeys::settingBackNoise(), -1), noiseHigh ? 0 : -1);
        QCOMPARE(cache->getInt32(KyCacheKeys::settingBackNoiseData(), -1), noiseHigh ? 0 : -1);
        // The video options are another page's: untouched.
        QCOMPARE(child<KyComboBox>(&page, "comboBox_VideoManual_render")->currentIndex(), 4);
        QCOMPARE(cache->getInt32(KyCacheKeys::settingRenderData(), -1), 15);
        // The restart is deferred: right after the confirmation nothing has been counted yet, and
        // the call arrives once the event loop runs.
        QCOMPARE(m_reboots, 0);
        QTRY_COMPARE_WITH_TIMEOUT(m_reboots, 1, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!page.restoreDefaultsDialog(), kWaitMs);
        // After the reset a choice is handled once again.
        m_control->clearCallLog();
        // Exactly one batch is expected. If the reset left the handler connected twice, the same
        // choice would be logged twice.
        choose(&page, QStringLiteral("comboBox_AudioManual_cleanReplyVoice"), 1);
        QCOMPARE(sentRecords(), (QList<QJsonArray>{QJsonArray{item(1, 6)}}));
    }

    // Installs the English translator on an existing page and removes it again, so the items must
    // be renamed in place, in both directions.
    void languageChangeTranslatesTheItems()
    {
        MediaManualSettingPage page;
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/translations/en_US.qm")));
        QCoreApplication::installTranslator(&english);
        auto *echo = child<KyComboBox>(&page, "comboBox_AudioManual_cleanReplyVoice");
        auto *render = child<KyComboBox>(&page, "comboBox_VideoManual_render");
        // The language change reaches the page as a posted event.
        QTRY_COMPARE_WITH_TIMEOUT(echo->itemText(1), QStringLiteral("Enhance"), kWaitMs);
        QCOMPARE(render->itemText(0), QStringLiteral("Auto"));
        QCOMPARE(render->itemText(3), QStringLiteral("Windows GDI"));
        QCOMPARE(child<QPushButton>(&page, "bt_AudioManual_back")->text(), QStringLiteral("Back"));
        QCoreApplication::removeTranslator(&english);
        QTRY_COMPARE_WITH_TIMEOUT(echo->itemText(1), QStringLiteral("增强"), kWaitMs);
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
KY_TEST_MAIN(TestMediaManualSettingPage)
#include "tst_mediamanualsettingpage.moc"
