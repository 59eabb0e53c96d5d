// Simultaneous interpretation as a listener meets it, under an X server with simsdk/scenarios/interpretation.json:
// the demo user signs in, joins the interpreted meeting, opens "同声传译" from the more menu once the channels are
// offered, chooses English and confirms; the SDK opens that channel. A screenshot of the dialog is kept beside the
// test's output.

#include "baselabel.h"
#include "kyuilanguage.h"
#include "kymeetingwindow.h"
#include "kytest.h"
#include "kytoolbarbutton.h"
#include "meetingsettings.h"
#include "meetingtoolbaractions.h"
#include "meetingwindow.h"
#include "meetingwindowfixture.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"
#include "translateadapator.h"
#include "translateitemview.h"
#include "translationdialog.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QToolButton>

using namespace PyxaSDK;

namespace {
constexpr int kWaitMs = 30000;
constexpr int kTranslateEntry = 6;
constexpr const char *kInterpretedMeeting = "9400001";
constexpr int kEnglish = 3;
constexpr int kRebuildWaitMs = 2000;

TranslationDialog *visibleDialog()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *found = qobject_cast<TranslationDialog *>(widget); found && found->isVisible())
            return found;
    }
    return nullptr;
}
} // namespace

class TestMeetingWindowInterpretation : public QObject, public MeetingWindowFixture
{
    Q_OBJECT

public:
    TestMeetingWindowInterpretation() : MeetingWindowFixture(kWaitMs) {}

private slots:
    void initTestCase()
    {
        qputenv("PYXA_SIM_SCENARIO", QByteArray(KyTest::scenarioPath(KY_INTERPRETATION_SCENARIO)));
        KyUiLanguage::setReader([] { return QStringLiteral("zh_CN"); });
        if (!startSignedIn())
            return;
        m_control->setClockSpeed(1); // the channels are offered on real time
    }

    void englishChosenFromTheMoreMenu()
    {
        m_facade = KyMeetingWindow::create(false, nullptr);
        MeetingWindow *meeting = window();
        QVERIFY(meeting);
        meeting->resize(1280, 800);
        meeting->show();
        QSignalSpy state(m_adaptor, &PyxaSdkAdaptor::sigConfStateChanged);
        m_facade->makeCall(QString::fromLatin1(kInterpretedMeeting), QStringLiteral("Demo"), QString(), false, false,
                           QString(), QString(), 0, 1);
        QTRY_VERIFY_WITH_TIMEOUT(!state.isEmpty() && state.last().at(0).value<KyCallStateInfo>().callState == 0,
                                 kWaitMs);
        Translate::TransLateAdapator *adapter = Translate::TransLateAdapator::getInstance();
        QTRY_COMPARE_WITH_TIMEOUT(int(adapter->translationSource().channels.size()), 4, kWaitMs);

        // The more menu offers interpretation once channels exist.
        meeting->toolBarActions()->toolBarClickEvent(KyToolBarButton::KyToolBarButtonType_More);
        MeetingSettings *menu = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((menu = meeting->findChild<MeetingSettings *>()) && menu->isVisible(), kWaitMs);
        QToolButton *entry = menu->settingButton(kTranslateEntry);
        QVERIFY(entry && !entry->isHidden() && entry->isEnabled());
        entry->click();
        TranslationDialog *dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = visibleDialog()) != nullptr, kWaitMs);
        QCOMPARE(dialog->channelRows().size(), 4);
        // The window rebuilds the rows shortly after the channels arrive; a dialog opened before that sees it.
        QPointer<TranslateItemView> firstRow = dialog->channelRows().first();
        const bool rebuilt = QTest::qWaitFor([&firstRow] { return firstRow.isNull(); }, kRebuildWaitMs);
        Q_UNUSED(rebuilt) // a dialog opened after the rebuild keeps its rows
        TranslateItemView *english = nullptr;
        for (TranslateItemView *row : dialog->channelRows()) {
            if (row->languageId() == kEnglish)
                english = row;
        }
        QVERIFY(english);
        QCOMPARE(english->text(), QStringLiteral("英语"));
        QTest::mouseClick(english, Qt::LeftButton);
        QVERIFY(english->isChecked());
        QCOMPARE(dialog->currentLanguageId(), kEnglish);

        QTest::qWait(300); // let the dialog settle for the screenshot
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
        QVERIFY(!screen.isNull());
        const QString shot =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("interpretation.png"));
        QVERIFY(screen.save(shot));
        qInfo("screenshot: %s", qPrintable(shot));

        m_control->clearCallLog();
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("sure_btn")), Qt::LeftButton);
        QVERIFY(m_control->waitForOperation("openLanguageChannel", 1, kWaitMs));
        const QJsonObject opened = SimSdkFixture::arguments(m_control, QStringLiteral("openLanguageChannel")).first();
        QCOMPARE(opened.value(QStringLiteral("languageId")).toInt(), kEnglish);
        const QJsonObject config =
            SimSdkFixture::lastArguments(m_control, QStringLiteral("sendTranslationLanguageConfig"));
        QCOMPARE(config.value(QStringLiteral("json")).toObject().value(QStringLiteral("languageId")).toInt(), kEnglish);
        QCOMPARE(config.value(QStringLiteral("number")).toString(), QString::fromLatin1(kInterpretedMeeting));
        QTRY_VERIFY_WITH_TIMEOUT(visibleDialog() == nullptr, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(adapter->lastLanguageId(), kEnglish, kWaitMs);
    }

    void cleanupTestCase() { closeMeeting(); }
};

KY_TEST_MAIN(TestMeetingWindowInterpretation)
#include "tst_meetingwindow_interpretation.moc"
