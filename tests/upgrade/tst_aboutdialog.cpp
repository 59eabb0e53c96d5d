// The About dialog against the real cloud-configuration presenter and real MMKV: the copyright and link rules, the
// upgrade status line, the licence viewer and the logo.

#include "aboutdialog.h"
#include "kyuilanguage.h"
#include "aboutrules.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycloudconfigpresenter.h"
#include "kyimageview.h"
#include "kytest.h"
#include "kytextbrowser.h"
#include "pyxasdkadaptor.h"
#include "uiconfig.h"

#include <QApplication>
#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QUrl>

#include <memory>

namespace {
// The language the dialog believes is in use. It is a global so that the reader installed in
// initTestCase needs no capture and sees each change at once.
QString g_language = QStringLiteral("zh_CN");

// Plays the service's answer: the values are wrapped in an "about" section, turned into JSON text
// and handed straight to the presenter. Callers check the labels right after it returns, so the
// update must reach the dialog within this call.
void serviceSends(const QJsonObject &values)
{
    PyxaSdkAdaptor::KyCloudConfigResult result;
    result.code = 0;
    result.message = QJsonDocument(QJsonObject{{QStringLiteral("about"), values}}).toJson().toStdString();
    KyCloudConfigPresenter::instance()->onCloudConfigResult(result);
}
} // namespace

// Records the addresses handed to the system browser.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls.append(url); }
};

// The dialog is new for each case and each data row, while the presenter, the cache and the
// browser recorder live on. Cases that depend on service values therefore send them first.
class TestAboutDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<AboutDialog> m_dialog;
    UrlRecorder m_browser;

    // Finds a widget by object name and type, and returns null if either differs. Callers use the
    // result unchecked, so renaming a widget in the dialog means changing the name here as well.
    template <typename T> T *child(const char *name) const { return m_dialog->findChild<T *>(QLatin1String(name)); }
    // Translated in the context of AboutRules, where the literal is the lookup key. It has to
    // match the source text there character for character.
    QString builtInNotice() const { return AboutRules::tr("Copyright © 2026 万拓科技有限公司 保留所有权利"); }

