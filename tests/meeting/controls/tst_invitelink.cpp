// The invitation dialog with a real QtWebEngine page (X server): a loopback HTTP server of the test stands for the
// service's invitation page, at an address with a query of its own. Checked: the address the page is loaded with,
// the key masked in the SDK log, the page's closeWindow() closing the dialog, the copied invitation for each section
// set in Chinese and English, and the dialog's height with the link withheld.

#include "baselabel.h"
#include "kyuilanguage.h"
#include "invitelink.h"
#include "kycloudconfigpresenter.h"
#include "kytest.h"
#include "kywebenginestartup.h"
#include "kywebview.h"
#include "pyxasdkadaptor.h"
#include "simsdkfixture.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTranslator>
#include <QUrlQuery>
#include <QWebEnginePage>

#include <memory>

namespace {
// Limit for each wait on the page, the sign-in and the SDK callbacks; the polls end as soon as
// their condition holds.
constexpr int kWaitMs = 20000;
// The three section switches together, comma-separated: the client link, the hardware terminal
// (with the password) and the telephone.
const QString kAll = QStringLiteral("showMeetingCopyUrl,showMeetingPyxaInviteUrl,showMeetingPhoneInviteUrl");

void deferGraphics()
{
    KyWebEngineStartup::deferGraphics();
}
// Runs the function during static initialisation, before main() and so before the application
// object is created.
Q_CONSTRUCTOR_FUNCTION(deferGraphics)

// "/invite/index.html" is a page that opens the web channel and then titles itself "ready"; "/invite/qwebchannel.js"
// the channel script. Every request target is kept.
class InvitePageServer : public QTcpServer
{
public:
    // Request targets in order of arrival, the channel script's included, so tests either clear
    // the list and take the first entry or filter by path.
    QStringList targets;

protected:
    // Takes over the descriptor itself instead of queuing a pending connection, so newConnection()
    // plays no part. Each socket is a child of the server and deletes itself once disconnected.
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            // A request may arrive in several pieces. They are collected in a property of the
            // socket, and nothing is answered until the blank line that ends the headers is there.
            const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
            socket->setProperty("request", request);
            if (!request.contains("\r\n\r\n"))
                return;
            // The second word of the request line: "GET /invite/index.html?a=b HTTP/1.1" gives
            // "/invite/index.html?a=b". value(1) yields an empty target if there is no second
            // word.
            const QByteArray target = request.split(' ').value(1);
            targets << QString::fromLatin1(target);
            // Sent for every target except the script. The title becomes "ready" only inside the
            // channel's callback, after window.bridge is set, so a test that has seen the title
            // can call the bridge.
            QByteArray body = "<html><head><title>page</title><script src=\"qwebchannel.js\"></script><script>"
                              "new QWebChannel(qt.webChannelTransport, function (c) {"
                              " window.bridge = c.objects.qtBridge; document.title = 'ready'; });"
                              "</script></head><body>invite</body></html>";
            QByteArray type = "text/html; charset=utf-8";
            // The page names the script by a relative address, so the request comes in under
            // /invite/. The content is the copy in Qt's own resources.
            if (target.startsWith("/invite/qwebchannel.js")) {
                QFile script(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
                body = script.open(QIODevice::ReadOnly) ? script.readAll() : QByteArray();
                type = "application/javascript";
            }
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            // Closes only after the pending bytes are written, so the reply is not cut short.
            socket->disconnectFromHost();
        });
    }
};

// Hands the section list to the shared presenter as if the service had answered. The setting is
// not reset between tests, so those that depend on it send theirs before they construct the
// dialog.
void serviceSendsJoinSetting(const QString &value)
{
    const QJsonObject ui{{QStringLiteral("joinMeetingSetting"), value}};
    PyxaSdkAdaptor::KyCloudConfigResult result;
    result.code = 0;
    result.message = QJsonDocument(QJsonObject{{QStringLiteral("ui"), ui}}).toJson().toStdString();
    KyCloudConfigPresenter::instance()->onCloudConfigResult(result);
}

// Every part an invitation can show is filled in, so a section missing from the copied text comes
// from the setting or from a field the test changed itself.
KyMeetingTitleInfo record()
{
    KyMeetingTitleInfo info;
    info.title = QStringLiteral("Weekly sync");
    info.joinLink = QStringLiteral("https://meet.example.invalid/j/9200001");
    info.password = QStringLiteral("246810");
    info.dialNumber = QStringLiteral("+86 10 5555 0101");
    info.otherNumber = QStringLiteral("400-555-0101");
    info.voiceInput = QStringLiteral("9200001#");
    info.meetingNumber = QStringLiteral("9200001");
    return info;
}
} // namespace

