// The face recognition manager against the simulated SDK and a real user store: what reaches the SDK before and
// after authorisation, the stored nameplate switch, the nameplate started on joining a meeting device, and how face
// results become signals (filtered, merged by id, in id order, reported, never logged by name).

#include "aifacemanager.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kytest.h"
#include "pyxasimcontrol.h"
#include "sdkmetatypes.h"
#include "simsdkfixture.h"

#include <QSignalSpy>
#include <QTemporaryDir>

using namespace PyxaSDK;

namespace {
constexpr int kWaitMs = 10000;

struct Person
{
    int id;
    const char *name;
    const char *organisation;
};

KyFace result(int type, std::initializer_list<Person> people)
{
    KyFace face;
    face.participantId = "20001@SOFT";
    face.type = type;
    std::vector<KyFaceDetailInfo> details;
    for (const Person &p : people) {
        KyFaceDetailInfo d;
        d.id = p.id;
        d.position.faceId = p.id;
        d.name = p.name;
        d.organisation = p.organisation;
        details.push_back(d);
    }
    face.details = KyArray<KyFaceDetailInfo>(details.data(), int32_t(details.size()));
    return face;
}

QList<int> idsOf(const QSignalSpy &spy)
{
    QList<int> ids;
    for (const FaceInfo &info : spy.last().first().value<QList<FaceInfo>>())
        ids << info.id;
    return ids;
}
} // namespace

