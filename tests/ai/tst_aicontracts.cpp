// The AI-feature classes as the meeting kit and the meeting window use them: their signals and slots, the SDK
// calls they make (virtual background off on a ban, caption language, interpretation channel), the caption bar and
// the interpretation widgets.

#include "aifacemanager.h"
#include "kyuilanguage.h"
#include "baselabel.h"
#include "faceoptionsdialog.h"
#include "kyaicaptionhandler.h"
#include "kyaicaptionitemview.h"
#include "kyaicaptionview.h"
#include "kyaivideomanager.h"
#include "kytest.h"
#include "metaobjecttable.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"
#include "subtitlebar.h"
#include "translateadapator.h"
#include "translateitemview.h"
#include "translatepassview.h"
#include "translationdialog.h"
#include "translatordialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <map>

namespace {
// Drives the AI-feature classes against a simulated SDK and reads from its call log what they
// asked for. initTestCase() starts the adaptor once and fetches the control, init() empties the
// log before a test, and calls() waits for an operation and returns its logged arguments as JSON.
// The video manager and the interpretation adapter are shared instances whose state outlives a
// test, so the tests put them into a known state first or reset them at the end. Other checks need
// no SDK call: signatures read from the meta-objects, and the geometry, texts and signals of the
// widgets.
constexpr int kWaitMs = 10000;

// Interpretation between Chinese (id 1) and English (id 2).
PyxaSDK::KyTranlationSource interpretation(int type, int assigned, bool originalEnabled, bool translator)
{
    // Source 1 and target 2 are fixed whatever language is assigned; the parameters vary the kind
    // of message, the assignment, the original sound and the interpreter role.
    PyxaSDK::KyTranlationSource message;
    message.type = type;
    const PyxaSDK::KyTranslationChannel channels[] = {{1, "中文", "Chinese"}, {2, "英语", "English"}};
    // The count is written out, so it must be changed together with the list above.
    message.channels = PyxaSDK::KyArray<PyxaSDK::KyTranslationChannel>(channels, 2);
    message.assignedLanguageId = assigned;
    message.originalEnabled = originalEnabled;
    message.sourceLanguageId = 1;
    message.targetLanguageId = 2;
    message.isTranslator = translator;
    return message;
}
} // namespace

// Qt Test runs the slots in the order they are declared, on one object, so the control and the
// temporary directory serve all of them.
class TestAiContracts : public QObject
{
    Q_OBJECT

    PyxaSim::IPyxaSimControl *m_control = nullptr;
    // Holds the adaptor's logs. As a member it outlives the tests, and the directory is removed
    // when it is destroyed.
    QTemporaryDir m_dir;

    // The arguments of the calls of `operation` logged since the last clear, once `count` of them are there.
    QList<QJsonObject> calls(const char *operation, int count)
    {
        // On a timeout the list is empty, so callers compare its size before they use first().
        // That comparison also catches surplus calls, as the log may hold more than were waited
        // for.
        if (!m_control->waitForOperation(operation, count, kWaitMs))
            return {};
        return SimSdkFixture::arguments(m_control, QLatin1String(operation));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // A fixed interface language keeps the texts independent of the machine the test runs on.
        KyUiLanguage::setReader([] { return QStringLiteral("zh_CN"); });
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        // A failure here makes Qt Test skip the test functions, so they can use the control
        // without checking it.
        QVERIFY(m_control);
    }

    // Counts in a test therefore start at 0, whatever the one before it caused.
    void init() { m_control->clearCallLog(); }

    void metaObjectsCarryTheirSignalsAndSlots_data()
    {
        // The signatures are in Qt's normalized form, without spaces or argument names. Types are
        // compared as text, so a namespace written differently in a declaration makes another
        // signature. The last column is true for a signal and false for a slot.
        KyTest::addMetaObjectRows({
            {"AIFaceManager", "sigEBChanged(bool)", true},
            {"AIFaceManager", "sigFaceChanged(PyxaSDK::KyFace)", true},
            {"AIFaceManager", "sigFaceInfoChanged(QList<FaceInfo>)", true},
            {"AIFaceManager", "sigFDChanged(bool)", true},
            {"AIFaceManager", "sigFDMode(int)", true},
            {"KyAIVideoManager", "onCanUseVideoVirtualBackground(bool)", false},
            {"KyAIVideoManager", "onMeetingDisableVirtualBackground(bool)", false},
            {"SubtitleBar", "visibleChanged(bool)", true},
            {"SubtitleBar", "positionChanged()", true},
            {"TransLateAdapator", "sigTranslationChanged(Translate::TranlationSource,bool)", true},
            {"TransLateAdapator", "sigTranslationConfig(bool)", true},
            {"TranslationDialog", "sigTranslateDialogClose()", true},
            {"TranslatorDialog", "sigSureTranslate(Translate::TranlationSource)", true},
            {"TranslatePassView", "sigToLanguageIdChanged(int)", true},
            {"FaceOptionsDialog", "onClickFD(int)", false},
            {"KyAICaptionHandler", "onAICaptionInfoChanged(PyxaSDK::KyAICaptionInfo)", false},
        });
    }

