// The compact upgrade dialog: its state table with and without the forced flag, what the main button does when the
// client upgrades itself or sends the user to the download page, and the close and later buttons; and the one-button
// notice at the end of an installation.

#include "dialogcontext.h"
#include "kycloudconfigpresenter.h"
#include "kytest.h"
#include "login_upgrade_manager.h"
#include "pyxasdkadaptor.h"
#include "quithintdialog.h"
#include "upgradedialog.h"

#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QUrl>

#include <memory>

// Sets states on UpgradeDialog, triggers its buttons and checks texts, visibility and signals. Two
// inputs come from outside the dialog: the forced flag, held by login_upgrade_manager, and the
// service values, sent through the presenter. Both live in singletons that outlast a dialog, as
// does the deferral flag, so init sets them back before it builds the next dialog. Pages to be
// opened go to UrlRecorder. The last test makes its own QuitHintDialog and does not use the dialog
// from init.
Q_DECLARE_METATYPE(UpgradeDialogType)

namespace {
// Delivers the values as a service answer with code 0: JSON text with the values under "upgrade",
// passed straight to the presenter.
void serviceSends(const QJsonObject &values)
{
    PyxaSdkAdaptor::KyCloudConfigResult result;
    result.code = 0;
    result.message = QJsonDocument(QJsonObject{{QStringLiteral("upgrade"), values}}).toJson().toStdString();
    KyCloudConfigPresenter::instance()->onCloudConfigResult(result);
}
} // namespace

// Stands in for the browser: QDesktopServices finds the slot by its name, open, and passes it the
// address, which is kept in order of arrival.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls.append(url); }
};

class TestUpgradeDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<UpgradeDialog> m_dialog;
    UrlRecorder m_browser;

    // Gives null when no descendant has this name and type. Callers use the result unchecked, so a
    // widget renamed in the dialog must be renamed here too.
    template <typename T> T *child(const char *name) const { return m_dialog->findChild<T *>(QLatin1String(name)); }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<UpgradeDialogType>();
        KyCloudConfigPresenter::instance();
        // Just the schemes used by the rows of mainButtonAfterUpToDate are caught. A row with
        // another scheme needs its handler here, or the address would go to the system.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_browser, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("ftp"), &m_browser, "open");
    }

    // The forced flag is cleared because the second half of the state table leaves it set; the
    // dialog is built last, so it starts from known values.
    void init()
    {
        login_upgrade_manager::instance()->setForceUpgrade(false);
        DialogContext::instance()->hideUpdateDialog = false;
        serviceSends({{QStringLiteral("WindowsUpgrade"), QStringLiteral("false")}, {QStringLiteral("ck"), QString()}});
        m_browser.urls.clear();
        m_dialog = std::make_unique<UpgradeDialog>();
    }

    // Destroys the dialog after each row, failed or not, so it does not see what the next init
    // changes.
    void cleanup() { m_dialog.reset(); }

    void stateTable_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("forced");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("ok");
        QTest::addColumn<bool>("cancelShown");
        QTest::addColumn<bool>("progressShown");
        // What bt_ok does: "emit", "reject", "close" or "none".
        QTest::addColumn<QString>("action");
        // Runs the seven states twice, giving 14 rows; the tag keeps the row names apart. The flag
        // changes only the expected cancel button, which the forced rows hide in states 1, 2 and
        // 6, where it is otherwise shown.
        for (bool forced : {false, true}) {
            const char *tag = forced ? "forced " : "";
            QTest::addRow("%s0 up to date", tag) << 0 << forced << "您的应用已是新版本"
                                                 << "知道了" << false << false << "reject";
            QTest::addRow("%s1 new version", tag) << 1 << forced << "检测到新版本"
                                                  << "立即更新" << !forced << false << "emit";
            QTest::addRow("%s2 forced", tag) << 2 << forced << "您当前版本过低，请安装新版本"
                                             << "立即更新" << !forced << false << "emit";
            QTest::addRow("%s3 downloading", tag) << 3 << forced << "下载中..."
                                                  << "立即更新" << false << true << "none";
            // States 4 and 5 share the button text but not its effect: after a finished download
            // it emits the upgrade signal and the dialog stays, after a failed one the dialog
            // closes without that signal.
            QTest::addRow("%s4 downloaded", tag) << 4 << forced << "下载完成"
                                                 << "确定" << false << false << "emit";
            QTest::addRow("%s5 failed", tag) << 5 << forced << "下载失败"
                                             << "确定" << false << false << "close";
            QTest::addRow("%s6 install failed", tag) << 6 << forced << "检测到新版本"
                                                     << "立即更新" << !forced << false << "none";
        }
    }

    void stateTable()
    {
        QFETCH(int, state);
        QFETCH(bool, forced);
        QFETCH(QString, title);
        QFETCH(QString, ok);
        QFETCH(bool, cancelShown);
        QFETCH(bool, progressShown);
        QFETCH(QString, action);
        // Set before the first setState, so both state changes below happen under the row's flag.
        login_upgrade_manager::instance()->setForceUpgrade(forced);
        // Every row starts from the new-version state on a visible dialog, so the table checks a
        // change of state and not just the first setting. For row 1 the state is set again, with a
        // version this time.
        m_dialog->setState(UpgradeDialogTypeNewVersion, QString());
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
        m_dialog->setState(UpgradeDialogType(state), QStringLiteral("9.9.9"));
        QCOMPARE(child<QLabel>("lb_title")->text(), UpgradeDialog::tr(qPrintable(title)));
        QCOMPARE(child<QLabel>("lb_version")->text(), UpgradeDialog::tr("版本号：") + QStringLiteral("9.9.9"));
        auto *okButton = child<QPushButton>("bt_ok");
        QCOMPARE(okButton->text(), UpgradeDialog::tr(qPrintable(ok)));
        QCOMPARE(child<QPushButton>("bt_cancel")->isVisible(), cancelShown);
        QCOMPARE(child<QWidget>("dlWidget")->isVisible(), progressShown);
        QCOMPARE(child<QWidget>("btWidget")->isVisible(), !progressShown);

        QSignalSpy upgrade(m_dialog.get(), &UpgradeDialog::sgUpgradeClick);
        QSignalSpy finished(m_dialog.get(), &QDialog::finished);
        // Emitting the signal runs the connected handler whatever the button's own condition,
        // whereas click() does nothing on a disabled button. The downloading rows rely on the
        // handler itself doing nothing, as the button is hidden there.
        emit okButton->clicked();
        QCOMPARE(upgrade.count(), action == QLatin1String("emit") ? 1 : 0);
        if (action == QLatin1String("emit"))
            QCOMPARE(upgrade.at(0).at(0).value<UpgradeDialogType>(), UpgradeDialogType(state));
        // "emit" and "none" leave the dialog open, "reject" and "close" hide it. Row 0, for
        // example, expects no upgrade signal and a hidden dialog.
        QCOMPARE(m_dialog->isVisible(), action == QLatin1String("emit") || action == QLatin1String("none"));
    }

    void mainButtonAfterUpToDate_data()
    {
        QTest::addColumn<QString>("windowsUpgrade");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("emitted");
        QTest::addColumn<int>("opened");
        QTest::newRow("own upgrade") << "false"
                                     << "https://vantor.example/download" << 1 << 0;
        QTest::newRow("download page") << "true"
                                       << "https://vantor.example/download" << 0 << 1;
        // An address that is not opened still counts as the page route: no signal, no recorded
        // address, and the dialog closes all the same.
        QTest::newRow("download page, not a web address") << "true"
                                                          << "ftp://vantor.example/app" << 0 << 0;
    }

    void mainButtonAfterUpToDate()
    {
        QFETCH(QString, windowsUpgrade);
        QFETCH(QString, address);
        QFETCH(int, emitted);
        QFETCH(int, opened);
        serviceSends({{QStringLiteral("WindowsUpgrade"), windowsUpgrade},
                      {QStringLiteral("ck"), QString()},
                      {QStringLiteral("WindowsAddress"), address}});
        // In the up-to-date state the main button rejects the dialog. Passing through that state
        // first shows that its effect does not stay on the button once a new version is announced.
        m_dialog->setState(UpgradeDialogTypeLatest, QString());
        m_dialog->setState(UpgradeDialogTypeNewVersion, QString());
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
        QSignalSpy upgrade(m_dialog.get(), &UpgradeDialog::sgUpgradeClick);
        QSignalSpy rejected(m_dialog.get(), &QDialog::rejected);
        child<QPushButton>("bt_ok")->click();
        QCOMPARE(upgrade.count(), emitted);
        // Holds for the page rows too: the dialog closes there, but without emitting rejected.
        QCOMPARE(rejected.count(), 0);
        QCOMPARE(m_browser.urls.size(), opened);
        if (opened)
            QCOMPARE(m_browser.urls.at(0), QUrl(address));
        // Sent to the download page, the dialog closes.
        QCOMPARE(m_dialog->isVisible(), emitted == 1);
    }

    void closeReportsTheShownStateAndResets()
    {
        m_dialog->setState(UpgradeDialogTypeDownLoading, QStringLiteral("9.9.9"));
        // Any value but 0 would do; it makes the reset at the end visible.
        child<QProgressBar>("downloadProgressBar")->setValue(40);
        QSignalSpy closed(m_dialog.get(), &UpgradeDialog::sgCloseUpgrade);
        child<QPushButton>("bt_close")->click();
        QCOMPARE(closed.count(), 1);
        // The signal must carry the state from before the reset: downloading is reported although
        // the dialog itself is back at the new-version state afterwards.
        QCOMPARE(closed.at(0).at(0).value<UpgradeDialogType>(), UpgradeDialogTypeDownLoading);
        QCOMPARE(m_dialog->state(), UpgradeDialogTypeNewVersion);
        QCOMPARE(child<QLabel>("lb_title")->text(), UpgradeDialog::tr("检测到新版本"));
        QCOMPARE(child<QProgressBar>("downloadProgressBar")->value(), 0);
    }

    void laterDefersWithoutSignal()
    {
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
        QSignalSpy upgrade(m_dialog.get(), &UpgradeDialog::sgUpgradeClick);
        QSignalSpy closed(m_dialog.get(), &UpgradeDialog::sgCloseUpgrade);
        QSignalSpy rejected(m_dialog.get(), &QDialog::rejected);
        // init has cleared the forced flag, so this is the case in which the button is offered.
        // Putting off rejects the dialog once and sets the shared flag.
        child<QPushButton>("bt_cancel")->click();
        QCOMPARE(rejected.count(), 1);
        QVERIFY(DialogContext::instance()->hideUpdateDialog);
        // The sum is 0 only if neither signal was sent, so the deferral is known through the flag
        // and the rejection alone.
        QCOMPARE(upgrade.count() + closed.count(), 0);
    }

    void quitHintShowsItsTextAndAcceptsWithItsButton()
    {
        QuitHintDialog hint;
        hint.setText(QStringLiteral("升级安装失败"));
        hint.show();
        QVERIFY(QTest::qWaitForWindowExposed(&hint));
        QCOMPARE(hint.findChild<QLabel *>(QStringLiteral("lb_text"))->text(), QStringLiteral("升级安装失败"));
        // Checks only that some style sheet is set on the notice, not what it contains.
        QVERIFY(!hint.styleSheet().isEmpty());
        QSignalSpy accepted(&hint, &QDialog::accepted);
        hint.findChild<QPushButton *>(QStringLiteral("bt_ok"))->click();
        // The button has to end the notice through accept: hiding it alone would pass the
        // visibility check below but not this one.
        QCOMPARE(accepted.count(), 1);
        QVERIFY(!hint.isVisible());
    }
};

KY_TEST_MAIN(TestUpgradeDialog)
#include "tst_upgradedialog.moc"