// The page server and one signed-in SDK session serve all tests. initTestCase() gives the adaptor
// the page address and a current meeting, and each test then builds its own dialog, which loads
// its page from that server.
class TestInviteLink : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    InvitePageServer m_server;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    // Kept as a member, not a local, so that cleanup() can remove it even when a failed check
    // leaves the test early.
    std::unique_ptr<QTranslator> m_translator;

    // Valid only once the server is listening, because the port is part of the address. The two
    // query items stand for what a service may already have in its own address.
    QString pageAddress() const
    {
        return QStringLiteral("http://127.0.0.1:%1/invite/index.html?tenant=acme&channel=pc")
            .arg(m_server.serverPort());
    }

    // Waits for the title set by the page's channel callback, so true means that the page has
    // loaded and its bridge is usable; false means that kWaitMs ran out.
    bool pageReady(InviteLink &dialog)
    {
        return QTest::qWaitFor([&] { return dialog.webView()->title() == QLatin1String("ready"); }, kWaitMs);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Must come before pageAddress() is used below; the port is chosen by the system at this
        // point.
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        m_control =
            SimSdkFixture::startSignedInDemo(m_dir.filePath(QStringLiteral("logs")), KY_SIM_DEMO_PASSWORD, kWaitMs);
        QVERIFY(m_control);
        PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
        QVERIFY(!adaptor->getSecurityKey().isEmpty());
        const std::string address = pageAddress().toStdString();
        // The address is captured by value because the callback may run after this statement, on
        // the SDK's side. The meeting number and id given here are the ones
        // pageAddressKeepsItsQuery() expects in the query.
        QVERIFY(m_control->post([address](PyxaSDK::IPyxaSDKCallbacks &cb) {
            PyxaSDK::KyServerConfig config;
            config.invitationUrl = address;
            cb.onServerConfigChanged(config);
            PyxaSDK::KyCallStateInfo call;
            call.callState = 0;
            call.number = "9200001";
            call.meetingId = "m-77";
            cb.onCallStateChanged(call);
        }));
        // Posting only queues the callbacks. Waiting until the adaptor shows the address, and
        // below the meeting id, keeps a dialog from being built on old values.
        QTRY_COMPARE_WITH_TIMEOUT(QString::fromUtf8(adaptor->serverConfig().invitationUrl.c_str()), pageAddress(),
                                  kWaitMs);
        QString number;
        QString id;
        // The comma expression asks the adaptor again at each try and then compares the id it has
        // just filled in.
        QTRY_VERIFY_WITH_TIMEOUT((adaptor->getMeetingNumAndMeetingId(number, id), id == QLatin1String("m-77")),
                                 kWaitMs);
    }

    // Runs after each test function and each data row, failed ones included, so English texts do
    // not carry over into a test that expects Chinese. The translator is removed before it is
    // deleted.
    void cleanup()
    {
        if (m_translator)
            QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
        KyUiLanguage::setReader(nullptr);
    }

    // The page's own query stays whole; the meeting, the key and the language follow it in order. The SDK log
    // carries the address with the key masked.
    void pageAddressKeepsItsQuery()
    {
        PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
        const QString key = adaptor->getSecurityKey();
        // Earlier requests are dropped so that the first entry is this dialog's page. Constructing
        // the dialog is enough to load it; setMeetingInfo() is not called here.
        m_server.targets.clear();
        InviteLink dialog;
        QVERIFY(pageReady(dialog));
        const QString target = m_server.targets.value(0);
        QVERIFY2(target.startsWith(QStringLiteral("/invite/index.html?")), qPrintable(target));
        QUrlQuery expected(QStringLiteral("tenant=acme&channel=pc&conferenceNo=9200001&meetingId=m-77"));
        // The enterprise id is expected only when the adaptor has one, and then between the
        // meeting id and the key; an empty one must not appear as an empty item.
        if (!adaptor->enterpriseId().isEmpty())
            expected.addQueryItem(QStringLiteral("enterpriseId"), adaptor->enterpriseId());
        expected.addQueryItem(QStringLiteral("securityKey"), key);
        expected.addQueryItem(QStringLiteral("locale"), QStringLiteral("zh-CN"));
        expected.addQueryItem(QStringLiteral("isCommon"), QStringLiteral("true"));
        // A request target has no scheme or host, so a dummy one is put in front to make it a full
        // address that QUrl can split.
        const QUrlQuery got(QUrl(QStringLiteral("http://h") + target));
        // The items are compared as ordered lists, so a changed order fails as well. Decoding both
        // sides makes the way the key was percent-encoded irrelevant.
        QCOMPARE(got.queryItems(QUrl::FullyDecoded), expected.queryItems(QUrl::FullyDecoded));

        // Takes in all loadH5 lines logged so far, and each must show the mask and not the key.
        // The check for an empty list keeps the loop from passing without a line.
        const QStringList logged = SimSdkFixture::logLines(m_control).filter(QStringLiteral("InviteLink::loadH5:"));
        QVERIFY(!logged.isEmpty());
        for (const QString &line : logged) {
            QVERIFY2(line.contains(QStringLiteral("securityKey=***")), qPrintable(line));
            QVERIFY2(!line.contains(key), qPrintable(line));
        }
    }

    // The page's qtBridge.closeWindow() closes the dialog; a later invitation shows it again and reloads the page.
    void pageClosesTheDialog()
    {
        InviteLink dialog;
        dialog.setMeetingInfo(record());
        QVERIFY(dialog.isVisible());
        QVERIFY(pageReady(dialog));
        // The bridge exists because pageReady() has returned true. The script runs asynchronously
        // in the page, so the closing is polled for.
        dialog.webView()->page()->runJavaScript(QStringLiteral("window.bridge.closeWindow();"));
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), kWaitMs);
        // Counted after the closing and before the next invitation, so a higher count can only
        // come from a new load. The filter leaves out requests for the script.
        const int loads = m_server.targets.filter(QStringLiteral("/invite/index.html")).size();
        dialog.setMeetingInfo(record());
        QVERIFY(dialog.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(m_server.targets.filter(QStringLiteral("/invite/index.html")).size() > loads, kWaitMs);
    }

    // A meeting subject with a right-to-left override: shown isolated, copied without it, our words after it in
    // their order either way.
    void subjectCannotReorderOurWords()
    {
        serviceSendsJoinSetting(kAll);
        InviteLink dialog;
        KyMeetingTitleInfo info = record();
        // U+202E is the override. On screen it is removed and the title is wrapped in the isolate
        // marks U+2068 and U+2069; the copied text has neither, leaving "Eveevil". The password
        // goes the same way, "24", override, "6810" becoming 246810 in both places.
        info.title = QStringLiteral("Eve\u202Eevil");
        info.password = QStringLiteral("24\u202E6810");
        dialog.setMeetingInfo(info);
        const QString shown = dialog.findChild<QLabel *>(QStringLiteral("lb_name"))->text();
        QVERIFY2(shown.startsWith(QStringLiteral("\u2068Eveevil\u2069 ")), qPrintable(shown));
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lb_passward"))->text(),
                 QStringLiteral("入会密码：\u2068246810\u2069"));
        dialog.findChild<QPushButton *>(QStringLiteral("btn_copy"))->click();
        const QString copied = QApplication::clipboard()->text();
        QVERIFY2(copied.startsWith(QStringLiteral("Eveevil的云会议室 邀请您参加视频会议\n")), qPrintable(copied));
        QVERIFY(copied.contains(QStringLiteral("\n入会密码：246810")));
    }

    // The expected text is joined from one piece per section. The password line belongs to the
    // terminal section, so the rows without that section lack it although a password is set.
    void copiedInvitation_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("expected");

        const QString link = QStringLiteral("https://meet.example.invalid/j/9200001");
        const QString zhHead = QStringLiteral("Weekly sync的云会议室 邀请您参加视频会议\n\n");
        const QString zhLink = QStringLiteral("客户端入会链接：\n") + link + QStringLiteral("\n\n");
        const QString zhTerminal = QStringLiteral("硬件终端入会：\n拨打云会议室号：9200001");
        const QString zhPassword = QStringLiteral("\n入会密码：246810");
        const QString zhPhone =
            QStringLiteral("\n\n电话语音入会：\n点击拨打号码：+86 10 5555 0101\n或拨打：400-555-0101\n"
                           "按语音提示输入：9200001#\n");
        QTest::newRow("zh, all sections")
            << "zh_CN" << kAll << "246810" << zhHead + zhLink + zhTerminal + zhPassword + zhPhone;
        QTest::newRow("zh, no password") << "zh_CN" << kAll << "" << zhHead + zhLink + zhTerminal + zhPhone;
        QTest::newRow("zh, link only") << "zh_CN"
                                       << "showMeetingCopyUrl"
                                       << "246810" << zhHead + zhLink;
        QTest::newRow("zh, no link") << "zh_CN"
                                     << "showMeetingPyxaInviteUrl,showMeetingPhoneInviteUrl"
                                     << "246810" << zhHead + zhTerminal + zhPassword + zhPhone;
        // The heading ends with two line breaks and the telephone section starts with two, so four
        // in a row are expected here; the breaks are not merged when the sections between are left
        // out.
        QTest::newRow("zh, telephone only") << "zh_CN"
                                            << "showMeetingPhoneInviteUrl"
                                            << "246810" << zhHead + zhPhone;

        // These wordings, spacing after colons included, have to match the en_US translation
        // exactly, since the whole text is compared.
        const QString enHead = QStringLiteral("Weekly sync's cloud conference is inviting you to a video meeting\n\n");
        const QString enLink = QStringLiteral("Client inbound links:\n") + link + QStringLiteral("\n\n");
        const QString enTerminal =
            QStringLiteral("Using hardware terminal to join the meeting\nCall cloud conference number:9200001");
        const QString enPassword = QStringLiteral("\nCall Password:246810");
        const QString enPhone = QStringLiteral("\n\nJoin meeting by phone:\nClick the link to call the number: +86 10 "
                                               "5555 0101\nOr call:400-555-0101\nFollow voice instructions:9200001#\n");
        QTest::newRow("en, all sections")
            << "en_US" << kAll << "246810" << enHead + enLink + enTerminal + enPassword + enPhone;
        QTest::newRow("en, link and terminal") << "en_US"
                                               << "showMeetingCopyUrl,showMeetingPyxaInviteUrl"
                                               << "246810" << enHead + enLink + enTerminal + enPassword;
    }

    void copiedInvitation()
    {
        QFETCH(QString, language);
        QFETCH(QString, setting);
        QFETCH(QString, password);
        QFETCH(QString, expected);
        // Only English needs a translator; the Chinese texts are the ones shown without one. It is
        // installed before the dialog is constructed, so texts fetched during construction are
        // translated too.
        if (language == QLatin1String("en_US")) {
            m_translator = std::make_unique<QTranslator>();
            QVERIFY(m_translator->load(QStringLiteral(":/translations/en_US.qm")));
            QCoreApplication::installTranslator(m_translator.get());
        }
        serviceSendsJoinSetting(setting);
        InviteLink dialog;
        KyMeetingTitleInfo info = record();
        info.password = password;
        dialog.setMeetingInfo(info);
        // Replaces what the previous row copied, so a click that copies nothing cannot pass on old
        // text.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        dialog.findChild<QPushButton *>(QStringLiteral("btn_copy"))->click();
        QCOMPARE(QApplication::clipboard()->text(), expected);
        QVERIFY(dialog.isVisible()); // copying keeps the dialog open
        QCOMPARE(dialog.findChild<QWidget *>(QStringLiteral("widget_2"))->isHidden(),
                 !setting.contains(QLatin1String("showMeetingPhoneInviteUrl")));
        QCOMPARE(dialog.findChild<QWidget *>(QStringLiteral("lb_passward"))->isHidden(), password.isEmpty());
    }

    // With the link withheld the dialog is one row lower, and stays so however often it is opened.
    void heightWithTheLinkWithheld()
    {
        // The last row of copiedInvitation() sent a list without the telephone section, so the
        // full list is sent again before the heights are measured.
        serviceSendsJoinSetting(kAll);
        InviteLink dialog;
        KyMeetingTitleInfo info = record();
        dialog.setMeetingInfo(info);
        const int full = dialog.height();
        dialog.close();
        info.linkEnabled = false;
        // Opening three times would reveal a height reduced anew each time: the second pass would
        // then be two rows lower than the full height instead of one.
        for (int opening = 0; opening < 3; ++opening) {
            dialog.setMeetingInfo(info);
            QVERIFY(dialog.isVisible());
            QCOMPARE(dialog.height(), full - InviteLink::kRowHeight);
            QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("widget"))->isHidden());
            dialog.close();
        }
        // An empty link leaves the section and the height as they were.
        info.joinLink.clear();
        // linkEnabled is still false here, so this opening combines the withheld link with an
        // empty one, and the height must still drop by a single row.
        dialog.setMeetingInfo(info);
        QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("widget"))->isHidden());
        QCOMPARE(dialog.height(), full - InviteLink::kRowHeight);
    }
};

KY_TEST_MAIN(TestInviteLink)
#include "tst_invitelink.moc"