    void metaObjectsCarryTheirSignalsAndSlots()
    {
        QFETCH(QString, className);
        QFETCH(QString, signature);
        QFETCH(bool, isSignal);
        // The keys leave out the namespace, as in the table. at() throws for an unknown key, so a
        // row for a new class needs an entry here too.
        const std::map<QString, const QMetaObject *> metas{
            {"AIFaceManager", &AIFaceManager::staticMetaObject},
            {"KyAIVideoManager", &KyAIVideoManager::staticMetaObject},
            {"SubtitleBar", &SubtitleBar::staticMetaObject},
            {"TransLateAdapator", &Translate::TransLateAdapator::staticMetaObject},
            {"TranslationDialog", &TranslationDialog::staticMetaObject},
            {"TranslatorDialog", &TranslatorDialog::staticMetaObject},
            {"TranslatePassView", &TranslatePassView::staticMetaObject},
            {"FaceOptionsDialog", &FaceOptionsDialog::staticMetaObject},
            {"KyAICaptionHandler", &KyAICaptionHandler::staticMetaObject},
        };
        QVERIFY(KyTest::hasMethod(metas.at(className), signature, isSignal));
    }

    // A meeting that bans virtual backgrounds switches them off.
    void banSwitchesTheVirtualBackgroundOff()
    {
        KyAIVideoManager *manager = KyAIVideoManager::getInstance();
        // The manager is shared, so the background is first allowed and a ban lifted; the ban
        // below is then a real change.
        manager->onCanUseVideoVirtualBackground(true);
        manager->onMeetingDisableVirtualBackground(false);
        QVERIFY(manager->meetingAllows());
        // The two calls above may have reached the SDK as well; after this, the log holds what the
        // ban causes.
        m_control->clearCallLog();
        manager->onMeetingDisableVirtualBackground(true);
        const QList<QJsonObject> modes = calls("setVirtualBgMode", 1);
        QCOMPARE(modes.size(), 1);
        QCOMPARE(modes.first().value(QStringLiteral("mode")).toInt(), 0);
        QVERIFY(!manager->meetingAllows());
    }

    // Off gives caption language 0 and hides the view; on gives the speaker language.
    void captionsSwitchTheSdkLanguage()
    {
        QWidget window;
        window.resize(800, 600);
        KyAICaptionHandler handler(&window);
        handler.showView(&window, &window, true);
        // The call may be logged with a delay, so this polls while events are processed instead of
        // comparing once.
        QTRY_COMPARE(SimSdkFixture::count(m_control, QStringLiteral("setAICaptionLanguage")), 1);
        // Off is 0, so a language that is on needs another value, here 1.
        QCOMPARE(calls("setAICaptionLanguage", 1).value(0).value(QStringLiteral("language")).toInt(), 1);
        handler.setDisplayArea(10, 0, 20, 30);
        QVERIFY(handler.view());
        // Left 10, right 20 and bottom 30 leave a width of 800 - 30 = 770, and y is 600 - 30 - 77
        // = 493.
        QCOMPARE(handler.view()->geometry(), QRect(10, 600 - 30 - 77, 800 - 30, 77));

        handler.setCaptionEnabled(false, 0);
        // The call that switched captions on is still in the log, so two are waited for and the
        // last one is the switch-off.
        const QList<QJsonObject> languages = calls("setAICaptionLanguage", 2);
        QCOMPARE(languages.size(), 2);
        QCOMPARE(languages.last().value(QStringLiteral("language")).toInt(), 0);
        QVERIFY(!handler.isEnabled());
        QVERIFY(!handler.view()->isVisible());
        QVERIFY(!handler.isMenuVisible());
        QVERIFY(handler.isEnglishSupported());
    }

