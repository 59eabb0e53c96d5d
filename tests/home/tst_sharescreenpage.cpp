// The share-screen page against the simulated SDK (demo account, offscreen): sharing as typed, the service's refusal
// of phone and service numbers and how long the page listens for it, the two drop-downs, the reset when another page
// shows, and the highlight of the typed text in the rows.

#include "homesimkit.h"
#include "homewidget.h"
#include "imagebutton.h"
#include "kytest.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "pyxasdkadaptor.h"
#include "sharescreenpage.h"
#include "simsdkfixture.h"

#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>

using namespace PyxaSDK;

namespace {
constexpr int kWaitMs = 10000;

KyCallRecord record(const QString &name, const QString &number)
{
    KyCallRecord r;
    r.displayName = name;
    r.meetingNumber = number;
    return r;
}

QStringList popupNumbers(const ShareScreenPage &page)
{
    QStringList out;
    if (!page.popup() || !page.popup()->model())
        return out;
    const QAbstractItemModel *model = page.popup()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        out << model->index(row, 0).data(ShareScreenPage::kRecordRole).value<RecentMeetingInfo>().number;
    return out;
}

QString toastText()
{
    KyToastDialog *toast = KyToast::instance()->currentToast();
    return toast ? toast->text() : QString();
}
} // namespace

