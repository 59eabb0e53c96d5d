// Strokes others draw over the local share in the sharing scenario, seen through the client's adaptor, and the
// adaptor's values that annotation, captions and the share windows read.

#include "kytest.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"

#include <QSignalSpy>
#include <QTemporaryDir>

using namespace PyxaSDK;

namespace {
constexpr int kWaitMs = 10000;
} // namespace

class TestSimAnnotation : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSdkAdaptor *m_adaptor = nullptr;
    PyxaSim::IPyxaSimControl *m_control = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_adaptor = PyxaSdkAdaptor::getInstance();
        m_control =
            SimSdkFixture::startSignedInDemo(m_dir.filePath(QStringLiteral("logs")), KY_SIM_DEMO_PASSWORD, kWaitMs);
        QVERIFY(m_control);
        std::string error;
        QVERIFY2(m_control->loadScenarioFile(KyTest::scenarioPath("sharing.json"), &error), error.c_str());
    }

    // Nothing before the local share starts; then the first stroke in two pieces of one id (the first unfinished,
    // the second starting at its end) and the second whole, aimed at the local call URI.
    void strokesComeAfterTheLocalShareStarts()
    {
        QSignalSpy state(m_adaptor, &PyxaSdkAdaptor::sigConfStateChanged);
        QSignalSpy lines(m_adaptor, &PyxaSdkAdaptor::sigAnnotationReceiveLine);
        m_adaptor->makeCall("9200001", "", KyCallMode(0), "Tess", "", "", false, false);
        QTRY_VERIFY_WITH_TIMEOUT(!state.isEmpty() && state.last().first().value<KyCallStateInfo>().callState == 0,
                                 kWaitMs);
        m_control->advanceClock(5000);
        QVERIFY(m_control->sync(kWaitMs));
        QCoreApplication::processEvents();
        QVERIFY(lines.isEmpty());

        QSignalSpy content(m_adaptor, &PyxaSdkAdaptor::sigContentStateChanged);
        m_adaptor->startContentSharing(KyDualStreamMode(0), false, false);
        QTRY_VERIFY_WITH_TIMEOUT(!content.isEmpty(), kWaitMs);
        m_control->advanceClock(3000);
        QTRY_COMPARE_WITH_TIMEOUT(lines.size(), 2, kWaitMs);
        m_control->advanceClock(1000);
        QTRY_COMPARE_WITH_TIMEOUT(lines.size(), 3, kWaitMs);

        const auto first = lines.at(0).first().value<KyUI::UILine>();
        const auto second = lines.at(1).first().value<KyUI::UILine>();
        const auto third = lines.at(2).first().value<KyUI::UILine>();
        QCOMPARE(first.id, second.id);
        QVERIFY(first.id != third.id);
        QVERIFY(!first.finished);
        QVERIFY(second.finished && third.finished);
        QCOMPARE(first.points, (QVector<QPoint>{{100, 100}, {200, 150}, {300, 200}}));
        // The second piece starts again at the first one's end, where the receiver draws it on from.
        QCOMPARE(second.points, (QVector<QPoint>{{300, 200}, {400, 250}, {500, 300}, {600, 350}}));
        QCOMPARE(first.tag, 1);
        QCOMPARE(third.tag, 2);
        QCOMPARE(third.color, QStringLiteral("#2081bfff"));
        QCOMPARE(third.penType, 2);
        QCOMPARE(first.sourceId, m_adaptor->getCallUri());
        m_adaptor->dropCall();
        QVERIFY(m_control->sync(kWaitMs));
    }

    void piecesJoinAtTheirEnds_data()
    {
        QTest::addColumn<int>("pieces");
        for (const int pieces : {2, 3, 4, 6})
            QTest::addRow("%d pieces", pieces) << pieces;
    }

    // A stroke in pieces: the first starts at the stroke's first point, each later one at the point the one before
    // ended (the receiver draws a piece on from there), and together they hold every point in order.
    void piecesJoinAtTheirEnds()
    {
        QFETCH(int, pieces);
        const QVector<QPoint> points{{150, 200}, {250, 260}, {350, 230}, {450, 300}, {550, 260}, {650, 330}};
        QString json = QStringLiteral(R"({"meetings": [{"number": "9200001", "host": "demo", "annotationStrokes": [
            {"afterMs": 100, "color": "#ff6666ff", "width": 4, "pieces": %1, "points": [)")
                           .arg(pieces);
        for (const QPoint &point : points)
            json += QStringLiteral("[%1, %2]%3").arg(point.x()).arg(point.y()).arg(point == points.last() ? "" : ",");
        json += QStringLiteral("]}]}]}");
        std::string error;
        QVERIFY2(m_control->loadScenario(json.toUtf8().constData(), &error), error.c_str());
        QSignalSpy state(m_adaptor, &PyxaSdkAdaptor::sigConfStateChanged);
        QSignalSpy lines(m_adaptor, &PyxaSdkAdaptor::sigAnnotationReceiveLine);
        m_adaptor->makeCall("9200001", "", KyCallMode(0), "Tess", "", "", false, false);
        QTRY_VERIFY_WITH_TIMEOUT(!state.isEmpty() && state.last().first().value<KyCallStateInfo>().callState == 0,
                                 kWaitMs);
        QSignalSpy content(m_adaptor, &PyxaSdkAdaptor::sigContentStateChanged);
        m_adaptor->startContentSharing(KyDualStreamMode(0), false, false);
        QTRY_VERIFY_WITH_TIMEOUT(!content.isEmpty(), kWaitMs);
        m_control->advanceClock(500);
        QTRY_COMPARE_WITH_TIMEOUT(lines.size(), pieces, kWaitMs);

        QVector<QPoint> joined;
        for (int i = 0; i < lines.size(); ++i) {
            const auto piece = lines.at(i).first().value<KyUI::UILine>();
            QVERIFY(!piece.points.isEmpty());
            QCOMPARE(piece.finished, i == lines.size() - 1);
            if (i == 0)
                QCOMPARE(piece.points.first(), points.first());
            else
                QCOMPARE(piece.points.first(), joined.last());
            joined += i == 0 ? piece.points : piece.points.mid(1);
        }
        QCOMPARE(joined, points);
        m_adaptor->dropCall();
        QVERIFY(m_control->sync(kWaitMs));
    }

    // English captions are restricted only once the SDK said they are not supported; the multi-content values
    // change only through their setters.
    void captionRestrictionAndMultiContent()
    {
        QVERIFY(!m_adaptor->isMultiContent());
        QCOMPARE(m_adaptor->multiShareWindowCount(), 0);
        QSignalSpy support(m_adaptor, &PyxaSdkAdaptor::sigAICaptionLanguageSupportResult);
        for (const bool supported : {false, true}) {
            QVERIFY(m_control->post(
                [supported](IPyxaSDKCallbacks &cb) { cb.onAICaptionLanguageSupportResult(supported); }));
            QTRY_VERIFY_WITH_TIMEOUT(!support.isEmpty(), kWaitMs);
            support.clear();
            QCOMPARE(m_adaptor->isEnglishCaptionRestricted(), !supported);
        }
        m_adaptor->setMultiContent(true);
        m_adaptor->setMultiShareWindowCount(4);
        QVERIFY(m_adaptor->isMultiContent());
        QCOMPARE(m_adaptor->multiShareWindowCount(), 4);
    }
};

KY_TEST_MAIN(TestSimAnnotation)
#include "tst_simannotation.moc"
