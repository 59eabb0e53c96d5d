// The host page against the simulated SDK (demo account, real X screen for the console's web view): asking for a
// console address and the console it opens, one console per answer, the wrong-number toast, the own room's title and
// the drop-down of recent calls.

#include "baselineedit.h"
#include "comperewindow.h"
#include "homesimkit.h"
#include "hostmeetingpage.h"
#include "imagebutton.h"
#include "kytest.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "pyxasdkadaptor.h"

#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>

namespace {
constexpr int kWaitMs = 10000;

KyCallRecord record(const QString &name, const QString &number)
{
    KyCallRecord r;
    r.displayName = name;
    r.meetingNumber = number;
    return r;
}

QString toastText()
{
    KyToastDialog *toast = KyToast::instance()->currentToast();
    return toast ? toast->text() : QString();
}

int consoleCount()
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        count += qobject_cast<CompereWindow *>(widget) != nullptr;
    return count;
}
} // namespace

class TestHostMeetingPage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSdkAdaptor *m_adaptor = nullptr;
    std::unique_ptr<HostMeetingPage> m_page;

    BaseLineEdit *input() const { return m_page->form()->number_input; }

    // Clicks the host button for `number` and waits for the answer; returns the answer's display name.
    QString hostTyped(const QString &number)
    {
        QSignalSpy answers(m_adaptor, &PyxaSdkAdaptor::sigHostMeetingUrl);
        input()->setText(number);
        m_page->form()->input_host_btn->click();
        if (!answers.wait(kWaitMs))
            return QStringLiteral("<no answer>");
        return answers.at(0).at(1).toString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        PyxaSim::IPyxaSimControl *control =
            HomeSimKit::startDemoWithOwnRoom(m_dir.filePath(QStringLiteral("logs")), kWaitMs);
        QVERIFY(control);
        // The service hosts its own meetings: one whose number holds the own room's, and the demo meeting.
        std::string error;
        QVERIFY2(control->loadScenario(R"({"meetings": [{"number": "91000012"}, {"number": "9200001"}]})", &error),
                 error.c_str());
        m_adaptor = PyxaSdkAdaptor::getInstance();
    }
    void cleanupTestCase() { m_adaptor->shutdown(); }

    void init()
    {
        m_page = std::make_unique<HostMeetingPage>(nullptr);
        m_page->setCallRecords({record(QStringLiteral("Ann"), QStringLiteral("1234")),
                                record(QStringLiteral("Star*room"), QStringLiteral("5*78")),
                                record(QStringLiteral("Bob"), QStringLiteral("9100001"))});
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    }

    void cleanup()
    {
        m_page.reset();
        KyToast::instance()->removeToast();
        QTRY_COMPARE(consoleCount(), 0);
    }

    void typedNumberOpensItsConsole()
    {
        input()->clear();
        QSignalSpy answers(m_adaptor, &PyxaSdkAdaptor::sigHostMeetingUrl);
        m_page->form()->input_host_btn->click();
        QVERIFY(!m_page->awaitsHostMeetingUrl()); // an empty input asks nothing

        const QString name = hostTyped(QStringLiteral("9200001"));
        CompereWindow *console = qobject_cast<CompereWindow *>(m_page->compereWindow());
        QVERIFY(console);
        QCOMPARE(console->title(), QStringLiteral("%1(9200001)").arg(name));
        QVERIFY(console->isVisible());
        QVERIFY(m_page->isCompereVisible());
        QCOMPARE(answers.count(), 1);
        QVERIFY(answers.at(0).at(0).toString().endsWith(QLatin1String("=9200001")));
    }

    // Two clicks before the answer: the first answer opens the one console, the second finds no subscriber.
    void twoClicksOpenOneConsole()
    {
        QSignalSpy answers(m_adaptor, &PyxaSdkAdaptor::sigHostMeetingUrl);
        input()->setText(QStringLiteral("9200001"));
        m_page->form()->input_host_btn->click();
        m_page->form()->input_host_btn->click();
        QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 2, kWaitMs);
        QPointer<CompereWindow> console = qobject_cast<CompereWindow *>(m_page->compereWindow());
        QVERIFY(console);
        QVERIFY(!m_page->awaitsHostMeetingUrl());
        QTRY_COMPARE(consoleCount(), 1);
        QCOMPARE(m_page->compereWindow(), console.data());
    }

    // The page and another asker (the home window opens consoles from its own pages) wait at once: each answer goes
    // to the one that asked, in order; the page opens its console once, with its own title.
    void eachAnswerReachesOnlyItsAsker()
    {
        QSignalSpy answers(m_adaptor, &PyxaSdkAdaptor::sigHostMeetingUrl);
        const int consolesBefore = consoleCount();
        input()->setText(QStringLiteral("9200001"));
        m_page->form()->input_host_btn->click();
        QObject other;
        QStringList otherAnswers;
        m_adaptor->getHostMeetingUrl(QStringLiteral("9100001"), &other,
                                     [&](const QString &url, const QString &) { otherAnswers << url; });
        QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 2, kWaitMs);
        QCOMPARE(otherAnswers.size(), 1);
        QVERIFY(otherAnswers.first().endsWith(QLatin1String("=9100001")));
        QVERIFY(!m_page->awaitsHostMeetingUrl());
        QPointer<CompereWindow> console = qobject_cast<CompereWindow *>(m_page->compereWindow());
        QVERIFY(console);
        QVERIFY2(console->title().endsWith(QLatin1String("(9200001)")), qPrintable(console->title()));
        QTRY_COMPARE(consoleCount(), qMax(consolesBefore, 1));

        // An asker gone before its answer loses it; the next answer still reaches the page.
        {
            QObject gone;
            m_adaptor->getHostMeetingUrl(QStringLiteral("9100001"), &gone,
                                         [&](const QString &url, const QString &) { otherAnswers << url; });
        }
        m_page->form()->input_host_btn->click();
        QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 4, kWaitMs);
        QCOMPARE(otherAnswers.size(), 1);
        QVERIFY(!m_page->awaitsHostMeetingUrl());
        QVERIFY(qobject_cast<CompereWindow *>(m_page->compereWindow())->title().endsWith(QLatin1String("(9200001)")));
    }

    // A number the service does not host keeps the console that is open and says so.
    void emptyAddressKeepsTheConsole()
    {
        hostTyped(QStringLiteral("9200001"));
        QPointer<CompereWindow> console = qobject_cast<CompereWindow *>(m_page->compereWindow());
        QVERIFY(console);
        QCOMPARE(hostTyped(QStringLiteral("123")), QString());
        QCOMPARE(toastText(), QStringLiteral("云会议号输入有误，请核对后重新输入"));
        QCOMPARE(m_page->compereWindow(), console.data());
        QVERIFY(console->isVisible());
    }

    // The own room's name heads the title only when the own room was asked for; a longer number holding it is not
    // the own room.
    void ownRoomTitle_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("own");
        QTest::newRow("own room button") << QString() << true;
        QTest::newRow("own number typed") << "9100001" << true;
        QTest::newRow("longer number holding it") << "91000012" << false;
    }
    void ownRoomTitle()
    {
        QFETCH(QString, typed);
        QFETCH(bool, own);
        const QString ownNumber = m_adaptor->ownRoomNumber();
        QCOMPARE(ownNumber, QStringLiteral("9100001"));
        const QString roomName = QString::fromUtf8(m_adaptor->meetingRoomConfig().displayName.c_str());
        QString name;
        if (typed.isEmpty()) {
            QSignalSpy answers(m_adaptor, &PyxaSdkAdaptor::sigHostMeetingUrl);
            m_page->form()->list_host_btn->click();
            QVERIFY(answers.wait(kWaitMs));
            name = answers.at(0).at(1).toString();
        } else {
            name = hostTyped(typed);
        }
        QVERIFY(m_page->compereWindow());
        const QString expected =
            own ? QStringLiteral("%1(%2)").arg(roomName, ownNumber) : QStringLiteral("%1(%2)").arg(name, typed);
        QCOMPARE(qobject_cast<CompereWindow *>(m_page->compereWindow())->title(), expected);
    }

    // The drop-down keeps every record, matches the typed text literally, and closes on a pick or a press outside.
    void dropDown()
    {
        QListView *list = m_page->historyList();
        QCOMPARE(m_page->proxyModel()->rowCount(), 3);
        QVERIFY(list->isHidden());
        m_page->form()->historyBtn->click();
        QVERIFY(list->isVisible());
        QCOMPARE(list->height(), 182);
        QCOMPARE(list->width(), m_page->form()->inputView->width());
        const QRect box(m_page->form()->inputView->mapTo(m_page.get(), QPoint(0, 0)),
                        m_page->form()->inputView->size());
        QCOMPARE(list->y(), box.bottom() + 1 + 4);
        QCOMPARE(list->x(), box.left());

        QTest::keyClicks(input(), QStringLiteral("*"));
        QCOMPARE(m_page->proxyModel()->rowCount(), 1);
        QVERIFY(list->isVisible());
        QCOMPARE(m_page->itemDelegate()->filterText(), QStringLiteral("*"));
        QTest::keyClicks(input(), QStringLiteral("x"));
        QCOMPARE(m_page->proxyModel()->rowCount(), 0);
        QVERIFY(list->isHidden());
        input()->clear();
        QCOMPARE(m_page->proxyModel()->rowCount(), 3);
        QVERIFY(list->isVisible());

        const QModelIndex bob = m_page->proxyModel()->index(2, 0);
        list->setCurrentIndex(bob);
        m_page->onListViewDidClicked(bob);
        QCOMPARE(input()->text(), QStringLiteral("9100001"));
        QVERIFY(list->isHidden());
        QVERIFY(!m_page->form()->historyBtn->isChecked());

        m_page->form()->historyBtn->click();
        QVERIFY(list->isVisible());
        QTest::mouseClick(m_page.get(), Qt::LeftButton, Qt::NoModifier, QPoint(5, m_page->height() - 5));
        QVERIFY(list->isHidden());
        QVERIFY(!m_page->form()->historyBtn->isChecked());

        m_page->hide();
        QVERIFY(input()->text().isEmpty());
    }
};

KY_TEST_MAIN(TestHostMeetingPage)
#include "tst_hostmeetingpage.moc"