    // Captions arrive only while on; the display language chooses the text.
    void captionViewShowsTheLatestCaption()
    {
        QWidget window;
        window.resize(800, 600);
        // The view is a child of this window and could not be visible if the window were not
        // shown.
        window.show();
        KyAICaptionHandler handler(&window);
        handler.showView(&window, nullptr, true);
        handler.setCaptionEnabled(true, false);
        PyxaSDK::KyAICaptionInfo info;
        info.text = PyxaSDK::KyString("你好");
        info.translation = PyxaSDK::KyString("Hello");
        info.sourceLanguage = PyxaSDK::KyAICaptionLanguage_CHINESE;
        info.targetLanguage = PyxaSDK::KyAICaptionLanguage_ENGLISH;
        info.speakerName = PyxaSDK::KyString("Bob");
        handler.onAICaptionInfoChanged(info);
        KyAICaptionView *view = handler.view();
        QVERIFY(view);
        // The name label adds the colon itself, so "Bob" and "你好" read together as "Bob:你好".
        QCOMPARE(view->row1()->nameLabel()->text() + view->row1()->textLabel()->text(), QStringLiteral("Bob:你好"));
        QVERIFY(view->isVisible());
        handler.setCaptionEnabled(false, false);
        // A caption that arrives after switching off must not bring the view back.
        handler.onAICaptionInfoChanged(info);
        QVERIFY(!view->isVisible());
    }

    // Static captions are centred and elided; scrolling ones start outside the right edge; every position change is
    // announced once; showing and hiding are announced.
    void subtitleBarPlacesTheCaption()
    {
        QWidget area;
        area.resize(400, 300);
        area.show();
        SubtitleBar bar(&area);
        QSignalSpy visible(&bar, &SubtitleBar::visibleChanged);
        QSignalSpy moved(&bar, &SubtitleBar::positionChanged);
        const QString longText(200, QLatin1Char('x'));
        // The first argument chooses the place: 2 puts the bar at the bottom, so at 50 px high it
        // starts at 300 - 50 = 250, and 0 puts it at the top.
        bar.setCaption(2, false, 1, 400, 300, Qt::white, QColor(0, 0, 0, 128), longText, 0, 0);
        QCOMPARE(bar.geometry(), QRect(0, 250, 400, 50));
        QVERIFY(bar.label()->text().endsWith(QChar(0x2026)));
        QCOMPARE(moved.count(), 1);
        QCOMPARE(visible.count(), 1);
        QCOMPARE(visible.first().first().toBool(), true);
        // The style sheet writes the alpha first: 128 is 0x80, followed by black.
        QVERIFY(bar.styleSheet().contains(QStringLiteral("#80000000")));

        bar.setCaption(2, true, 0, 400, 300, Qt::white, Qt::black, longText, 0, 0);
        // The bar is still at the bottom, so going over to scrolling does not count as a move.
        QCOMPARE(moved.count(), 1);
        QVERIFY(bar.isScrolling());
        QCOMPARE(bar.label()->text(), longText);
        // The label starts just past the 400 px wide bar. No event loop runs in between, so a
        // timer cannot have moved it yet.
        QCOMPARE(bar.label()->x(), 400);
        bar.setCaption(0, true, 0, 400, 300, Qt::white, Qt::black, longText, 0, 0);
        QCOMPARE(bar.pos(), QPoint(0, 0));
        QCOMPARE(moved.count(), 2);
        // Clicks on the caption go through to what lies beneath it.
        QVERIFY(bar.testAttribute(Qt::WA_TransparentForMouseEvents));
        bar.hide();
        QCOMPARE(visible.last().first().toBool(), false);
    }

