// The upgrade dialog with the release notes: its states, the shrink of the failed download and the way back, the
// version line and notes, and what its three buttons report (including the download page instead of an own
// upgrade).

#include "dialogcontext.h"
#include "kycloudconfigpresenter.h"
#include "kytest.h"
#include "pyxasdkadaptor.h"
#include "upgrade_detail_dialog.h"

#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QUrl>

#include <memory>

// Puts upgrade_detail_dialog into its states through setState, clicks its buttons and reads the
// result back from widgets found by object name. init builds a new dialog for each test row, after
// it has set back what outlasts a dialog: the deferral flag in DialogContext, the service values
// and the recorded addresses. Service values enter through serviceSends and the presenter, and
// pages the dialog opens end in UrlRecorder instead of a browser. The declaration below lets the
// state carried by a signal be read back out of the QVariant that QSignalSpy keeps.
Q_DECLARE_METATYPE(UpgradeDialogType)

namespace {
// Wraps the values under the "upgrade" key, turns them into JSON text and hands that to the
// presenter with code 0, by a direct call, so no network and no wait is involved.
void serviceSends(const QJsonObject &values)
{
    PyxaSdkAdaptor::KyCloudConfigResult result;
    result.code = 0;
    result.message = QJsonDocument(QJsonObject{{QStringLiteral("upgrade"), values}}).toJson().toStdString();
    KyCloudConfigPresenter::instance()->onCloudConfigResult(result);
}

// Looks the text up in the dialog's own translation context, so the expected text goes through the
// same translation as the shown one. With no translator installed, tr gives the source text back.
QString dlgTr(const char *text)
{
    return upgrade_detail_dialog::tr(text);
}
} // namespace

// QDesktopServices calls a handler by slot name with the address as a QUrl, which is why this must
// be a QObject with a slot named open. While it is registered for a scheme, the system's handler
// for that scheme does not run.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls.append(url); }
};

class TestUpgradeDetailDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<upgrade_detail_dialog> m_dialog;
    // One recorder serves all rows, as the handlers are registered once in initTestCase; init
    // empties its list before each row.
    UrlRecorder m_browser;

    // Searches all descendants of the dialog. A name or type that does not match gives null, which
    // the callers dereference, so the names used here must follow the object names in the dialog.
    template <typename T> T *child(const char *name) const { return m_dialog->findChild<T *>(QLatin1String(name)); }

    // A widget inside a hidden window answers false to isVisible, so tests that check visibility
    // need the window shown first.
    void showDialog()
    {
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    }

    // The dialog's, the card's and the content's layouts all carry the given constraint.
    bool layoutsAre(QLayout::SizeConstraint constraint) const
    {
        for (const char *name : {"upgrade_detail_dialog", "infoWidget", "contentWidget"}) {
            // findChild looks at descendants and not at the object it is called on, so the dialog
            // itself has to be taken directly.
            QWidget *owner =
                QLatin1String(name) == QLatin1String("upgrade_detail_dialog") ? m_dialog.get() : child<QWidget>(name);
            if (owner->layout()->sizeConstraint() != constraint)
                return false;
        }
        return true;
    }