class TestAIFaceManager : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    AIFaceManager *m_manager = nullptr;

    void post(std::function<void(IPyxaSDKCallbacks &)> job) { QVERIFY(m_control->post(std::move(job))); }

    // A call-state report from the SDK, applied once the manager has it.
    void callState(int state, const char *peer = "CONFERENCE")
    {
        post([state, peer](IPyxaSDKCallbacks &cb) {
            KyCallStateInfo info;
            info.callState = state;
            info.numberType = peer;
            cb.onCallStateChanged(info);
        });
        QTRY_COMPARE_WITH_TIMEOUT(m_manager->isInConference(), state == 0, kWaitMs);
    }

    int count(const char *operation) const { return SimSdkFixture::count(m_control, QLatin1String(operation)); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KyCache::instance()->openUserStore(1);
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
        m_manager = AIFaceManager::getInstance();
        QCOMPARE(QMetaType::type("KyFace"), qMetaTypeId<KyFace>());
        QCOMPARE(QMetaType::type("PyxaSDK::KyFace"), qMetaTypeId<KyFace>());
        QVERIFY(QMetaType::type("QList<FaceInfo>") != QMetaType::UnknownType);
        QVERIFY(QMetaType::type("KyFacePosition") != QMetaType::UnknownType);
    }

    void init() { m_control->clearCallLog(); }

    // Unauthorised, the choice is still kept and announced, but nothing reaches the SDK or the store.
    void beforeAuthorisationOnlyTheRefusalIsLogged()
    {
        QVERIFY(!m_manager->isAuth());
        QSignalSpy fd(m_manager, &AIFaceManager::sigFDChanged);
        QSignalSpy eb(m_manager, &AIFaceManager::sigFaceEBChanged);
        m_manager->lfdChecked(true);
        QCOMPARE(fd.count(), 1);
        QVERIFY(fd.first().first().toBool());
        QVERIFY(!m_manager->isFDOn());
        m_manager->switchEB(true);
        QCOMPARE(eb.count(), 0);
        QVERIFY(!KyCache::instance()->contains(KyCacheKeys::settingsFaceDetectEnable()));
        QVERIFY(!m_manager->isEBSwitchOn());
        m_manager->lfdChecked(false);
        QCOMPARE(count("startAIFace"), 0);
        QCOMPARE(count("enableEB"), 0);
        const QStringList lines = SimSdkFixture::logLines(m_control);
        QVERIFY(lines.contains(QStringLiteral("Face => not auth for startAIFace")));
        QVERIFY(lines.contains(QStringLiteral("Face => not auth for switchEB")));
    }

    // Authorisation sends the stored switch to the SDK again and announces it before the authorisation itself.
    void authorisationAppliesTheStoredSwitch_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("canUse");
        QTest::addColumn<QStringList>("announced");
        QTest::newRow("refused") << true << false << QStringList{"auth 0"};
        QTest::newRow("stored off") << false << true << QStringList{"eb 0", "auth 1"};
        QTest::newRow("stored on") << true << true << QStringList{"eb 1", "auth 1"};
    }
    void authorisationAppliesTheStoredSwitch()
    {
        QFETCH(bool, stored);
        QFETCH(bool, canUse);
        QFETCH(QStringList, announced);
        KyCache::instance()->set(stored, KyCacheKeys::settingsFaceDetectEnable());
        QStringList order;
        QMetaObject::Connection a = connect(m_manager, &AIFaceManager::sigFaceAuthChanged, this,
                                            [&](bool on) { order << QStringLiteral("auth %1").arg(int(on)); });
        QMetaObject::Connection e = connect(m_manager, &AIFaceManager::sigFaceEBChanged, this,
                                            [&](bool on) { order << QStringLiteral("eb %1").arg(int(on)); });
        post([canUse](IPyxaSDKCallbacks &cb) { cb.onCanUseFaceRecognition(canUse, "Kysel Labs"); });
        QTRY_VERIFY_WITH_TIMEOUT(order.contains(QStringLiteral("auth %1").arg(int(canUse))), kWaitMs);
        disconnect(a);
        disconnect(e);
        QCOMPARE(order, announced);
        QCOMPARE(m_manager->isAuth(), canUse);
        QCOMPARE(m_manager->isEBSwitchOn(), canUse && stored);
        const QList<QJsonObject> enable = SimSdkFixture::arguments(m_control, QStringLiteral("enableEB"));
        QCOMPARE(enable.size(), canUse ? 1 : 0);
        if (canUse)
            QCOMPARE(enable.first().value(QStringLiteral("enable")).toBool(), stored);
        else
            QVERIFY(SimSdkFixture::logLines(m_control).contains(QStringLiteral("Face => not auth for switchEB")));
    }

    // Joining a meeting device with the switch on starts the nameplate work; anything else starts nothing.
    void connectingStartsTheNameplate_data()
    {
        QTest::addColumn<QString>("peer");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("starts");
        QTest::newRow("meeting, switch on") << "CONFERENCE" << true << true;
        QTest::newRow("soft terminal") << "SOFT" << true << false;
        QTest::newRow("switch off") << "CONFERENCE" << false << false;
    }
    void connectingStartsTheNameplate()
    {
        QFETCH(QString, peer);
        QFETCH(bool, stored);
        QFETCH(bool, starts);
        QVERIFY(m_manager->isAuth());
        KyCache::instance()->set(stored, KyCacheKeys::settingsFaceDetectEnable());
        QSignalSpy eb(m_manager, &AIFaceManager::sigEBChanged);
        const QByteArray peerText = peer.toLatin1();
        callState(0, peerText.constData());
        const QList<QJsonObject> started = SimSdkFixture::arguments(m_control, QStringLiteral("startAIFace"));
        QCOMPARE(started.size(), starts ? 1 : 0);
        QCOMPARE(eb.count(), starts ? 1 : 0);
        if (starts) {
            QVERIFY(started.first().value(QStringLiteral("start")).toBool());
            QCOMPARE(started.first().value(QStringLiteral("type")).toInt(), 2);
            QVERIFY(eb.first().first().toBool());
        }
        callState(1);
    }

    // Results during a meeting: detection results reach the overlays only when chosen, every result updates the
    // records (by id, in id order) and is reported; outside a meeting they are dropped; names never reach the log.
    void resultsBecomeSignals()
    {
        KyCache::instance()->set(false, KyCacheKeys::settingsFaceDetectEnable());
        callState(0);
        m_manager->lfdChecked(false);
        QSignalSpy faces(m_manager, &AIFaceManager::sigFaceChanged);
        QSignalSpy infos(m_manager, &AIFaceManager::sigFaceInfoChanged);

        post([](IPyxaSDKCallbacks &cb) {
            cb.onAIFaceInfoResult(result(0, {{7, "Grace Hopper", "Navy"}, {3, "Ada Lovelace", "Engine works"}}));
        });
        QTRY_COMPARE_WITH_TIMEOUT(infos.count(), 1, kWaitMs);
        QCOMPARE(faces.count(), 0);
        QCOMPARE(idsOf(infos), (QList<int>{3, 7}));
        QVERIFY(m_control->waitForOperation("eventReport", 1, kWaitMs));
        const QJsonObject report = SimSdkFixture::lastArguments(m_control, QStringLiteral("eventReport"));
        QCOMPARE(report.value(QStringLiteral("category")).toString(), QStringLiteral("sta-confStatus"));
        QCOMPARE(report.value(QStringLiteral("name")).toString(), QStringLiteral("faceRecognition"));

        // A later result of a known face replaces its texts; a nameplate result always reaches the overlays.
        post([](IPyxaSDKCallbacks &cb) { cb.onAIFaceInfoResult(result(2, {{3, "Ada King", "Engine works"}})); });
        QTRY_COMPARE_WITH_TIMEOUT(infos.count(), 2, kWaitMs);
        QCOMPARE(faces.count(), 1);
        const QList<FaceInfo> merged = infos.last().first().value<QList<FaceInfo>>();
        QCOMPARE(merged.size(), 2);
        QCOMPARE(merged.first().name, QStringLiteral("Ada King"));

        // Chosen, detection results pass; a result without details changes no record.
        m_manager->lfdChecked(true);
        QVERIFY(m_manager->isFDOn());
        post([](IPyxaSDKCallbacks &cb) { cb.onAIFaceInfoResult(result(1, {})); });
        QTRY_COMPARE_WITH_TIMEOUT(faces.count(), 2, kWaitMs);
        QCOMPARE(infos.count(), 2);

        // After the meeting results are dropped; the next meeting starts without the old records.
        callState(1);
        QVERIFY(!m_manager->isFDOn());
        post([](IPyxaSDKCallbacks &cb) { cb.onAIFaceInfoResult(result(2, {{5, "Linus", "Kernel"}})); });
        callState(0, "SOFT"); // queued behind the result: once connected, the result has been handled
        QCOMPARE(faces.count(), 2);
        QCOMPARE(infos.count(), 2);
        post([](IPyxaSDKCallbacks &cb) { cb.onAIFaceInfoResult(result(2, {{9, "Barbara Liskov", "MIT"}})); });
        QTRY_COMPARE_WITH_TIMEOUT(infos.count(), 3, kWaitMs);
        QCOMPARE(idsOf(infos), QList<int>{9});
        callState(1);

        QVERIFY(m_control->sync(kWaitMs));
        for (const QString &line : SimSdkFixture::logLines(m_control)) {
            for (const char *secret : {"Grace", "Ada", "Navy", "Engine", "Linus", "Barbara", "MIT"})
                QVERIFY2(!line.contains(QLatin1String(secret)), qPrintable(line));
        }
        m_manager->lfdChecked(false);
    }
};

KY_TEST_MAIN(TestAIFaceManager)
#include "tst_aifacemanager.moc"
