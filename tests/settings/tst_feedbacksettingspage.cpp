// The feedback page against the simulated SDK (the log upload and its answers), real MMKV stores and the real
// cloud-configuration presenter: the submit gate, the one-line comment, the result toasts and the text area coming
// back, a failed or unanswered upload giving the comment back, the service lines' switches and the video-service
// call with its confirmation.

#include "apputils.h"
#include "kyuilanguage.h"
#include "feedbacksettingspage.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycloudconfigpresenter.h"
#include "kydialog.h"
#include "kydialogbutton.h"
#include "kytest.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"
#include "uiconfig.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <memory>

namespace {
// Upper bound for each polled wait. A wait ends as soon as its condition holds, so the large value
// costs time only in a failing test.
constexpr int kWaitMs = 15000;
// The reader installed in initTestCase() returns this variable on each call, so assigning it
// switches the language for later lookups. init() sets it back to zh_CN because most expectations
// are Chinese texts.
QString g_language = QStringLiteral("zh_CN");

// Plays a successful cloud-configuration answer by handing the presenter a result directly, with
// the values nested under "feedback". The presenter is a singleton that outlives the page of a
// single test, so tests that need a change send a different value first.
void serviceSends(const QJsonObject &values)
{
    PyxaSdkAdaptor::KyCloudConfigResult result;
    result.code = 0;
    result.message = QJsonDocument(QJsonObject{{QStringLiteral("feedback"), values}}).toJson().toStdString();
    KyCloudConfigPresenter::instance()->onCloudConfigResult(result);
}

// The text of the toast on screen; empty without one.
QString toastText()
{
    KyToastDialog *toast = KyToast::instance()->currentToast();
    if (!toast)
        return QString();
    // The first label with a text wins, which skips labels that carry none.
    const auto labels = toast->findChildren<QLabel *>();
    for (QLabel *label : labels)
        if (!label->text().isEmpty())
            return label->text();
    return QString();
}
} // namespace