private slots:
    void initTestCase()
    {
        // QSignalSpy needs the type registered at run time to store the signals' state argument.
        qRegisterMetaType<UpgradeDialogType>();
        KyCloudConfigPresenter::instance();
        // ftp and file are caught as well, though no row expects them to open: a dialog that did
        // open them would leave an entry in the list and fail the row, instead of starting a
        // program on the machine.
        for (const char *scheme : {"http", "https", "ftp", "file"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_browser, "open");
    }

    // Runs before every data row. laterDefersAndReports leaves the deferral flag set and
    // mainButton can leave "WindowsUpgrade" at "true", so both are put back before the new dialog
    // is built.
    void init()
    {
        DialogContext::instance()->hideUpdateDialog = false;
        serviceSends({{QStringLiteral("WindowsUpgrade"), QStringLiteral("false")}, {QStringLiteral("ck"), QString()}});
        m_browser.urls.clear();
        m_dialog = std::make_unique<upgrade_detail_dialog>();
    }

    // Runs after a failed row too, so the old dialog is gone before the next init sends service
    // values.
    void cleanup() { m_dialog.reset(); }

    void stateTable_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("laterShown");
        QTest::addColumn<QString>("ok");
        QTest::addColumn<bool>("progressShown");
        QTest::addColumn<bool>("notesShown");
        // States without a title of their own keep the one shown before (the built "新版本").
        QTest::newRow("0 up to date") << 0 << "新版本" << true << "立即更新" << false << true;
        QTest::newRow("1 new version") << 1 << "新版本" << true << "立即更新" << false << true;
        // The progress strip takes the place of the button row: bt_ok keeps its text but is
        // expected hidden, together with upgradeBtnWidget.
        QTest::newRow("3 downloading") << 3 << "下载中..." << false << "立即更新" << true << true;
        QTest::newRow("4 downloaded") << 4 << "下载完成" << true << "立即更新" << false << true;
        QTest::newRow("5 failed") << 5 << "下载失败" << false << "确定" << false << false;
        QTest::newRow("6 install failed") << 6 << "新版本" << true << "立即更新" << false << true;
    }

    void stateTable()
    {
        QFETCH(int, state);
        QFETCH(QString, title);
        QFETCH(bool, laterShown);
        QFETCH(QString, ok);
        QFETCH(bool, progressShown);
        QFETCH(bool, notesShown);
        showDialog();
        m_dialog->setState(UpgradeDialogType(state), QStringLiteral("9.9.9"), QStringLiteral("修复若干问题"));
        QCOMPARE(m_dialog->state(), UpgradeDialogType(state));
        // The table holds source texts, translated only here. qPrintable encodes for the locale
        // while tr reads UTF-8, so the two agree where the locale's encoding is UTF-8.
        QCOMPARE(child<QLabel>("lb_title")->text(), dlgTr(qPrintable(title)));
        QCOMPARE(child<QPushButton>("bt_later")->isVisible(), laterShown);
        QCOMPARE(child<QPushButton>("bt_ok")->text(), dlgTr(qPrintable(ok)));
        QCOMPARE(child<QPushButton>("bt_ok")->isVisible(), !progressShown);
        QCOMPARE(child<QWidget>("dlWidget")->isVisible(), progressShown);
        QCOMPARE(child<QWidget>("upgradeBtnWidget")->isVisible(), !progressShown);
        QCOMPARE(child<QPlainTextEdit>("pl_note")->isVisible(), notesShown);
        QCOMPARE(child<QWidget>("horizontalSlider")->isVisible(), notesShown);
    }

    // Each row leaves the failed state for a different one: 1 and 0 need the button row again, 3
    // needs the progress strip.
    void failedShrinksAndAnyOtherStateRestores_data()
    {
        QTest::addColumn<int>("next");
        QTest::newRow("new version") << 1;
        QTest::newRow("downloading") << 3;
        QTest::newRow("up to date") << 0;
    }

    void failedShrinksAndAnyOtherStateRestores()
    {
        QFETCH(int, next);
        showDialog();
        // The card is 520 × 342; the window adds the frame's shadow round it.
        auto *card = child<QWidget>("trueWidget");
        QCOMPARE(card->size(), QSize(520, 342));
        // Measured and not written as numbers, because the shadow's width is not known here. The
        // values are taken before the failure, so the later comparisons check a full round trip.
        const QSize full = m_dialog->size();
        const QSize fullMinimum = m_dialog->minimumSize();
        const int fullMaximumHeight = m_dialog->maximumHeight();
        QVERIFY(layoutsAre(QLayout::SetDefaultConstraint));

        m_dialog->setState(UpgradeDialogTypeDownLoadFailed, QStringLiteral("9.9.9"), QStringLiteral("修复若干问题"));
        // SetFixedSize holds a widget at its layout's size hint, so with the notes hidden the
        // nested layouts pull the card and the window in.
        QVERIFY(layoutsAre(QLayout::SetFixedSize));
        // Layouts resize through posted events, so the new height may need a turn of the event
        // loop, while the constraint above can be checked at once.
        QTRY_VERIFY(card->height() < 342);
        QCOMPARE(card->width(), 520);
        QCOMPARE(m_dialog->height(), m_dialog->minimumHeight());
        QVERIFY(!child<QPlainTextEdit>("pl_note")->isVisible());
        QVERIFY(!child<QWidget>("horizontalSlider")->isVisible());
        // The failure's button row stays reachable inside the shrunk card.
        auto *ok = child<QPushButton>("bt_ok");
        QVERIFY(ok->isVisible());
        // isVisible stays true for a widget that lies outside its window's area, so the button's
        // rectangle is mapped into the dialog's coordinates and must fit there.
        QVERIFY(m_dialog->rect().contains(QRect(ok->mapTo(m_dialog.get(), QPoint()), ok->size())));

        // Version and notes differ from those of the failed state, so the check of the notes below
        // also shows that the text was renewed and not merely shown again.
        m_dialog->setState(UpgradeDialogType(next), QStringLiteral("9.9.10"), QStringLiteral("新的说明"));
        QVERIFY(layoutsAre(QLayout::SetDefaultConstraint));
        QTRY_COMPARE(m_dialog->size(), full);
        QCOMPARE(card->size(), QSize(520, 342));
        // SetFixedSize also changes the widget's minimum and maximum, and going back to the
        // default constraint does not by itself bring the old limits back. A leftover limit would
        // not show in the size alone.
        QCOMPARE(m_dialog->minimumSize(), fullMinimum);
        QCOMPARE(m_dialog->maximumHeight(), fullMaximumHeight);
        QVERIFY(child<QPlainTextEdit>("pl_note")->isVisible());
        QVERIFY(child<QWidget>("horizontalSlider")->isVisible());
        QCOMPARE(child<QPlainTextEdit>("pl_note")->toPlainText(), QStringLiteral("新的说明"));
        QVERIFY(child<QWidget>("infoWidget")->height() >= 232);
    }

    void versionLineAndNotes_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("line");
        QTest::newRow("empty version") << QString() << QString() << dlgTr("版本号:");
        QTest::newRow("version") << "3.2.1"
                                 << "1. 修复崩溃\n2. 优化画质" << dlgTr("版本号:") + QStringLiteral("3.2.1");
        // Notes are plain text: markup from the service shows as written.
        QTest::newRow("markup in notes") << "3.2.1"
                                         << "<b>粗体</b> &amp;" << dlgTr("版本号:") + QStringLiteral("3.2.1");
    }

    void versionLineAndNotes()
    {
        QFETCH(QString, version);
        QFETCH(QString, notes);
        QFETCH(QString, line);
        // The dialog stays hidden here, since texts, unlike visibility, can be read without
        // showing it.
        m_dialog->setState(UpgradeDialogTypeNewVersion, version, notes);
        QCOMPARE(child<QLabel>("lb_version")->text(), line);
        QCOMPARE(child<QPlainTextEdit>("pl_note")->toPlainText(), notes);
    }

    void laterDefersAndReports()
    {
        showDialog();
        // The downloaded state is one in which the later button is shown (row 4 of the state
        // table), and it differs from the new-version state, so the reported value must come from
        // the state set here.
        m_dialog->setState(UpgradeDialogTypeDownLoaded, QString(), QString());
        QSignalSpy later(m_dialog.get(), &upgrade_detail_dialog::sgLaterClickAction);
        child<QPushButton>("bt_later")->click();
        QVERIFY(DialogContext::instance()->hideUpdateDialog);
        QCOMPARE(later.count(), 1);
        QCOMPARE(later.at(0).at(0).value<UpgradeDialogType>(), UpgradeDialogTypeDownLoaded);
    }

    void closeReportsTheShownStateAndClearsTheProgress()
    {
        showDialog();
        m_dialog->setState(UpgradeDialogTypeDownLoading, QStringLiteral("9.9.9"), QString());
        // Moves the bar off zero first; otherwise the final check for 0 would also pass if closing
        // left the bar alone.
        m_dialog->onDownloadPercent(40);
        QCOMPARE(child<QProgressBar>("dlProgressBar")->value(), 40);
        QSignalSpy closed(m_dialog.get(), &upgrade_detail_dialog::sgCloseClickAction);
        child<QPushButton>("bt_close")->click();
        QCOMPARE(closed.count(), 1);
        QCOMPARE(closed.at(0).at(0).value<UpgradeDialogType>(), UpgradeDialogTypeDownLoading);
        QCOMPARE(child<QProgressBar>("dlProgressBar")->value(), 0);
    }

    // "state" is what the dialog is set to and "reported" what its signal carries. With "true" in
    // state 1 the signal carries 7 whatever the address is, while "opened" holds for http and
    // https only: the ftp row expects 7 and an empty list.
    void mainButton_data()
    {
        QTest::addColumn<QString>("windowsUpgrade");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("reported");
        QTest::addColumn<bool>("opened");
        const QString page = QStringLiteral("https://vantor.example/download");
        QTest::newRow("own upgrade") << "false" << page << 1 << 1 << false;
        QTest::newRow("download page, https") << "true" << page << 1 << 7 << true;
        QTest::newRow("download page, http") << "true"
                                             << "http://vantor.example/download" << 1 << 7 << true;
        QTest::newRow("download page, ftp") << "true"
                                            << "ftp://vantor.example/app.deb" << 1 << 7 << false;
        QTest::newRow("download page, local file") << "true"
                                                   << "file:///tmp/app.deb" << 1 << 7 << false;
        QTest::newRow("download page, empty") << "true" << QString() << 1 << 7 << false;
        // Only the new-version state sends the user to the page.
        QTest::newRow("download page, downloaded") << "true" << page << 4 << 4 << false;
    }

    void mainButton()
    {
        QFETCH(QString, windowsUpgrade);
        QFETCH(QString, address);
        QFETCH(int, state);
        QFETCH(int, reported);
        QFETCH(bool, opened);
        // These values arrive after init has built the dialog, so the rows need a dialog that acts
        // on the current values and not on those present at its construction.
        serviceSends({{QStringLiteral("WindowsUpgrade"), windowsUpgrade},
                      {QStringLiteral("ck"), QString()},
                      {QStringLiteral("WindowsAddress"), address}});
        m_dialog->setState(UpgradeDialogType(state), QStringLiteral("9.9.9"), QString());
        showDialog();
        QSignalSpy ok(m_dialog.get(), &upgrade_detail_dialog::sgOKClickAction);
        child<QPushButton>("bt_ok")->click();
        QCOMPARE(ok.count(), 1);
        QCOMPARE(ok.at(0).at(0).value<UpgradeDialogType>(), UpgradeDialogType(reported));
        // Comparing the whole list also catches a page opened twice or an address altered on the
        // way.
        QCOMPARE(m_browser.urls, opened ? QList<QUrl>{QUrl(address)} : QList<QUrl>{});
        // Sent to the download page (opened or not), the dialog closes; otherwise the controller decides.
        QCOMPARE(m_dialog->isVisible(), reported != UpgradeDialogTypeOpenUrl);
    }
};

KY_TEST_MAIN(TestUpgradeDetailDialog)
#include "tst_upgradedetaildialog.moc"