    // A host assignment is told to the service without opening the channel; the listening reset leaves with 0.
    void interpretationGoesToTheSdk()
    {
        Translate::TransLateAdapator *adapter = Translate::TransLateAdapator::getInstance();
        QSignalSpy changed(adapter, &Translate::TransLateAdapator::sigTranslationChanged);
        // Language 2 is assigned with the original sound off, which is why the original must read
        // as closed below.
        adapter->dealWsMsg(interpretation(2, 2, false, false));
        QCOMPARE(changed.count(), 1);
        QVERIFY(adapter->isOriginalClosed());
        const QList<QJsonObject> configs = calls("sendTranslationLanguageConfig", 1);
        QCOMPARE(configs.size(), 1);
        const QJsonObject json = configs.first().value(QStringLiteral("json")).toObject();
        QCOMPARE(json.value(QStringLiteral("languageId")).toInt(), 2);
        QCOMPARE(json.value(QStringLiteral("originalEnable")).toBool(), false);
        // Counted after the configuration call has been seen, so the message has already been
        // acted on.
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("openLanguageChannel")), 0);
        const Translate::TranlationSource source = adapter->translationSource();
        QVERIFY(source.valid);
        QCOMPARE(int(source.channels.size()), 2);
        QCOMPARE(Translate::TransLateAdapator::languageIcon(source.channels[1]), QStringLiteral("us1"));

        // Any value other than 0.5 would do: it makes the return to 0.5 visible. The reset also
        // opens the original again, which the message had closed.
        adapter->setOriginalVolume(0.3f);
        adapter->resetOriginal();
        QCOMPARE(calls("resetLanguageChannel", 1).value(0).value(QStringLiteral("leaveAll")).toBool(), false);
        QCOMPARE(adapter->originalVolume(), 0.5f);
        QVERIFY(!adapter->isOriginalClosed());

        adapter->reset();
        QVERIFY(!adapter->translationSource().valid);
        QVERIFY(adapter->translationSource().channels.empty());
        // reset() empties the channels and the valid flag but keeps the last language, so valid
        // has to be checked before languageId is relied on.
        QCOMPARE(adapter->translationSource().languageId, 2);
    }

    // The listener's dialog lists the channels and applies the choice; the interpreter's widgets show both languages.
    void interpretationWidgets()
    {
        Translate::TransLateAdapator *adapter = Translate::TransLateAdapator::getInstance();
        adapter->dealWsMsg(interpretation(1, -1, true, true));
        TranslationDialog dialog;
        QSignalSpy closed(&dialog, &TranslationDialog::sigTranslateDialogClose);
        TranslateItemView *english = nullptr;
        // A channel has a Chinese and an English name, and either may be the one shown, so both
        // are accepted.
        for (TranslateItemView *row : dialog.channelRows()) {
            if (row->text() == QLatin1String("English") || row->text() == QStringLiteral("英语"))
                english = row;
        }
        QVERIFY(english);
        QTest::mouseClick(english, Qt::LeftButton);
        QCOMPARE(dialog.currentLanguageId(), 2);
        // The click on the row changes the choice inside the dialog; clearing here shows that
        // confirming is what opens the channel.
        m_control->clearCallLog();
        dialog.on_sure_btn_clicked();
        QCOMPARE(closed.count(), 1);
        const QList<QJsonObject> opened = calls("openLanguageChannel", 1);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().value(QStringLiteral("languageId")).toInt(), 2);

        TranslatorDialog translator;
        QSignalSpy sure(&translator, &TranslatorDialog::sigSureTranslate);
        translator.setTranslationSource(adapter->translationSource());
        QVERIFY(!translator.originalText().isEmpty());
        // The message has source 1 and target 2, so the two sides must name different languages.
        QVERIFY(translator.originalText() != translator.translateText());
        translator.on_sure_button_clicked();
        QCOMPARE(sure.count(), 1);

        TranslatePassView pass;
        // The click points below depend on this size: the middle is at x = 97, so 150 lies in the
        // right half and 20 in the left.
        pass.resize(194, 36);
        pass.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pass));
        pass.setTranslationSource(adapter->translationSource());
        // The spy starts after the source is set, so a signal from the setup would not be counted.
        QSignalSpy language(&pass, &TranslatePassView::sigToLanguageIdChanged);
        QTest::mouseClick(&pass, Qt::LeftButton, {}, QPoint(150, 18)); // the current side: nothing
        QTest::mouseClick(&pass, Qt::LeftButton, {}, QPoint(20, 18));
        QCOMPARE(language.count(), 1);
        // The right side, the target 2, is current at first; pressing the left one switches to the
        // source language, 1.
        QCOMPARE(language.first().first().toInt(), 1);
        // The adapter is shared, so the interpreter's channels are not left in it.
        adapter->reset();
    }
};

KY_TEST_MAIN(TestAiContracts)
#include "tst_aicontracts.moc"
