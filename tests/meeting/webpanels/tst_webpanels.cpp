// The in-meeting web panels as the meeting kit and the meeting window use them: their signals and slots, and the
// host console's title, address and meeting number. The chat has tests of its own (tst_immanager, tst_imwindow).

#include "comperewindow.h"
#include "immanager.h"
#include "imwebenginepage.h"
#include "kytest.h"
#include "kywebview.h"
#include "metaobjecttable.h"
#include "pyxasdkadaptor.h"
#include "simsdkfixture.h"

#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <map>

namespace {
constexpr int kPageTimeoutMs = 20000;
} // namespace

class TestWebPanels : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString writePage(const QString &name, const QString &title)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(QStringLiteral("<html><head><title>%1</title></head><body>%1</body></html>").arg(title).toUtf8());
        return QUrl::fromLocalFile(path).toString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
    }

    void metaObjectsCarryTheirSignalsAndSlots_data()
    {
        KyTest::addMetaObjectRows({
            {"IMManager", "sigIMLoadHost()", true},
            {"IMManager", "sigMeetingConfigChanged()", true},
            {"IMManager", "sigIMDidRecvChatMessage(KyChatMessage)", true},
            {"IMManager", "sigIMPermissionDidChanged(QVariantMap)", true},
            {"IMManager", "sigIMUnreadCountDidChanged()", true},
            {"IMWebEnginePage", "sigSaveChatMsg(QString)", true},
        });
    }

    void metaObjectsCarryTheirSignalsAndSlots()
    {
        QFETCH(QString, className);
        QFETCH(QString, signature);
        QFETCH(bool, isSignal);
        const std::map<QString, const QMetaObject *> metas{
            {"IMManager", &IMManager::staticMetaObject},
            {"IMWebEnginePage", &IMWebEnginePage::staticMetaObject},
        };
        QVERIFY(KyTest::hasMethod(metas.at(className), signature, isSignal));
    }

    // loadCompere sets the title and loads the console address with the interface language; the meeting number is
    // its "conferenceNo" item, empty before any load.
    void hostConsoleLoadsAndAnswersItsNumber()
    {
        CompereWindow console;
        QCOMPARE(console.getHostNumber(), QString());
        const QString host = writePage(QStringLiteral("console.html"), QStringLiteral("console"));
        // A file URL has no host, so the console loads nothing from it; a service address would load.
        console.loadCompere(QStringLiteral("Weekly"), host + QStringLiteral("?conferenceNo=9001"), true);
        QCOMPARE(console.title(), QStringLiteral("Weekly"));
        QCOMPARE(console.getHostNumber(), QStringLiteral("9001"));
        QVERIFY(!console.isVisible());

        QSignalSpy finished(console.webView(), &KyWebView::sigLoadFinished);
        console.loadCompere(QStringLiteral("Weekly"),
                            QStringLiteral("http://127.0.0.1:1/console/members?conferenceNo=42&locale=fr"), false);
        QVERIFY(console.isVisible());
        QCOMPARE(console.getHostNumber(), QStringLiteral("42"));
        QVERIFY(finished.wait(kPageTimeoutMs));
        const QUrlQuery query(console.webView()->url());
        QCOMPARE(query.allQueryItemValues(QStringLiteral("locale")).size(), 1);
        QVERIFY(query.queryItemValue(QStringLiteral("locale")) != QLatin1String("fr"));
        QCOMPARE(query.queryItemValue(QStringLiteral("conferenceNo")), QStringLiteral("42"));
    }
};

KY_TEST_MAIN(TestWebPanels)
#include "tst_webpanels.moc"
