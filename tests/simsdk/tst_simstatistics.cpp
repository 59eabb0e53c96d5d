// The call's statistics as the simulated SDK reports them, read through the client's adaptor: empty outside a call;
// during one the streams of who is present, the own streams, the content streams while someone shares, the network
// figures and the encryption of the meeting; the eleven detail texts with the roster in UTF-8.

#include "kytest.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"

#include <QTemporaryDir>

using namespace PyxaSDK;

namespace {
constexpr int kWaitMs = 10000;

const char *kScenario = R"({
  "meetings": [{"number": "9400001", "topic": "Figures", "host": "demo", "encryption": "SM4",
                "contentSharer": "Bob",
                "network": {"rtt": 51, "rxBandwidth": 3000, "rxJitter": 7, "rxLoss": 2,
                            "txBandwidth": 1500, "txJitter": 6, "txLoss": 1},
                "participants": [
                  {"displayName": "Åsa 张", "audioCodec": "G722", "audioBitrate": 64, "videoBitrate": 900},
                  {"displayName": "Bob", "videoMuted": true, "contentAudioBitrate": 32, "contentVideoBitrate": 1200},
                  {"displayName": "Carol", "audioMuted": true, "joinAfterMs": 5000}]}]
})";

QStringList names(const QVector<KyAudioStreamRecord> &streams)
{
    QStringList out;
    for (const KyAudioStreamRecord &s : streams)
        out << QString::fromUtf8(s.name) + QLatin1Char('/') + QString::fromLatin1(s.codec) + QLatin1Char('/') +
                   QString::number(s.bitrate);
    return out;
}

// Received names are Base64 of UTF-8.
QStringList names(const QVector<KyVideoStreamRecord> &streams, bool received)
{
    QStringList out;
    for (const KyVideoStreamRecord &s : streams)
        out << QString::fromUtf8(received ? QByteArray::fromBase64(s.name) : s.name) + QLatin1Char('/') +
                   QString::number(s.bitrate) + QLatin1Char('/') + QString::fromLatin1(s.resolution);
    return out;
}

bool isEmpty(const KyStatisticsRecord &r)
{
    const auto empty = [](const KyStreamGroupRecord &g) {
        return g.audioRx.isEmpty() && g.audioTx.isEmpty() && g.videoRx.isEmpty() && g.videoTx.isEmpty();
    };
    return empty(r.people) && empty(r.content) && r.rtt == 0 && r.rxBandwidth == 0 && r.txBandwidth == 0 &&
           r.rxLoss == 0 && r.txLoss == 0 && r.rxJitter == 0 && r.txJitter == 0 && r.encryptAlgorithm.isEmpty();
}

QStringList detailTexts(const KyDetailStatistics &d)
{
    QStringList out;
    for (const KyString *s :
         {&d.dba, &d.etc, &d.arx, &d.atx, &d.vtx, &d.vrx, &d.roster, &d.carx, &d.catx, &d.cvtx, &d.cvrx})
        out << QString::fromUtf8(s->c_str());
    return out;
}
} // namespace

class TestSimStatistics : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    PyxaSdkAdaptor *m_adaptor = nullptr;
    PyxaSim::IPyxaSimControl *m_control = nullptr;

    void step(int64_t ms)
    {
        m_control->advanceClock(ms);
        QVERIFY(m_control->sync(kWaitMs));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_adaptor = PyxaSdkAdaptor::getInstance();
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
        std::string error;
        QVERIFY2(m_control->loadScenario(kScenario, &error), error.c_str());
        m_control->setClockSpeed(0);
    }

    void cleanupTestCase() { m_adaptor->shutdown(); }

    void followTheCall()
    {
        QVERIFY(isEmpty(m_adaptor->getStatistics()));
        for (const QString &text : detailTexts(m_adaptor->getDetailStatistics()))
            QVERIFY(text.isEmpty());

        m_adaptor->makeCall("9400001", "", KyCallMode_NORMAL, "Demo 我", "", "", false, false);
        QVERIFY(m_control->sync(kWaitMs));
        step(1);
        KyStatisticsRecord r = m_adaptor->getStatistics();
        QCOMPARE(names(r.people.audioRx), (QStringList{"Åsa 张/G722/64", "Bob/OPUS/48"}));
        QCOMPARE(names(r.people.videoRx, true), QStringList{"Åsa 张/900/1280x720"});
        QCOMPARE(names(r.people.audioTx), QStringList{"Demo 我/OPUS/48"});
        QCOMPARE(names(r.people.videoTx, false), QStringList{"Demo 我/1024/1280x720"});
        // Bob shares: his content video, and its sound since he gave it a bit rate.
        QCOMPARE(names(r.content.videoRx, true), QStringList{"Bob/1200/1920x1080"});
        QCOMPARE(names(r.content.audioRx), QStringList{"Bob/OPUS/32"});
        QVERIFY(r.content.videoTx.isEmpty() && r.content.audioTx.isEmpty());
        QCOMPARE((QList<int>{r.rtt, r.rxBandwidth, r.rxJitter, r.rxLoss, r.txBandwidth, r.txJitter, r.txLoss}),
                 (QList<int>{51, 3000, 7, 2, 1500, 6, 1}));
        QCOMPARE(r.encryptAlgorithm, QByteArray("SM4"));

        // Carol joins with her microphone off; the own camera goes off and the own screen is shared.
        step(5000);
        m_adaptor->setVideoMute(true);
        m_adaptor->startContentSharing(KyDualStreamMode(), false, false);
        QVERIFY(m_control->sync(kWaitMs));
        r = m_adaptor->getStatistics();
        QCOMPARE(names(r.people.audioRx).size(), 2);
        QCOMPARE(names(r.people.videoRx, true), (QStringList{"Åsa 张/900/1280x720", "Carol/768/1280x720"}));
        QVERIFY(r.people.videoTx.isEmpty());
        QCOMPARE(names(r.content.videoTx, false), QStringList{"Demo 我/1536/1920x1080"});

        const QStringList detail = detailTexts(m_adaptor->getDetailStatistics());
        QCOMPARE(detail.size(), 11);
        QCOMPARE(detail.at(6),
                 QStringLiteral("Demo 我 (local)\nÅsa 张 20001@SOFT\nBob 20002@SOFT\nCarol 20003@SOFT\n"));
        QVERIFY(detail.at(2).contains(QLatin1String("20001@SOFT codec=G722 bitrate=64")));
        QVERIFY(detail.at(0).contains(QLatin1String("rtt=51")));
        QVERIFY(detail.at(9).contains(QLatin1String("bitrate=1536")));

        m_adaptor->dropCall();
        QVERIFY(m_control->sync(kWaitMs));
        QVERIFY(isEmpty(m_adaptor->getStatistics()));
        for (const QString &text : detailTexts(m_adaptor->getDetailStatistics()))
            QVERIFY(text.isEmpty());
    }
};

KY_TEST_MAIN(TestSimStatistics)

#include "tst_simstatistics.moc"
