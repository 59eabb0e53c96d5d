// The join page's call history against the simulated SDK (demo account, offscreen): the simulator's history with the
// own room first, filtering on the plain typed text, the service-number switch, the own room's made-up row, and what
// the mouse does on the rows.

#include "apputils.h"
#include "baselineedit.h"
#include "callrecorditem.h"
#include "homesimkit.h"
#include "joinmeetingpage.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycloudconfigpresenter.h"
#include "kytest.h"
#include "pyxasdkadaptor.h"
#include "simsdkfixture.h"

#include <QCheckBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>

using namespace PyxaSDK;

namespace {
constexpr int kWaitMs = 10000;

void serviceSends(const QString &key, const QString &value)
{
    PyxaSdkAdaptor::KyCloudConfigResult result;
    result.code = 0;
    result.message =
        QJsonDocument(QJsonObject{{QStringLiteral("ui"), QJsonObject{{key, value}}}}).toJson().toStdString();
    KyCloudConfigPresenter::instance()->onCloudConfigResult(result);
}

KyCallRecord recordAt(const QAbstractItemModel *model, int row)
{
    return model->index(row, 0).data(CallRecordItem::kRecordRole).value<KyCallRecord>();
}

QStringList numbers(const QAbstractItemModel *model)
{
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row)
        out << recordAt(model, row).meetingNumber;
    return out;
}

KyCallRecord record(const QString &name, const QString &number)
{
    KyCallRecord r;
    r.displayName = name;
    r.meetingNumber = number;
    r.timeText = QStringLiteral("12:00");
    return r;
}
} // namespace

