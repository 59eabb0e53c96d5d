// The interpretation dialogs offscreen against the real adapter and the simulated SDK's call log: the listener's
// rows and volume, OK's order of calls, the names by interface language, the interpreter's switch and notice.

#include "baselabel.h"
#include "kyuilanguage.h"
#include "kyfl.h"
#include "kyresourcemanager.h"
#include "kytest.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"
#include "translateadapator.h"
#include "translateitemview.h"
#include "translatepassview.h"
#include "translationdialog.h"
#include "translatordialog.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>

namespace {
// Upper bound, not a delay: QSignalSpy::wait returns as soon as the signal arrives, so a large
// value costs time only when a test fails.
constexpr int kWaitMs = 10000;
// Read through the lambda installed in initTestCase, so assigning here changes the interface
// language. Assign before building a dialog; init() restores zh_CN before each test and each data
// row.
QString g_language = QStringLiteral("zh_CN");

// Chinese (1), English (3) and a language without a flag of its own (7).
PyxaSDK::KyTranlationSource channels()
{
    PyxaSDK::KyTranlationSource message;
    message.type = 1;
    const PyxaSDK::KyTranslationChannel list[] = {
        {1, "中文", "Chinese"}, {3, "英语", "English"}, {7, "葡萄牙语", "Portuguese"}};
    // The count is passed by hand and must follow the length of `list`.
    message.channels = PyxaSDK::KyArray<PyxaSDK::KyTranslationChannel>(list, 3);
    message.assignedLanguageId = -1;
    message.originalEnabled = true;
    // These two ids become the sides of TranslatePassView: 1 on the left, 3 on the right and
    // current at first.
    message.sourceLanguageId = 1;
    message.targetLanguageId = 3;
    return message;
}

// Searches the rows the dialog holds now and returns null for an id without a row. Many callers
// dereference the result directly, so they must pass an id that channels() supplies: 1, 3 or 7.
TranslateItemView *row(TranslationDialog &dialog, int languageId)
{
    for (TranslateItemView *item : dialog.channelRows()) {
        if (item->languageId() == languageId)
            return item;
    }
    return nullptr;
}

// The lookup goes by object name and type together, through the whole child tree. Renaming a row
// in the dialog makes this return null, so the names used in the tests must change with it.
TranslateItemView *named(QWidget &dialog, const char *name)
{
    return dialog.findChild<TranslateItemView *>(QLatin1String(name));
}
} // namespace

// The tests share one adapter and one simulated SDK for the whole run. QtTest calls initTestCase
// once and init before each test function and data row, so a test may rely on the state init sets
// up but not on what another test left behind.
class TestTranslationDialogs : public QObject
{
    Q_OBJECT

    PyxaSim::IPyxaSimControl *m_control = nullptr;
    QTemporaryDir m_dir;
    // Borrowed from getInstance(); the test class does not delete it.
    Translate::TransLateAdapator *m_adapter = nullptr;

    // The volume widgets of the listener's dialog are shown (not hidden) exactly when `shown`.
    static bool volumeShown(TranslationDialog &dialog)
    {
        // isHidden() is used because these dialogs are never shown: isVisible() would be false for
        // each child whatever the dialog had decided, while isHidden() tells whether the widget
        // itself was hidden.
        const bool slider = !dialog.findChild<QSlider *>(QStringLiteral("horizontalSlider"))->isHidden();
        const bool small = !dialog.findChild<QLabel *>(QStringLiteral("voice_image"))->isHidden();
        const bool big = !dialog.findChild<QLabel *>(QStringLiteral("voice_image1"))->isHidden();
        return slider && small && big;
    }

    // Not the negation of volumeShown: when one widget of the three is out of step, both functions
    // return false, so a half-updated volume area fails whichever check a test makes.
    static bool volumeHidden(TranslationDialog &dialog)
    {
        return dialog.findChild<QSlider *>(QStringLiteral("horizontalSlider"))->isHidden() &&
               dialog.findChild<QLabel *>(QStringLiteral("voice_image"))->isHidden() &&
               dialog.findChild<QLabel *>(QStringLiteral("voice_image1"))->isHidden();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KyUiLanguage::setReader([] { return g_language; });
        // A failed check in initTestCase makes QtTest skip the test functions, so they can use
        // m_control without testing it again.
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
        m_adapter = Translate::TransLateAdapator::getInstance();
        // The meeting window registers the pack with the flags and marks before any of these dialogs shows.
        QVERIFY(KyResourceManager::registerResource(QStringLiteral("KyMeetingkit.rcc")));
    }