class TestShareScreenPage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    PyxaSdkAdaptor *m_adaptor = nullptr;
    std::unique_ptr<HomeWidget> m_home;
    ShareScreenPage *m_page = nullptr;

    QLineEdit *field() const { return m_page->form()->number_lineEdit; }

    // The service's answer to a call, from the SDK's thread.
    void callError(int error)
    {
        QSignalSpy errors(m_adaptor, &PyxaSdkAdaptor::sigCallError);
        m_control->post([error](IPyxaSDKCallbacks &cb) { cb.onCallError(error); });
        QVERIFY(errors.wait(kWaitMs));
    }
    void callState(int state)
    {
        QSignalSpy states(m_adaptor, &PyxaSdkAdaptor::sigConfStateChanged);
        m_control->post([state](IPyxaSDKCallbacks &cb) {
            KyCallStateInfo info;
            info.callState = state;
            info.number = "555";
            cb.onCallStateChanged(info);
        });
        QVERIFY(states.wait(kWaitMs));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_control = HomeSimKit::startDemoWithOwnRoom(m_dir.filePath(QStringLiteral("logs")), kWaitMs);
        QVERIFY(m_control);
        m_adaptor = PyxaSdkAdaptor::getInstance();
    }

    void init()
    {
        // The page follows the stand-in home window's page switches; its share signal is watched here only.
        // The home window's join page asks for the history: its answer must not replace the rows set up here.
        QSignalSpy histories(m_adaptor, &PyxaSdkAdaptor::sigCallHistory);
        m_home = std::make_unique<HomeWidget>(nullptr);
        QVERIFY(histories.wait(kWaitMs));
        m_page = m_home->shareScreenPage();
        disconnect(m_page, &ShareScreenPage::sigMeetingStart, m_home.get(), nullptr);
        m_page->onCallHistoryCallback({record(QStringLiteral("Ann"), QStringLiteral("1234")),
                                       record(QStringLiteral("Own again"), QStringLiteral("9100001")),
                                       record(QStringLiteral("Bob"), QStringLiteral("5678"))});
        m_home->show();
        m_home->meetingsStack()->setCurrentIndex(HomeWidget::PageShareScreen);
    }

    void cleanup()
    {
        m_home.reset();
        KyToast::instance()->removeToast();
        QCoreApplication::processEvents();
    }

    // The number goes out as typed and the field empties; an empty field only shows the toast.
    void shareAsTyped()
    {
        QSignalSpy started(m_page, &ShareScreenPage::sigMeetingStart);
        QTest::keyClicks(field(), QStringLiteral("  555"));
        QTest::keyClick(field(), Qt::Key_Return);
        QCOMPARE(started.count(), 1);
        QCOMPARE(started.at(0).at(0).toString(), QStringLiteral("  555"));
        QCOMPARE(started.at(0).at(1).value<MeetingStartType>(), MeetingStartShare);
        QVERIFY(field()->text().isEmpty());
        QVERIFY(m_page->awaitsCallError());

        m_page->form()->pushButton->click();
        QCOMPARE(started.count(), 1);
        QCOMPARE(toastText(), QStringLiteral("请输入云会议号或终端号"));
    }

    // 1008 and 1009 give the share up with their own toasts, once; other errors only end the wait.
    void refusal_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("toast");
        QTest::newRow("phone number") << 1008 << "暂不支持与手机号共享桌面,请重新输入云会议室号或终端号";
        QTest::newRow("service number") << 1009 << "暂不支持与特服号共享桌面，请重新输入云会议号或终端号";
        QTest::newRow("other error") << 1010 << "";
    }

    void refusal()
    {
        QFETCH(int, error);
        QFETCH(QString, toast);
        QSignalSpy started(m_page, &ShareScreenPage::sigMeetingStart);
        field()->setText(QStringLiteral("13800001111"));
        m_page->form()->pushButton->click();
        // A second share while the first waits adds no second subscription.
        field()->setText(QStringLiteral("13800001111"));
        m_page->form()->pushButton->click();
        QCOMPARE(started.count(), 2);
        callError(error);
        QCOMPARE(toastText(), toast);
        if (toast.isEmpty()) {
            QCOMPARE(started.count(), 2);
        } else {
            QCOMPARE(started.count(), 3);
            QCOMPARE(started.at(2).at(0).toString(), QString());
            QCOMPARE(started.at(2).at(1).value<MeetingStartType>(), MeetingStartRefused);
        }
        QVERIFY(!m_page->awaitsCallError());
        KyToast::instance()->removeToast();
        callError(1008);
        QCOMPARE(started.count(), toast.isEmpty() ? 2 : 3);
        QCOMPARE(toastText(), QString());
    }

    // Once the share call connected or ended, a later 1008 belongs to another call.
    void callStateEndsTheWait_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("waits");
        QTest::newRow("connecting") << 2 << true;
        QTest::newRow("connected") << 0 << false;
        QTest::newRow("ended") << 1 << false;
    }

    void callStateEndsTheWait()
    {
        QFETCH(int, state);
        QFETCH(bool, waits);
        QSignalSpy started(m_page, &ShareScreenPage::sigMeetingStart);
        field()->setText(QStringLiteral("555"));
        m_page->form()->pushButton->click();
        callState(state);
        QCOMPARE(m_page->awaitsCallError(), waits);
        callError(1008);
        QCOMPARE(started.count(), waits ? 2 : 1);
    }

    // The simulated service refuses a content-only call to its phone number with 1008, then ends it.
    void serviceRefusesAPhoneNumber()
    {
        QSignalSpy started(m_page, &ShareScreenPage::sigMeetingStart);
        field()->setText(QStringLiteral("13800001111"));
        m_page->form()->pushButton->click();
        m_adaptor->makeCall("13800001111", "", PyxaSDK::KyCallMode_CONTENT_ONLY, "Demo User", "", "", false, true);
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 2, kWaitMs);
        QCOMPARE(started.at(1).at(1).value<MeetingStartType>(), MeetingStartRefused);
        QVERIFY(!m_page->awaitsCallError());
    }

    // The arrow lists the own room first and never again; a second click closes the list.
    void arrowDropDown()
    {
        ImageButton *arrow = m_page->form()->arrow_buttton;
        arrow->click();
        QVERIFY(m_page->popup());
        QCOMPARE(popupNumbers(*m_page), (QStringList{"9100001", "1234", "5678"}));
        QCOMPARE(arrow->icon(), QStringLiteral(":/res/home/ic_arrow_up.png"));
        QCOMPARE(m_page->popup()->geometry().top(),
                 m_page->form()->frame->mapTo(m_page, QPoint(0, 0)).y() + m_page->form()->frame->height() + 4);
        arrow->click();
        QVERIFY(!m_page->popup());
        QCOMPARE(arrow->icon(), QStringLiteral(":/res/home/ic_arrow_down.png"));
    }

    // Typing lists the matching history rows (own room not added); no match or an empty text closes the list.
    void typingDropDown_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("number") << "12" << QStringList{"1234"};
        QTest::newRow("name") << "Bo" << QStringList{"5678"};
        QTest::newRow("own room number from the history") << "91" << QStringList{"9100001"};
        QTest::newRow("case kept") << "bo" << QStringList{};
        QTest::newRow("no match") << "x7" << QStringList{};
    }

    void typingDropDown()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, rows);
        QTest::keyClicks(field(), typed);
        QCOMPARE(bool(m_page->popup()), !rows.isEmpty());
        QCOMPARE(popupNumbers(*m_page), rows);
        QCOMPARE(m_page->filterText(), typed);
        field()->clear();
        QVERIFY(!m_page->popup());
    }

    // Choosing a row puts its number into the field and leaves the list closed.
    void rowChoice()
    {
        QTest::keyClicks(field(), QStringLiteral("56"));
        QVERIFY(m_page->popup());
        QListView *popup = m_page->popup();
        const QRect rect = popup->visualRect(popup->model()->index(0, 0));
        QTest::mouseClick(popup->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        QCOMPARE(field()->text(), QStringLiteral("5678"));
        QVERIFY(!m_page->popup());
    }

    // Another page of the home window empties the field and closes the list; this page's own index does not.
    void otherPageResets()
    {
        QTest::keyClicks(field(), QStringLiteral("12"));
        QVERIFY(m_page->popup());
        emit m_home->sigStackCurrentIndexChanged(0, HomeWidget::PageShareScreen);
        QCOMPARE(field()->text(), QStringLiteral("12"));
        QVERIFY(m_page->popup());
        emit m_home->sigStackCurrentIndexChanged(0, HomeWidget::PageJoin);
        QVERIFY(field()->text().isEmpty());
        QVERIFY(!m_page->popup());
    }

    // An empty history keeps the earlier entries.
    void emptyHistoryKeepsEntries()
    {
        m_page->onCallHistoryCallback({});
        QCOMPARE(m_page->recentMeetings().size(), 3);
    }

    // "Aa" filtered by "a": the upper-case letter is drawn in the text colour, the lower-case one highlighted.
    void highlightKeepsTheRowsLetters()
    {
        m_page->onCallHistoryCallback({record(QStringLiteral("Aa"), QStringLiteral("1"))});
        QTest::keyClicks(field(), QStringLiteral("a"));
        QVERIFY(m_page->popup());
        QListView *popup = m_page->popup();
        const QModelIndex index = popup->model()->index(0, 0);
        QImage image(360, 34, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 360, 34);
        option.state = QStyle::State_Enabled;
        QFont font = painter.font();
        font.setPixelSize(12);
        const QFontMetrics metrics(font);
        popup->itemDelegate()->paint(&painter, option, index);
        painter.end();
        // Highlight-coloured and text-coloured ink per letter column of the name box (starting at x = 17).
        const int split = 17 + metrics.horizontalAdvance(QStringLiteral("A"));
        const auto ink = [&image](int from, int to, bool blueInk) {
            int n = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = from; x < to; ++x) {
                    const QColor c = image.pixelColor(x, y);
                    const bool blue = c.blue() - c.red() > 60;
                    const bool grey = !blue && c.red() < 200;
                    n += blueInk ? blue : grey;
                }
            }
            return n;
        };
        QVERIFY(ink(17, split, false) > 0);
        QCOMPARE(ink(17, split, true), 0);
        QVERIFY(ink(split, split + metrics.horizontalAdvance(QStringLiteral("a")) + 2, true) > 0);
    }

    // A language change sets the texts again and empties the field.
    void languageChange()
    {
        field()->setText(QStringLiteral("42"));
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(m_page, &change);
        QVERIFY(field()->text().isEmpty());
        QCOMPARE(field()->placeholderText(), QStringLiteral("请输入云会议号或终端号"));
        QCOMPARE(m_page->form()->pushButton->text(), QStringLiteral("开始共享"));
    }
};

KY_TEST_MAIN(TestShareScreenPage)
#include "tst_sharescreenpage.moc"