class TestCallHistoryList : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    PyxaSdkAdaptor *m_adaptor = nullptr;
    std::unique_ptr<JoinMeetingPage> m_page;

    QTreeView *view() const { return m_page->form()->tvw_cdr; }
    QPoint rowPoint(int row, int fromRight) const
    {
        const QRect rect = view()->visualRect(m_page->proxyModel()->index(row, 0));
        return QPoint(rect.right() - fromRight, rect.center().y());
    }
    void type(const QString &text)
    {
        m_page->form()->et_meeting_number->clear();
        QTest::keyClicks(m_page->form()->et_meeting_number, text);
    }
    void fetchHistory()
    {
        QSignalSpy histories(m_adaptor, &PyxaSdkAdaptor::sigCallHistory);
        m_adaptor->callHistory();
        QVERIFY(histories.wait(kWaitMs));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_control = HomeSimKit::startDemoWithOwnRoom(m_dir.filePath(QStringLiteral("logs")), kWaitMs);
        QVERIFY(m_control);
        m_adaptor = PyxaSdkAdaptor::getInstance();
        QCOMPARE(m_adaptor->ownRoomNumber(), QStringLiteral("9100001"));
        // The service number's rows may be listed (the adaptor keeps them while the client configuration allows).
        KyCache::instance()->set(true, KyCacheKeys::uiConfig188());
        serviceSends(QStringLiteral("showService188"), QStringLiteral("true"));
        QCOMPARE(KyCloudConfigPresenter::instance()->value(QStringLiteral("showService188")), QStringLiteral("true"));
    }

    void init()
    {
        KyCache::instance()->set(true, KyCacheKeys::settingCameraMicSettingDisplayed());
        // A new page asks for the history; its answer is awaited so that it refills nothing a test set up.
        QSignalSpy histories(m_adaptor, &PyxaSdkAdaptor::sigCallHistory);
        m_page = std::make_unique<JoinMeetingPage>(nullptr);
        QVERIFY(histories.wait(kWaitMs));
        m_page->resize(954, 692);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    }

    void cleanup()
    {
        m_page.reset();
        serviceSends(QStringLiteral("showService188"), QStringLiteral("true"));
    }

    // The simulator's seeded history, with the own room moved to the top and the service number listed.
    void historyFromTheService()
    {
        fetchHistory();
        const QStringList rows = numbers(m_page->model());
        QCOMPARE(rows.value(0), QStringLiteral("9100001"));
        QCOMPARE(rows.count(QStringLiteral("9100001")), 1);
        QVERIFY(rows.contains(QStringLiteral("1234")));
        QVERIFY(rows.contains(AppUtils::hiddenServiceNumber()));
        const int ann = rows.indexOf(QStringLiteral("1234"));
        QCOMPARE(m_page->model()->item(ann)->text(), QStringLiteral("Ann1234"));
        QVERIFY(recordAt(m_page->model(), ann).avatarUrl.startsWith(QStringLiteral("file://")));
    }

    // The typed text (trimmed) is a plain string: "*" and "." match only themselves.
    void filterOnThePlainText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("name and number") << "nn12" << QStringList{"1234"};
        QTest::newRow("star") << "*" << QStringList{"88*1"};
        QTest::newRow("dot") << "." << QStringList{"10.0.0.7"};
        QTest::newRow("spaces around") << " 56 " << QStringList{"5678"};
        QTest::newRow("letter case kept") << "ann" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{"1234", "88*1", "10.0.0.7", "5678"};
    }

    void filterOnThePlainText()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        m_page->onCallHistoryCallback({record(QStringLiteral("Ann"), QStringLiteral("1234")),
                                       record(QStringLiteral("Desk"), QStringLiteral("88*1")),
                                       record(QStringLiteral("Lab"), QStringLiteral("10.0.0.7")),
                                       record(QStringLiteral("Bob"), QStringLiteral("5678"))});
        type(typed);
        QCOMPARE(numbers(m_page->proxyModel()), shown);
        auto *delegate = qobject_cast<CallRecordItem *>(view()->itemDelegate());
        QVERIFY(delegate);
        QCOMPARE(delegate->filterText(), typed.trimmed());
        // A refill clears the filter but keeps what was typed.
        m_page->onCallHistoryCallback({record(QStringLiteral("Ann"), QStringLiteral("1234"))});
        QCOMPARE(m_page->proxyModel()->rowCount(), 1);
        QCOMPARE(m_page->form()->et_meeting_number->text(), typed);
    }

    // The service number is listed only while "showService188" is "true"; a refreshed switch removes its row and
    // only the next refill applies the new value.
    void serviceNumberSwitch()
    {
        const QString service = AppUtils::hiddenServiceNumber();
        const QList<KyCallRecord> history{record(QStringLiteral("Ann"), QStringLiteral("1234")),
                                          record(QStringLiteral("Service"), service)};
        m_page->onCallHistoryCallback(history);
        QVERIFY(numbers(m_page->model()).contains(service));
        serviceSends(QStringLiteral("showService188"), QStringLiteral("false"));
        QVERIFY(!numbers(m_page->model()).contains(service));
        m_page->onCallHistoryCallback(history);
        QVERIFY(!numbers(m_page->model()).contains(service));
        serviceSends(QStringLiteral("showService188"), QStringLiteral("true"));
        QVERIFY(!numbers(m_page->model()).contains(service));
        m_page->onCallHistoryCallback(history);
        QVERIFY(numbers(m_page->model()).contains(service));
    }

    // Several records of the own room: the last one remains, first.
    void ownRoomRecordsReplaceEachOther()
    {
        KyCallRecord first = record(QStringLiteral("Room A"), QStringLiteral("9100001"));
        KyCallRecord second = record(QStringLiteral("Room B"), QStringLiteral("9100001"));
        m_page->onCallHistoryCallback({record(QStringLiteral("Ann"), QStringLiteral("1234")), first,
                                       record(QStringLiteral("Bob"), QStringLiteral("5678")), second});
        QCOMPARE(numbers(m_page->model()), (QStringList{"9100001", "1234", "5678"}));
        QCOMPARE(recordAt(m_page->model(), 0).displayName, QStringLiteral("Room B"));
    }

    // showOwnRoomFirst asks for the next meeting and moves the room's row up, or makes one up without a time.
    void showOwnRoomFirst()
    {
        m_page->onCallHistoryCallback({record(QStringLiteral("Ann"), QStringLiteral("1234")),
                                       record(QStringLiteral("Bob"), QStringLiteral("5678"))});
        m_control->clearCallLog();
        m_page->showOwnRoomFirst(QStringLiteral("7777777"));
        QVERIFY(m_control->sync(kWaitMs));
        QCOMPARE(SimSdkFixture::count(m_control, QStringLiteral("requestingTheLatestMeetingInterFace")), 1);
        const KyCallRecord own = recordAt(m_page->model(), 0);
        QVERIFY(own.isOwnRoom);
        QCOMPARE(own.meetingNumber, QStringLiteral("9100001"));
        QCOMPARE(own.displayName, m_adaptor->ownRoomName());
        QCOMPARE(own.callType, 3);
        QVERIFY(!own.typeImage.isNull());
        QCOMPARE(m_page->model()->rowCount(), 3);

        // A record of the adaptor's history moves up as it is, marked as the own room's call.
        fetchHistory();
        m_page->addCallRecord(JoinMeetingPage::AppendRecord, record(QStringLiteral("extra"), QStringLiteral("1")));
        m_page->showOwnRoomFirst(QStringLiteral("1234"));
        QCOMPARE(recordAt(m_page->model(), 0).meetingNumber, QStringLiteral("1234"));
        QCOMPARE(recordAt(m_page->model(), 0).callType, 3);
        QCOMPARE(numbers(m_page->model()).count(QStringLiteral("1234")), 1);
    }

    void addCallRecordModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("append") << 0 << QStringList{"1", "2", "new"};
        QTest::newRow("first") << 1 << QStringList{"new", "1", "2"};
        QTest::newRow("second") << 2 << QStringList{"1", "new", "2"};
        QTest::newRow("other") << 3 << QStringList{"1", "2"};
    }

    void addCallRecordModes()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, rows);
        m_page->onCallHistoryCallback(
            {record(QStringLiteral("a"), QStringLiteral("1")), record(QStringLiteral("b"), QStringLiteral("2"))});
        m_page->addCallRecord(mode, record(QStringLiteral("n"), QStringLiteral("new")));
        QCOMPARE(numbers(m_page->model()), rows);
    }

    // Releases and double clicks on the rows: the call button area and double clicks join the row whatever the
    // field holds; other releases (any button) fill the field without filtering.
    void mouseOnTheRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("action"); // 0 left release, 1 right release, 2 double click
        QTest::addColumn<int>("fromRight");
        QTest::addColumn<QString>("joined");
        QTest::addColumn<QString>("field");
        // Row 0 is the own room's made-up row; row 1 Ann.
        QTest::newRow("call button") << 1 << 0 << 140 << "1234"
                                     << "555";
        QTest::newRow("left release elsewhere") << 1 << 0 << 400 << ""
                                                << "1234";
        QTest::newRow("right release on the button") << 1 << 1 << 140 << ""
                                                     << "1234";
        QTest::newRow("double click") << 1 << 2 << 400 << "1234"
                                      << "555";
        QTest::newRow("own room: its button") << 0 << 0 << 60 << "9100001"
                                              << "555";
        QTest::newRow("own room: other rows' button area") << 0 << 0 << 150 << ""
                                                           << "9100001";
    }

    void mouseOnTheRows()
    {
        QFETCH(int, row);
        QFETCH(int, action);
        QFETCH(int, fromRight);
        QFETCH(QString, joined);
        QFETCH(QString, field);
        m_page->onCallHistoryCallback({record(QStringLiteral("Ann"), QStringLiteral("1234"))});
        m_page->showOwnRoomFirst(QStringLiteral("none"));
        // "555" matches no row, so the list stays whole.
        type(QStringLiteral("555"));
        m_page->onMeetingNumberChanged(QString());
        QCOMPARE(m_page->proxyModel()->rowCount(), 2);
        QSignalSpy started(m_page.get(), &JoinMeetingPage::sigMeetingStart);
        const QPoint at = rowPoint(row, fromRight);
        QWidget *viewport = view()->viewport();
        if (action == 2) {
            // The second press of a double click arrives as the double-click event.
            QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, at);
            QMouseEvent twice(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &twice);
        } else {
            const Qt::MouseButton button = action == 0 ? Qt::LeftButton : Qt::RightButton;
            QTest::mousePress(viewport, button, Qt::NoModifier, at);
            QTest::mouseRelease(viewport, button, Qt::NoModifier, at);
        }
        if (joined.isEmpty()) {
            QCOMPARE(started.count(), 0);
        } else {
            QVERIFY(!started.isEmpty());
            QCOMPARE(started.last().at(0).toString(), joined);
            QCOMPARE(started.last().at(1).toString(), QString());
        }
        QCOMPARE(m_page->form()->et_meeting_number->text(), field);
        // Filling the field did not filter the list.
        QCOMPARE(m_page->proxyModel()->rowCount(), 2);
    }

    // A join from a row that offers the dialog joins the row's number when the field is empty.
    void rowJoinThroughTheDialog()
    {
        KyCache::instance()->set(false, KyCacheKeys::settingCameraMicSettingDisplayed());
        KyCache::instance()->set(false, KyCacheKeys::settingCameraMuteDefault());
        KyCache::instance()->set(false, KyCacheKeys::settingMicMuteDefault());
        m_page->onCallHistoryCallback({record(QStringLiteral("Ann"), QStringLiteral("1234"))});
        m_page->form()->cb_camera->setChecked(true);
        QSignalSpy started(m_page.get(), &JoinMeetingPage::sigMeetingStart);
        m_page->onItemDoubleClicked(m_page->proxyModel()->index(0, 0));
        QVERIFY(m_page->avDefaultDialog());
        QCOMPARE(started.count(), 0);
        m_page->onAVDefaultSettingDidChanged(false);
        QCOMPARE(started.count(), 1);
        QCOMPARE(started.at(0), (QVariantList{QStringLiteral("1234"), QString(), QString()}));
        KyCache::instance()->set(true, KyCacheKeys::settingCameraMicSettingDisplayed());
    }

    // Rows paint their texts and, while filtered, the match in the highlight colour.
    void paintingHighlightsTheMatch()
    {
        m_page->onCallHistoryCallback({record(QStringLiteral("Ann"), QStringLiteral("1234"))});
        type(QStringLiteral("23"));
        const QImage shot = view()->viewport()->grab().toImage();
        const QRect rowRect = view()->visualRect(m_page->proxyModel()->index(0, 0));
        int blue = 0;
        for (int y = rowRect.top(); y <= rowRect.bottom(); ++y) {
            for (int x = rowRect.left() + 66; x < rowRect.left() + 200; ++x) {
                const QColor c = shot.pixelColor(x, y);
                if (c.blue() > 200 && c.red() < 120 && c.green() < 160)
                    ++blue;
            }
        }
        QVERIFY(blue > 0);
    }
};

KY_TEST_MAIN(TestCallHistoryList)
#include "tst_callhistorylist.moc"