private slots:
    void initTestCase()
    {
        // Must be in place before init() builds the first dialog, so that the language comes from
        // g_language and not from the machine.
        KyUiLanguage::setReader([] { return g_language; });
        KyCloudConfigPresenter::instance();
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_browser, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_browser, "open");
        // Taken over along with the web schemes so that a script or file address let through by
        // mistake is counted here and goes no further.
        QDesktopServices::setUrlHandler(QStringLiteral("javascript"), &m_browser, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_browser, "open");
    }

    // Runs before each data row as well as each plain case. The language is reset before the
    // dialog is built, because linksFollowTheLanguage leaves it at ja_JP.
    void init()
    {
        g_language = QStringLiteral("zh_CN");
        m_browser.urls.clear();
        m_dialog = std::make_unique<AboutDialog>();
    }

    // Runs even when a check has ended the case early, so licence viewers left open are removed
    // here and can't block later cases with their modality.
    void cleanup()
    {
        m_dialog.reset();
        // This list is a copy, so deleting widgets in the loop doesn't disturb the iteration.
        const auto viewers = QApplication::topLevelWidgets();
        for (QWidget *widget : viewers)
            if (qobject_cast<KyTextBrowser *>(widget))
                delete widget;
    }

    // The built-in notice appears only when the content is empty and the type is not
    // customCopyRight. A custom type with empty content gives a blank line, and non-empty content
    // is shown whatever the type.
    void copyRightRule_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("builtIn");
        QTest::newRow("custom, empty content stays blank") << "customCopyRight"
                                                           << "" << false;
        QTest::newRow("custom with content") << "customCopyRight"
                                             << "© Acme" << false;
        QTest::newRow("other type with content") << "vantorCopyRight"
                                                 << "© Acme" << false;
        QTest::newRow("other type, empty content") << "vantorCopyRight"
                                                   << "" << true;
        QTest::newRow("no type, empty content") << ""
                                                << "" << true;
    }

    void copyRightRule()
    {
        QFETCH(QString, type);
        QFETCH(QString, content);
        QFETCH(bool, builtIn);
        // Both keys are sent each time, so no row depends on what the one before it left in the
        // presenter.
        serviceSends({{QStringLiteral("copyRightContentType"), type}, {QStringLiteral("copyRightContent"), content}});
        QCOMPARE(child<QLabel>("label_company")->text(), builtIn ? builtInNotice() : content);
    }

    // The second message carries no content at all, only a new type. The line must still be worked
    // out again, going from blank to the built-in notice; reacting to content changes alone would
    // leave it blank.
    void copyRightTypeAloneUpdatesTheLine()
    {
        serviceSends({{QStringLiteral("copyRightContentType"), QStringLiteral("customCopyRight")},
                      {QStringLiteral("copyRightContent"), QString()}});
        QCOMPARE(child<QLabel>("label_company")->text(), QString());
        serviceSends({{QStringLiteral("copyRightContentType"), QStringLiteral("vantorCopyRight")}});
        QCOMPARE(child<QLabel>("label_company")->text(), builtInNotice());
    }

    // Both Chinese variants share one pair of addresses and differ only in wording; en_US has a
    // pair of its own.
    void linksFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("privacy");
        QTest::addColumn<QString>("serviceWord");
        QTest::newRow("zh_CN") << "zh_CN"
                               << "https://cn/service"
                               << "https://cn/privacy"
                               << "《服务协议》";
        QTest::newRow("zh_TW") << "zh_TW"
                               << "https://cn/service"
                               << "https://cn/privacy"
                               << "《服務協議》";
        QTest::newRow("en_US") << "en_US"
                               << "https://en/service"
                               << "https://en/privacy"
                               << "Service Agreement";
    }

    void linksFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, service);
        QFETCH(QString, privacy);
        QFETCH(QString, serviceWord);
        // All four addresses are sent in every row, so the language alone decides which pair is
        // shown.
        serviceSends({{QStringLiteral("serviceLicenseUrl"), QStringLiteral("https://cn/service")},
                      {QStringLiteral("privacyLicenseUrl"), QStringLiteral("https://cn/privacy")},
                      {QStringLiteral("serviceLicenseEnUrl"), QStringLiteral("https://en/service")},
                      {QStringLiteral("privacyLicenseEnUrl"), QStringLiteral("https://en/privacy")}});
        g_language = language;
        QEvent change(QEvent::LanguageChange);
        // The language is changed first because the dialog reads it while handling this event.
        // sendEvent delivers before returning, which is why the event may live on the stack.
        QApplication::sendEvent(m_dialog.get(), &change);
        const QString serviceText = child<QLabel>("link_server")->text();
        // Matches the whole opening tag, so an added attribute would fail here. The label's text
        // is printed on failure.
        QVERIFY2(serviceText.startsWith(QStringLiteral("<a href=\"%1\">").arg(service)), qPrintable(serviceText));
        // The visible words must be the very end of the text, so nothing may follow them, not even
        // a closing tag.
        QVERIFY(serviceText.endsWith(serviceWord));
        QVERIFY(child<QLabel>("link_private")->text().startsWith(QStringLiteral("<a href=\"%1\">").arg(privacy)));

        // Under another language a new address leaves the labels as they were.
        g_language = QStringLiteral("ja_JP");
        serviceSends({{QStringLiteral("serviceLicenseUrl"), QStringLiteral("https://other/service")}});
        QCOMPARE(child<QLabel>("link_server")->text(), serviceText);
    }

    void linkAddressStaysInsideItsAttribute()
    {
        // The quote after the slash would end the href attribute if it were inserted as it is, and
        // the rest would become an attribute of its own.
        const QString hostile = QStringLiteral("https://a.example/\" onclick=\"x");
        serviceSends({{QStringLiteral("serviceLicenseUrl"), hostile}});
        QLabel *link = child<QLabel>("link_server");
        QVERIFY(!link->text().contains(QStringLiteral("\" onclick")));
        // Escaping turns each quote into &quot;, so the full address is still there but stays
        // within the attribute.
        QVERIFY(link->text().contains(hostile.toHtmlEscaped()));
        // With this off, QLabel emits linkActivated instead of opening the address itself, which
        // leaves the decision to the dialog's own rule.
        QVERIFY(!link->openExternalLinks());
        emit link->linkActivated(hostile);
        QCOMPARE(m_browser.urls.size(), 1);
    }

    void onlyWebAddressesOpen_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://vantor.example/privacy" << true;
        QTest::newRow("http") << "http://vantor.example/privacy" << true;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("empty") << "" << false;
    }

    void onlyWebAddressesOpen()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        // Emitting the signal directly stands in for a click and lets the row choose an address
        // regardless of the label's text.
        emit child<QLabel>("link_private")->linkActivated(address);
        QCOMPARE(m_browser.urls.size(), opened ? 1 : 0);
    }

    void licenseInfoFlag()
    {
        // isVisible() is false for any child of a hidden window, so without showing the dialog the
        // first loop would prove nothing and the second would fail.
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
        // The flag travels as the text "false" or "true", not as a JSON boolean.
        serviceSends({{QStringLiteral("showLicenseInfo"), QStringLiteral("false")}});
        for (const char *name : {"link_server", "label_6", "link_private"})
            QVERIFY2(!child<QLabel>(name)->isVisible(), name);
        serviceSends({{QStringLiteral("showLicenseInfo"), QStringLiteral("true")}});
        for (const char *name : {"link_server", "label_6", "link_private"})
            QVERIFY2(child<QLabel>(name)->isVisible(), name);
    }

    // Walks through one upgrade: the click disables the button and shows the status line, state 1
    // and the percentages change its text, and state 2 hides it and frees the button again.
    void upgradeStatusLine()
    {
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
        auto *up = child<QPushButton>("bt_up");
        auto *status = child<QLabel>("lb_up");
        QVERIFY(!status->isVisible());
        QSignalSpy clicks(m_dialog.get(), &AboutDialog::sigUpButtonClicked);
        up->click();
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.at(0).at(0).toInt(), 1);
        QVERIFY(!up->isEnabled());
        QVERIFY(status->isVisible());

        m_dialog->onUpgradeStateChange(1);
        QCOMPARE(status->text(), AboutDialog::tr("检测升级中"));
        QVERIFY(!up->isEnabled());
        // Values outside the range read as 0%; 150 is not cut down to 100.
        for (int percent : {150, -1}) {
            m_dialog->onDownloadPercent(percent);
            QCOMPARE(status->text(), AboutDialog::tr("下载中: ") + QStringLiteral("0%"));
        }
        m_dialog->onDownloadPercent(40);
        QCOMPARE(status->text(), AboutDialog::tr("下载中: ") + QStringLiteral("40%"));
        QVERIFY(status->isVisible());

        m_dialog->onUpgradeStateChange(2);
        QVERIFY(!status->isVisible());
        QVERIFY(up->isEnabled());
    }

    void licenceViewer()
    {
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
        auto *about = child<QLabel>("label_about");
        // A right press must do nothing. The left one below opens the viewer on the press alone,
        // without a release.
        QTest::mousePress(about, Qt::RightButton);
        QVERIFY(!m_dialog->textBrowser());

        QTest::mousePress(about, Qt::LeftButton);
        QPointer<KyTextBrowser> viewer = m_dialog->textBrowser();
        QVERIFY(viewer);
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->windowModality(), Qt::ApplicationModal);
        QCOMPARE(viewer->size(), QSize(420, 480));
        QVERIFY(viewer->textBrowser()->toPlainText().contains(QStringLiteral("GNU LESSER GENERAL PUBLIC LICENSE")));
        // A failed load returns false and keeps the text already shown, which the next check
        // confirms.
        QVERIFY(!viewer->loadFile(QStringLiteral(":/res/no-such-file.txt")));
        QVERIFY(viewer->textBrowser()->toPlainText().contains(QStringLiteral("Version 3")));

        // Closing deletes it.
        viewer->on_bt_close_clicked();
        // Deletion may come only once control is back in the event loop, so this waits for it. The
        // dialog's own pointer must then be empty too.
        QTRY_VERIFY_WITH_TIMEOUT(viewer.isNull(), 10000);
        QVERIFY(!m_dialog->textBrowser());

        // The arrow button is the second way in, and works again after the first viewer is gone.
        // The viewer opened here is left to cleanup().
        child<QPushButton>("bt_rightArrow")->click();
        QVERIFY(m_dialog->textBrowser());
    }

    void logo_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("builtIn");
        QTest::newRow("no stored address") << "" << true;
        QTest::newRow("stored address") << ":/res/qt/Qt_3x.png" << false;
    }

    void logo()
    {
        QFETCH(QString, stored);
        QFETCH(bool, builtIn);
        // init() has already built the dialog by now, so it must take up the stored address after
        // construction, not just in its constructor.
        KyCache::instance()->set(stored, KyCacheKeys::logoUrl());
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
        auto *logo = child<KyImageView>("label_pic");
        if (builtIn) {
            QCOMPARE(logo->width(), 180);
            const QPixmap picture(QStringLiteral(":/res/login/login_logo_3x.png"));
            // The height follows the picture's proportions at a width of 180: a picture of 540 by
            // 150 would give 50. The conversion to double keeps the fraction for qRound.
            QCOMPARE(logo->height(), qRound(double(picture.height()) * 180 / picture.width()));
        } else {
            QCOMPARE(logo->size(), QSize(90, 28));
        }
        // The cache outlives the dialog, so the address is emptied for whatever runs next.
        KyCache::instance()->set(QString(), KyCacheKeys::logoUrl());
    }
};

KY_TEST_MAIN(TestAboutDialog)
#include "tst_aboutdialog.moc"