// The adaptor and the user store are set up once for the whole run, while init() and cleanup()
// give each test, and each data row, its own page.
class TestFeedbackSettingsPage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    std::unique_ptr<FeedbackSettingsPage> m_page;

    // A missing child aborts the run through qFatal, so callers may dereference the result
    // unchecked. QVERIFY would not compile here, since it expands to a plain return and this
    // method returns a value.
    template <typename T> T *child(const char *name) const
    {
        T *widget = m_page->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no %s", name);
        return widget;
    }
    QTextEdit *text() const { return child<QTextEdit>("textEdit"); }
    QPushButton *submit() const { return child<QPushButton>("pushButton"); }

    // A failing QVERIFY leaves only this helper: the test is marked as failed, but the calling
    // method continues.
    void submitComment(const QString &comment)
    {
        text()->setPlainText(comment);
        QVERIFY(submit()->isEnabled());
        submit()->click();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KyUiLanguage::setReader([] { return g_language; });
        KyCache::instance()->openUserStore(1);
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
    }

    void init()
    {
        g_language = QStringLiteral("zh_CN");
        KyCache *cache = KyCache::instance();
        // Removed before the page is built, so that it starts without the switches and the mute
        // setting an earlier test stored.
        cache->removeKeys({KyCacheKeys::uiConfigFeedback288(), KyCacheKeys::uiConfigFeedbackService(),
                           KyCacheKeys::settingUseMicCameraMuteDefault()});
        m_control->clearCallLog();
        m_control->clearScripts();
        // The toast belongs to a singleton, so one left over from the previous test would
        // otherwise be read by toastText().
        KyToast::instance()->removeToast();
        m_page = std::make_unique<FeedbackSettingsPage>();
        // isVisible() is true only when all ancestors are shown too, so the visibility checks need
        // a shown page.
        m_page->show();
    }

    // Runs after a failed test as well, which is why the static overrides are reset here and not
    // at the end of the tests that set them.
    void cleanup()
    {
        m_page.reset();
        FeedbackSettingsPage::setUploadTimeout(0);
        AppUtils::setPrivateBuildOverride(0);
    }

    void submitNeedsText_data()
    {
        QTest::addColumn<QString>("comment");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("empty") << "" << false;
        // The gate asks only whether the text is empty and does not trim it: two line feeds
        // already enable the button.
        QTest::newRow("line feeds only") << "\n\n" << true;
        QTest::newRow("a word") << "slow" << true;
    }

    void submitNeedsText()
    {
        QFETCH(QString, comment);
        QFETCH(bool, enabled);
        QVERIFY(!submit()->isEnabled());
        text()->setPlainText(comment);
        QCOMPARE(submit()->isEnabled(), enabled);
    }

    void successfulUploadOfALineBrokenComment()
    {
        // The line feed must arrive as a space: "a\nb" is uploaded as "a b".
        submitComment(QStringLiteral("a\nb"));
        // The page changes state within the click itself: the area is emptied and locked before
        // any answer can be awaited.
        QVERIFY(m_page->isUploading());
        QVERIFY(text()->toPlainText().isEmpty());
        QVERIFY(!text()->isEnabled());
        QVERIFY(!submit()->isEnabled());
        QVERIFY(m_control->waitForOperation("logUpload", 1, kWaitMs));
        QCOMPARE(SimSdkFixture::lastArguments(m_control, QStringLiteral("logUpload")).value(QStringLiteral("comment")),
                 QJsonValue(QStringLiteral("a b")));

        QTRY_COMPARE_WITH_TIMEOUT(toastText(), QStringLiteral("上传成功"), kWaitMs);
        QVERIFY(!m_page->isUploading());
        // The upload is over once the toast shows, but the text area may come back later, hence a
        // second polled wait.
        QTRY_VERIFY_WITH_TIMEOUT(text()->isEnabled(), kWaitMs);
        QVERIFY(text()->toPlainText().isEmpty());
        QVERIFY(!submit()->isEnabled());
    }

    void failedUploadGivesTheCommentBack()
    {
        // The scripted answer has to be in place before the click that starts the upload.
        m_control->scriptResult("logUpload", 1, "upload failed");
        submitComment(QStringLiteral("first line\nsecond line"));
        QTRY_COMPARE_WITH_TIMEOUT(toastText(), QStringLiteral("上传失败"), kWaitMs);
        // The comment comes back as typed, with its line feed, not in the one-line form used for
        // the upload.
        QCOMPARE(text()->toPlainText(), QStringLiteral("first line\nsecond line"));
        // Text alone is not enough for the button: it stays off until the area is enabled again,
        // and then comes on without further typing.
        QVERIFY(!submit()->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(text()->isEnabled(), kWaitMs);
        QVERIFY(submit()->isEnabled());
    }

    void unansweredUploadCountsAsFailedAndALateResultIsIgnored()
    {
        FeedbackSettingsPage::setUploadTimeout(300);
        // An answer function that does nothing keeps the upload open, so only the 300 ms timeout
        // can end it.
        m_control->scriptAnswer("logUpload", [](PyxaSDK::IPyxaSDKCallbacks &) {});
        submitComment(QStringLiteral("no answer"));
        QTRY_COMPARE_WITH_TIMEOUT(toastText(), QStringLiteral("上传失败"), kWaitMs);
        QVERIFY(!m_page->isUploading());
        QCOMPARE(text()->toPlainText(), QStringLiteral("no answer"));

        // With the first toast gone, a toast found below could only come from the late result.
        KyToast::instance()->removeToast();
        // If this late success were accepted, it would report success and the comment would not
        // stay in the area.
        emit PyxaSdkAdaptor::getInstance()->sigUplogResult(true);
        QVERIFY(toastText().isEmpty());
        QCOMPARE(text()->toPlainText(), QStringLiteral("no answer"));
    }

    void resultsOfOtherUploadsChangeNothing()
    {
        text()->setPlainText(QStringLiteral("typing"));
        // No upload of this page is running, so even a failure must neither raise a toast nor
        // touch the typed text.
        emit PyxaSdkAdaptor::getInstance()->sigUplogResult(false);
        QVERIFY(toastText().isEmpty());
        QCOMPARE(text()->toPlainText(), QStringLiteral("typing"));
        QVERIFY(text()->isEnabled());
        QVERIFY(submit()->isEnabled());

        // Only the first of two results of one upload counts.
        submit()->click();
        QTRY_COMPARE_WITH_TIMEOUT(toastText(), QStringLiteral("上传成功"), kWaitMs);
        KyToast::instance()->removeToast();
        // The upload has already been settled as a success, so this failure must not bring the
        // comment back.
        emit PyxaSdkAdaptor::getInstance()->sigUplogResult(false);
        QVERIFY(toastText().isEmpty());
        QVERIFY(text()->toPlainText().isEmpty());
    }

    void videoServiceLineFollowsBothSwitches_data()
    {
        QTest::addColumn<QString>("showServiceVideo");
        QTest::addColumn<bool>("feedback288");
        QTest::addColumn<bool>("shown");
        // The line needs both switches: the cloud value, sent as a string, and the stored flag, a
        // bool. Either one being off hides it.
        QTest::newRow("both on") << "true" << true << true;
        QTest::newRow("user switch off") << "true" << false << false;
        QTest::newRow("cloud off") << "false" << true << false;
    }

    void videoServiceLineFollowsBothSwitches()
    {
        QFETCH(QString, showServiceVideo);
        QFETCH(bool, feedback288);
        QFETCH(bool, shown);
        KyCache::instance()->set(feedback288, KyCacheKeys::uiConfigFeedback288());
        // The line follows a change of the cloud value and each client-configuration result alike.
        serviceSends({{QStringLiteral("showServiceVideo"), QStringLiteral("unset")}});
        // The "unset" sent just before makes this value a change, even when the previous row sent
        // the same one.
        serviceSends({{QStringLiteral("showServiceVideo"), showServiceVideo}});
        QCOMPARE(child<QLabel>("videoservice_label")->isVisible(), shown);
        // Evaluating the switches again without a new cloud value must give the same visibility.
        m_page->onRefreshFeatures();
        QCOMPARE(child<QLabel>("videoservice_label")->isVisible(), shown);
    }

    void privateBuildHidesTheServiceArea()
    {
        // Checked first, because the final check would also pass for an area that was never
        // visible.
        QVERIFY(child<QWidget>("serviceView")->isVisible());
        AppUtils::setPrivateBuildOverride(1);
        m_page->onRefreshFeatures();
        QVERIFY(!child<QWidget>("serviceView")->isVisible());
    }

    void phoneLineTakesTheServiceNumber()
    {
        serviceSends({{QStringLiteral("showServicePhone"), QStringLiteral("true")},
                      {QStringLiteral("servicePhoneNumber"), QStringLiteral("<b>400-1</b>")}});
        auto *phone = child<QLabel>("label_4");
        QVERIFY(phone->isVisible());
        // The tags must appear as literal characters. Qt::PlainText stops QLabel from detecting
        // rich text in a number that comes from the cloud.
        QCOMPARE(phone->text(), QStringLiteral("电话客服：<b>400-1</b>"));
        QCOMPARE(phone->textFormat(), Qt::PlainText);
    }

    void webSiteLineLinksTheSite()
    {
        auto *site = child<QLabel>("label_3");
        QVERIFY(site->openExternalLinks());
        QTextDocument document;
        document.setHtml(site->text());
        QStringList links;
        // Collects each anchor as "target|shown text". Comparing the whole list also fails on a
        // second link or on a text that differs from its target.
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isAnchor())
                    links << it.fragment().charFormat().anchorHref() + QLatin1Char('|') + it.fragment().text();
        QCOMPARE(links, QStringList{QStringLiteral("https://www.kyselqa.com|https://www.kyselqa.com")});
    }

    void confirmingTheVideoCall_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("cloudNumber");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("called");
        QTest::newRow("built-in number") << "zh_CN" << ""
                                         << "呼叫视频客服" + AppUtils::customerServiceNumber() + "?"
                                         << AppUtils::customerServiceNumber();
        QTest::newRow("cloud number") << "zh_CN"
                                      << "900123"
                                      << "呼叫视频客服900123?"
                                      << "900123";
        // The English question names no number, yet the cloud number is still the one called.
        QTest::newRow("english question") << "en_US"
                                          << "900123"
                                          << "Do you want to call customer service for consulting?"
                                          << "900123";
    }

    void confirmingTheVideoCall()
    {
        QFETCH(QString, language);
        QFETCH(QString, cloudNumber);
        QFETCH(QString, question);
        QFETCH(QString, called);
        // The page was already built under zh_CN, so the English row passes only if the question
        // is looked up after construction.
        g_language = language;
        serviceSends({{QStringLiteral("serviceVideoNumber"), QStringLiteral("-")}});
        serviceSends({{QStringLiteral("serviceVideoNumber"), cloudNumber}});
        QVERIFY(child<QLabel>("videoservice_label")->text().contains(QStringLiteral(">%1</a>").arg(called)));

        QList<QPair<QString, bool>> starts;
        connect(m_page.get(), &FeedbackSettingsPage::sigMeetingStart, this, [&](const QString &number) {
            // The mute flag is read at the moment of the signal, which proves it was stored before
            // the meeting start was announced.
            starts.append({number, KyCache::instance()->getBool(KyCacheKeys::settingUseMicCameraMuteDefault(), false)});
        });
        bool asked = false;
        QTimer answer;
        // The dialog blocks the code that opens it, so the timer answers from inside the dialog's
        // event loop. It fires every 50 ms until a KyDialog is the active modal widget.
        connect(&answer, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<KyDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Stopped before the click, so that the dialog is answered only once.
            answer.stop();
            const auto labels = dialog->findChildren<QLabel *>();
            for (QLabel *label : labels)
                asked = asked || label->text() == question;
            const auto buttons = dialog->findChildren<KyDialogButton *>();
            for (KyDialogButton *button : buttons)
                if (button->text() == QStringLiteral("确定"))
                    button->click();
        });
        answer.start(50);
        emit child<QLabel>("videoservice_label")->linkActivated(QStringLiteral("https://www.kyselqa.com"));
        QVERIFY(asked);
        // Exactly one start is expected. init() removed the mute key, so the true value stems from
        // this call.
        QCOMPARE(starts, (QList<QPair<QString, bool>>{{called, true}}));
    }

    void cancellingTheVideoCallStartsNothing()
    {
        QSignalSpy starts(m_page.get(), &FeedbackSettingsPage::sigMeetingStart);
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<KyDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            answer.stop();
            const auto buttons = dialog->findChildren<KyDialogButton *>();
            for (KyDialogButton *button : buttons)
                if (button->text() == QStringLiteral("取消"))
                    button->click();
        });
        answer.start(50);
        emit child<QLabel>("videoservice_label")->linkActivated(QString());
        QCOMPARE(starts.count(), 0);
        // The flag must still be unset: it may be stored only after the user confirms.
        QVERIFY(!KyCache::instance()->getBool(KyCacheKeys::settingUseMicCameraMuteDefault(), false));
    }
};

KY_TEST_MAIN(TestFeedbackSettingsPage)
#include "tst_feedbacksettingspage.moc"