    void init()
    {
        g_language = QStringLiteral("zh_CN");
        // The adapter outlives each test: theSliderAppliesAtOnce, for instance, leaves channel 3
        // chosen and the volume at 0.3. The reset comes before the channel message so that the
        // message lands on a fresh state, and the log is cleared last so that calls made by this
        // setup are not counted in a test.
        m_adapter->reset();
        m_adapter->dealWsMsg(channels());
        m_control->clearCallLog();
    }

    // Without a channel the original-sound rows are inactive and the volume hidden; a channel activates them.
    void choosingAChannelActivatesTheOriginalRows()
    {
        // Nothing is handed to the dialog: it takes the channels from the adapter while it is
        // constructed, which is why init() has to deliver the message first.
        TranslationDialog dialog;
        TranslateItemView *closeTranslate = named(dialog, "close_translate");
        TranslateItemView *closeOriginal = named(dialog, "close_original");
        TranslateItemView *openOriginal = named(dialog, "open_original");
        // -1 is the id for "no channel chosen".
        QCOMPARE(dialog.currentLanguageId(), -1);
        QVERIFY(closeTranslate->isChecked());
        QVERIFY(closeOriginal->isInactive());
        QVERIFY(openOriginal->isInactive());
        // Inactive and checked are separate states: this row cannot be clicked yet still shows as
        // the current choice.
        QVERIFY(openOriginal->isChecked());
        QVERIFY(volumeHidden(dialog));
        QCOMPARE(dialog.channelRows().size(), 3);

        // An inactive row ignores clicks.
        QSignalSpy checked(closeOriginal, &TranslateItemView::checkStateChanged);
        QTest::mouseClick(closeOriginal, Qt::LeftButton);
        QCOMPARE(checked.count(), 0);
        QVERIFY(!closeOriginal->isChecked());

        TranslateItemView *english = row(dialog, 3);
        QVERIFY(english);
        QCOMPARE(english->area(), TranslateItemView::English);
        // One click has to move the whole selection: row 3 gets the check, while the close row and
        // the other channels lose it. The original-sound rows and the volume follow from the same
        // click.
        QTest::mouseClick(english, Qt::LeftButton);
        QCOMPARE(dialog.currentLanguageId(), 3);
        QVERIFY(english->isChecked());
        QVERIFY(!closeTranslate->isChecked());
        QVERIFY(!row(dialog, 1)->isChecked());
        QVERIFY(!closeOriginal->isInactive());
        QVERIFY(!openOriginal->isInactive());
        QVERIFY(volumeShown(dialog));

        // Back to the close row: the rows go inactive again and the original sound is back on.
        QTest::mouseClick(closeOriginal, Qt::LeftButton);
        // Turning the original off first gives the next click something to undo; otherwise the
        // later isOriginalClosed() check would only see the initial state.
        QVERIFY(dialog.isOriginalClosed());
        QTest::mouseClick(closeTranslate, Qt::LeftButton);
        QCOMPARE(dialog.currentLanguageId(), -1);
        QVERIFY(!english->isChecked());
        QVERIFY(closeOriginal->isInactive());
        QVERIFY(!dialog.isOriginalClosed());
        QVERIFY(openOriginal->isChecked());
        QVERIFY(volumeHidden(dialog));
    }

