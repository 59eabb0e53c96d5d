// Capability ids: the client's fixed list, the server's answers and the two masks built from them. The object is one
// per process, so the slots run in order from the state before any answer. The list goes to the simulated SDK through
// the adaptor, and the SDK's answer comes back the same way.

#include "kycapability.h"
#include "kytest.h"
#include "pyxasdkadaptor.h"
#include "simsdkfixture.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>

using PyxaSDK::KyArray;
using PyxaSDK::KyCapabilityResult;

namespace {
KyCapabilityResult answer(int code, const QVector<qint32> &ids)
{
    KyCapabilityResult result;
    result.code = code;
    result.capabilities = KyArray<int32_t>(ids.constData(), ids.size());
    return result;
}
} // namespace

class TestKyCapability : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSim::IPyxaSimControl *m_control = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.path()), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
        // The service's own answers stay out of the way: each slot gives the answers it needs.
        m_control->scriptAnswer("reportCapability", [](PyxaSDK::IPyxaSDKCallbacks &) {});
    }

    void cleanupTestCase() { PyxaSdkAdaptor::getInstance()->shutdown(); }

    void nothingIsSupportedBeforeTheFirstAnswer()
    {
        KyCapability *capability = KyCapability::instance();
        QCOMPARE(KyCapability::instance(), capability);
        QVERIFY(capability->isValid());
        for (qint32 id : capability->localCapabilities())
            QVERIFY(!capability->isSupported(id));
        QVector<qint64> masks;
        capability->toBitMask(masks);
        QCOMPARE(masks, QVector<qint64>({0, 0}));
    }

    void reportSendsTheLocalListToTheSdk()
    {
        const QVector<qint32> expected = {2, 18, 21, 10, 6, 13, 1, 7, 15, 16, 27, 29, 30, 31, 32, 29, 24, 25};
        QCOMPARE(KyCapability::instance()->localCapabilities(), expected);

        m_control->clearCallLog();
        KyCapability::instance()->reportCapability();
        const QList<QJsonObject> sent = SimSdkFixture::arguments(m_control, QStringLiteral("reportCapability"));
        QCOMPARE(sent.size(), 1);
        QVector<qint32> ids;
        for (const QJsonValue &id : sent.first().value(QStringLiteral("capabilities")).toArray())
            ids << id.toInt();
        QCOMPARE(ids, expected);
    }

    void answersReplaceTheServerIdsWhole()
    {
        KyCapability *capability = KyCapability::instance();
        QSignalSpy updated(capability, &KyCapability::sigCapabilityUpdated);

        capability->onReportCapabilityResult(answer(0, {18, 21}));
        QCOMPARE(updated.count(), 1);
        QVERIFY(capability->isSupported(18));
        QVERIFY(capability->isSupported(21));
        QVERIFY(!capability->isSupported(10));

        // An empty list keeps the ids and is not announced; its code still counts.
        capability->onReportCapabilityResult(answer(0, {}));
        QCOMPARE(updated.count(), 1);
        QVERIFY(capability->isSupported(18));
        capability->onReportCapabilityResult(answer(401, {}));
        QCOMPARE(updated.count(), 1);
        QVERIFY(!capability->isValid());
        QVERIFY(capability->isSupported(21));

        capability->onReportCapabilityResult(answer(0, {10}));
        QCOMPARE(updated.count(), 2);
        QVERIFY(capability->isValid());
        QVERIFY(capability->isSupported(10));
        QVERIFY(!capability->isSupported(18));
    }

    void serverIdsFoldIntoTwoMasks_data()
    {
        QTest::addColumn<QVector<qint32>>("ids");
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("second");
        QTest::newRow("mask edges") << QVector<qint32>{0, 30, 31} << (qint64(1) << 30) + 1 << qint64(1);
        QTest::newRow("first mask only") << QVector<qint32>{18, 21} << ((qint64(1) << 18) | (qint64(1) << 21))
                                         << qint64(0);
        QTest::newRow("last bit") << QVector<qint32>{61} << qint64(0) << (qint64(1) << 30);
        QTest::newRow("ids without a bit") << QVector<qint32>{62, 100, -1, 2} << qint64(4) << qint64(0);
        QTest::newRow("repeated id") << QVector<qint32>{29, 29} << (qint64(1) << 29) << qint64(0);
    }

    void serverIdsFoldIntoTwoMasks()
    {
        QFETCH(QVector<qint32>, ids);
        QFETCH(qint64, first);
        QFETCH(qint64, second);
        KyCapability::instance()->onReportCapabilityResult(answer(0, ids));
        QVector<qint64> masks = {7}; // appended to what the caller has
        KyCapability::instance()->toBitMask(masks);
        QCOMPARE(masks, QVector<qint64>({7, first, second}));
    }

    // The SDK's answer reaches the object through the adaptor, on the GUI thread, from the object's creation on.
    void theSdksAnswerArrives()
    {
        KyCapability *capability = KyCapability::instance();
        QSignalSpy updated(capability, &KyCapability::sigCapabilityUpdated);
        QVERIFY(m_control->post([](PyxaSDK::IPyxaSDKCallbacks &cb) {
            cb.onReportCapabilityResult(answer(0, {6, 13}));
        }));
        QTRY_COMPARE(updated.count(), 1);
        QVERIFY(capability->isSupported(6));
        QVERIFY(capability->isSupported(13));
        QVERIFY(!capability->isSupported(10));
    }
};

KY_TEST_MAIN(TestKyCapability)
#include "tst_kycapability.moc"