    // Original off hides the volume; OK puts it back to 0.5, then sends the choice with the channel, then closes.
    void okResetsTheVolumeThenAppliesTheChoice()
    {
        TranslationDialog dialog;
        QSignalSpy closed(&dialog, &TranslationDialog::sigTranslateDialogClose);
        QTest::mouseClick(row(dialog, 3), Qt::LeftButton);
        QTest::mouseClick(named(dialog, "close_original"), Qt::LeftButton);
        QVERIFY(dialog.isOriginalClosed());
        QVERIFY(volumeHidden(dialog));
        // Up to here the choices live in the dialog alone: no close signal and no configuration
        // request before OK.
        QCOMPARE(closed.count(), 0);
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("sendTranslationLanguageConfig")), 0);

        m_control->clearCallLog();
        // The spy must exist before the click, or an answer that comes quickly would be missed.
        QSignalSpy answered(m_adapter, &Translate::TransLateAdapator::sigTranslationConfig);
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("sure_btn")), Qt::LeftButton);
        // The dialog announces its closing inside the click itself, without waiting for the
        // service's answer.
        QCOMPARE(closed.count(), 1);
        // The service's answer re-opens the channel it names.
        QVERIFY(answered.wait(kWaitMs));
        QCOMPARE(answered.first().first().toBool(), true);
        QVERIFY(m_control->waitForOperation("openLanguageChannel", 2, kWaitMs));
        QStringList order;
        for (const SimSdkFixture::Call &call : SimSdkFixture::calls(m_control)) {
            // These two operations are left out so that where they fall between the others does
            // not affect the comparison.
            if (call.operation != QLatin1String("getLastLanguageId") && call.operation != QLatin1String("log"))
                order << call.operation;
        }
        // Only the first three entries are compared; the channel opened again by the answer comes
        // after them.
        QCOMPARE(order.mid(0, 3),
                 (QStringList{QStringLiteral("setAudioCompressLimit"), QStringLiteral("sendTranslationLanguageConfig"),
                              QStringLiteral("openLanguageChannel")}));
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("setAudioCompressLimit"))
                     .value(QStringLiteral("volume"))
                     .toDouble(),
                 0.5);
        // first() takes the opening caused by the choice itself, not the later one caused by the
        // answer.
        const QJsonObject opened = SimSdkFixture::arguments(m_control, QStringLiteral("openLanguageChannel")).first();
        QCOMPARE(opened.value(QStringLiteral("languageId")).toInt(), 3);
        QCOMPARE(opened.value(QStringLiteral("originalClosed")).toBool(), true);
        QCOMPARE(m_adapter->originalVolume(), 0.5f);
    }

    // The slider applies the volume at once; a dialog opened later starts from the adapter's volume.
    void theSliderAppliesAtOnce()
    {
        QSignalSpy answered(m_adapter, &Translate::TransLateAdapator::sigTranslationConfig);
        // The channel is chosen through the adapter, with no dialog involved, and the answer is
        // awaited so that the dialog built next finds channel 3 already in force.
        m_adapter->configLanguage(3, false, true);
        QVERIFY(answered.wait(kWaitMs));
        TranslationDialog dialog;
        QCOMPARE(dialog.currentLanguageId(), 3);
        QVERIFY(volumeShown(dialog));
        m_control->clearCallLog();
        // The slider counts in hundredths of the volume, so 30 must reach the SDK as 0.3, in one
        // call and without OK being pressed.
        dialog.findChild<QSlider *>(QStringLiteral("horizontalSlider"))->setValue(30);
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("setAudioCompressLimit")), 1);
        // The expected value is a widened float. 0.3f becomes about 0.300000012 as a double, which
        // differs from 0.3 by more than QCOMPARE tolerates for doubles, so a plain 0.3 would fail.
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("setAudioCompressLimit"))
                     .value(QStringLiteral("volume"))
                     .toDouble(),
                 double(0.3f));
        QCOMPARE(m_adapter->originalVolume(), 0.3f);

        // The first dialog is still alive here, so the second can get 30 and channel 3 only from
        // the adapter, where 0.3 is turned back into 30.
        TranslationDialog again;
        QCOMPARE(again.findChild<QSlider *>(QStringLiteral("horizontalSlider"))->value(), 30);
        QVERIFY(row(again, 3)->isChecked());
    }

    void rowsAreNamedForTheInterfaceLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("zh_CN") << QStringLiteral("zh_CN")
                               << QStringList{QStringLiteral("中文"), QStringLiteral("英语"),
                                              QStringLiteral("葡萄牙语")};
        QTest::newRow("en_US") << QStringLiteral("en_US")
                               << QStringList{QStringLiteral("Chinese"), QStringLiteral("English"),
                                              QStringLiteral("Portuguese")};
    }

    void rowsAreNamedForTheInterfaceLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, names);
        // Has to precede the dialog, whose rows get their names when they are built.
        g_language = language;
        TranslationDialog dialog;
        QStringList shown;
        for (TranslateItemView *item : dialog.channelRows())
            shown << item->text();
        // Comparing whole lists checks the order as well: the rows follow the message, with ids 1,
        // 3, 7.
        QCOMPARE(shown, names);
        // Rebuilding keeps the order and the names.
        dialog.refreshChannels();
        // The size shows that the old rows are gone: had the rebuild only added rows, there would
        // be 6 instead of 3.
        QCOMPARE(dialog.channelRows().size(), names.size());
        QCOMPARE(dialog.channelRows().last()->text(), names.last());
    }

    // A language without a flag of its own shows none and acts as the close row.
    void anUnknownLanguageActsAsTheCloseRow()
    {
        TranslationDialog dialog;
        TranslateItemView *portuguese = row(dialog, 7);
        QVERIFY(portuguese);
        QCOMPARE(portuguese->area(), TranslateItemView::None);
        // The flag label exists in each row; for area None it is hidden, not left out.
        QVERIFY(portuguese->findChild<QLabel *>(QStringLiteral("area_view"))->isHidden());
        QVERIFY(!row(dialog, 3)->findChild<QLabel *>(QStringLiteral("area_view"))->isHidden());

        // English is chosen first so that the click on the row without a flag has a selection to
        // clear. Without this step, -1 and the hidden volume would already hold from the start.
        QTest::mouseClick(row(dialog, 3), Qt::LeftButton);
        QTest::mouseClick(portuguese, Qt::LeftButton);
        QCOMPARE(dialog.currentLanguageId(), -1);
        QVERIFY(named(dialog, "close_translate")->isChecked());
        QVERIFY(!row(dialog, 3)->isChecked());
        QVERIFY(named(dialog, "open_original")->isInactive());
        QVERIFY(volumeHidden(dialog));
    }

    // A checked row clicked again emits nothing and stays checked.
    void aCheckedRowIgnoresClicks()
    {
        TranslationDialog dialog;
        TranslateItemView *closeTranslate = named(dialog, "close_translate");
        TranslateItemView *english = row(dialog, 3);
        QSignalSpy closeClicks(closeTranslate, &TranslateItemView::checkStateChanged);
        QSignalSpy englishClicks(english, &TranslateItemView::checkStateChanged);
        // The close row starts out checked, so even its first click must be silent.
        QTest::mouseClick(closeTranslate, Qt::LeftButton);
        QCOMPARE(closeClicks.count(), 0);
        QTest::mouseClick(english, Qt::LeftButton);
        QTest::mouseClick(english, Qt::LeftButton);
        QCOMPARE(englishClicks.count(), 1);
        // The signal carries the new state, the area and the language id, in that order.
        const QList<QVariant> args = englishClicks.first();
        QCOMPARE(args.at(0).toBool(), true);
        QCOMPARE(args.at(1).value<TranslateItemView::Area>(), TranslateItemView::English);
        QCOMPARE(args.at(2).toInt(), 3);
        QVERIFY(english->isChecked());
        // Registration under this exact name is what lets Qt find the type by name, as it must to
        // copy the argument in a queued connection.
        QVERIFY(QMetaType::type("TranslateItemView::Area") != QMetaType::UnknownType);
    }

    // An inactive row dims its text and shows the inactive checked mark.
    void inactiveRowsDimTheirText()
    {
        TranslateItemView item(nullptr, QStringLiteral("x"), TranslateItemView::OpenOriginal, -1);
        auto *label = item.findChild<QLabel *>(QStringLiteral("label"));
        auto *mark = item.findChild<QLabel *>(QStringLiteral("check_view"));
        // Checked first, so that the mark already has its active pixmap to compare with.
        item.setChecked(true);
        // The cache key identifies a pixmap's contents, so a different key after setInactive shows
        // that another image was set, without comparing pixels.
        const qint64 activeMark = mark->pixmap(Qt::ReturnByValue).cacheKey();
        item.setInactive(true);
        QCOMPARE(label->styleSheet(), QStringLiteral("QLabel{color:rgba(57, 57, 70, 0.3);}"));
        QVERIFY(mark->pixmap(Qt::ReturnByValue).cacheKey() != activeMark);
        item.setInactive(false);
        QCOMPARE(label->styleSheet(), QStringLiteral("QLabel{color:rgba(57, 57, 70, 0.8);}"));
    }

    // Pressing the current side emits nothing; each change of side emits its language once.
    void theSwitchAnnouncesEachChangeOfSide()
    {
        TranslatePassView pass;
        pass.show();
        // The frames need their final geometry before their centres can be used as click
        // positions, so this view is really shown.
        QVERIFY(QTest::qWaitForWindowExposed(&pass));
        Translate::TranlationSource source = m_adapter->translationSource();
        pass.setTranslationSource(source);
        QCOMPARE(pass.currentLanguageId(), 3);
        QCOMPARE(pass.leftLabel()->text(), QStringLiteral("中文"));
        QCOMPARE(pass.rightLabel()->text(), QStringLiteral("英语"));
        QVERIFY(!pass.findChild<QLabel *>(QStringLiteral("left_image"))->pixmap(Qt::ReturnByValue).isNull());
        auto *left = pass.findChild<QFrame *>(QStringLiteral("left_frame"));
        auto *right = pass.findChild<QFrame *>(QStringLiteral("right_frame"));
        // The clicks below go to the view itself, not to the frames, so each centre is converted
        // to the view's coordinates.
        const QPoint leftPoint = left->mapTo(&pass, left->rect().center());
        const QPoint rightPoint = right->mapTo(&pass, right->rect().center());
        QSignalSpy changed(&pass, &TranslatePassView::sigToLanguageIdChanged);

        QTest::mouseClick(&pass, Qt::LeftButton, {}, rightPoint);
        QCOMPARE(changed.count(), 0);
        QTest::mouseClick(&pass, Qt::LeftButton, {}, leftPoint);
        // The second press finds the left side already current, so the count below stays at 1.
        QTest::mouseClick(&pass, Qt::LeftButton, {}, leftPoint);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.last().first().toInt(), 1);
        // 75 and 50 are QFont::Bold and QFont::Normal on the Qt 5 weight scale; bold marks the
        // current side.
        QCOMPARE(pass.leftLabel()->font().weight(), 75);
        QCOMPARE(pass.rightLabel()->font().weight(), 50);
        QVERIFY(left->styleSheet().contains(QLatin1String("#3876FF")));
        QTest::mouseClick(&pass, Qt::LeftButton, {}, rightPoint);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.last().first().toInt(), 3);
        QCOMPARE(pass.currentLanguageId(), 3);
        QCOMPARE(pass.rightLabel()->font().weight(), 75);
        QVERIFY(right->styleSheet().contains(QLatin1String("#3876FF")));
    }

    // The interpreter's notice stays on top, cannot be dragged, shows both languages and hands its copy back.
    void theInterpreterNoticeHandsItsCopyBack()
    {
        g_language = QStringLiteral("en_US");
        TranslatorDialog dialog;
        // Masking checks that these bits are all set while allowing other flags beside them.
        QCOMPARE(int(dialog.windowFlags() & Qt::WindowFlags(0x40412)), 0x40412);
        QVERIFY(!dialog.testFramelessAttribute(KyFL::Moveable));
        Translate::TranlationSource source = m_adapter->translationSource();
        // Set on a local copy, so finding it true in the signal's argument shows that the dialog
        // returns the source it was given rather than asking the adapter again.
        source.isTranslator = true;
        dialog.setTranslationSource(source);
        QCOMPARE(dialog.originalText(), QStringLiteral("Chinese"));
        QCOMPARE(dialog.translateText(), QStringLiteral("English"));
        QSignalSpy sure(&dialog, &TranslatorDialog::sigSureTranslate);
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("sure_button")), Qt::LeftButton);
        QCOMPARE(sure.count(), 1);
        const auto copy = sure.first().first().value<Translate::TranlationSource>();
        QVERIFY(copy.isTranslator);
        QCOMPARE(copy.targetLanguageId, 3);
        QCOMPARE(int(copy.channels.size()), 3);
    }
};

KY_TEST_MAIN(TestTranslationDialogs)
#include "tst_translationdialogs.moc"
