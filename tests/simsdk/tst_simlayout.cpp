// The simulated service's layout answers as pure functions of the requests and of who is in the call: which streams
// each window gets, in which order, with which flags, render ids and rectangles, for every kind of layout mode.

#include "simlayout.h"

#include <QtTest>

using namespace PyxaSDK;

namespace {
SimLayoutInput meeting(int remotes, bool content)
{
    SimLayoutInput input;
    input.local = {"Me", "10001@SOFT", false, true};
    const char *names[] = {"Alice", "Bob", "Carol", "Dave", "Erin", "Frank"};
    for (int i = 0; i < remotes; ++i)
        input.remotes.push_back({names[i], std::to_string(20001 + i) + "@SOFT", false, i == 3});
    input.speakerUri = remotes > 1 ? input.remotes[1].callUri : std::string();
    input.contentPresent = content;
    if (content)
        input.contentSharer = input.remotes[0];
    input.renderIds = {101, 102, 103, 104, 105, 106, 107, 108};
    return input;
}

QStringList names(const std::vector<KyVideoStreamInfo> &streams)
{
    QStringList out;
    for (const KyVideoStreamInfo &s : streams)
        out << QString::fromStdString(s.displayName.str()) + (s.isContent ? QStringLiteral("*") : QString());
    return out;
}
} // namespace

class TestSimLayout : public QObject
{
    Q_OBJECT

private slots:
    // Which streams a window gets, by mode and page.
    void streamsByModeAndPage_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("cells");
        QTest::addColumn<int>("locked");
        QTest::addColumn<bool>("content");
        QTest::addColumn<int>("appliedMode");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("gallery") << 0 << -1 << 16 << -1 << false << 0
                                 << QStringList{"Me", "Alice", "Bob", "Carol", "Dave"};
        QTest::newRow("paged gallery, first page") << 12 << 0 << 2 << -1 << false << 1 << QStringList{"Me", "Alice"};
        // The gallery pages follow the first page and list everyone from the start.
        QTest::newRow("paged gallery, its first page")
            << 12 << 1 << 2 << -1 << false << 1 << QStringList{"Me", "Alice"};
        QTest::newRow("paged gallery, last page") << 12 << 3 << 2 << -1 << false << 1 << QStringList{"Dave"};
        QTest::newRow("paged gallery, content last")
            << 12 << 3 << 2 << -1 << true << 1 << QStringList{"Dave", "Alice*"};
        QTest::newRow("speaker and strip")
            << 2 << -1 << 16 << -1 << false << 2 << QStringList{"Bob", "Me", "Alice", "Carol", "Dave"};
        // The locked index names a cell of the window's last answer (a gallery of everyone).
        QTest::newRow("locked") << 8 << -1 << 16 << 2 << false << 8 << QStringList{"Bob"};
        QTest::newRow("locked, out of range") << 8 << -1 << 16 << 9 << false << 8 << QStringList{"Me"};
        QTest::newRow("content and strip")
            << 4 << -1 << 16 << -1 << true << 4 << QStringList{"Alice*", "Me", "Alice", "Bob", "Carol", "Dave"};
        QTest::newRow("content mode without content")
            << 3 << -1 << 16 << -1 << false << 3 << QStringList{"Bob", "Me", "Alice", "Carol", "Dave"};
    }
    void streamsByModeAndPage()
    {
        QFETCH(int, mode);
        QFETCH(int, page);
        QFETCH(int, cells);
        QFETCH(int, locked);
        QFETCH(bool, content);
        QFETCH(int, appliedMode);
        QFETCH(QStringList, expected);
        SimLayoutInput input = meeting(4, content);
        if (mode == 8)
            input.previous = SimLayout::summarize(SimLayout::answer({{"w0", 0, -1, 16, -1, false}}, input));
        const std::vector<KyVideoStreamInfo> streams =
            SimLayout::answer({{"w0", mode, page, cells, locked, false}}, input);
        QCOMPARE(names(streams), expected);
        for (size_t i = 0; i < streams.size(); ++i) {
            const KyVideoStreamInfo &s = streams[i];
            QCOMPARE(s.layoutMode, appliedMode);
            QCOMPARE(s.windowId.str(), std::string("w0"));
            QCOMPARE(s.layoutIndex, mode == 8 ? std::max(0, locked) : int(i));
            QVERIFY(s.layoutX >= 0 && s.layoutY >= 0 && s.layoutX + s.layoutWidth <= 1.0001f &&
                    s.layoutY + s.layoutHeight <= 1.0001f);
        }
    }

    // Flags, states and render ids: the local stream has no pooled id, the others take the pool in order across
    // windows; the speaker is flagged, content carries its flag, a camera that is off is state 1.
    void recordsCarryFlagsStatesAndPooledIds()
    {
        const std::vector<KyVideoStreamInfo> streams =
            SimLayout::answer({{"a", 0, -1, 16, -1, false}, {"b", 2, -1, 3, -1, false}}, meeting(4, true));
        QCOMPARE(streams.size(), size_t(6 + 3));
        std::vector<uint32_t> ids;
        for (const KyVideoStreamInfo &s : streams) {
            const std::string name = s.displayName.str();
            if (name == "Me" && !s.isContent) {
                QCOMPARE(s.streamFlags, 8);
                QCOMPARE(s.renderId, 0u);
                QCOMPARE(s.videoState, 1);
                QCOMPARE(s.sourceId.str(), std::string("LocalPreviewID"));
                continue;
            }
            ids.push_back(s.renderId);
            if (s.isContent)
                QCOMPARE(s.streamFlags, 16);
            else if (name == "Bob")
                QCOMPARE(s.streamFlags, 1);
            else
                QCOMPARE(s.streamFlags, 0);
            QCOMPARE(s.videoState, name == "Dave" && !s.isContent ? 1 : 5);
        }
        QCOMPARE(ids, (std::vector<uint32_t>{101, 102, 103, 104, 105, 106, 107}));
        // A pool that runs dry answers 0.
        SimLayoutInput small = meeting(2, false);
        small.renderIds = {7};
        const std::vector<KyVideoStreamInfo> few = SimLayout::answer({{"a", 0, -1, 16, -1, false}}, small);
        QCOMPARE(few[1].renderId, 7u);
        QCOMPARE(few[2].renderId, 0u);
    }

    // A gallery page is tiled by equal cells; a short last row is centred.
    void galleryCellsTileThePage_data()
    {
        QTest::addColumn<int>("people");
        QTest::addColumn<double>("covered");
        QTest::newRow("one") << 0 << 1.0;
        QTest::newRow("two") << 1 << 1.0;
        QTest::newRow("three") << 2 << 0.75;
        QTest::newRow("four") << 3 << 1.0;
        QTest::newRow("seven") << 6 << 7.0 / 9.0;
    }
    void galleryCellsTileThePage()
    {
        QFETCH(int, people);
        QFETCH(double, covered);
        const std::vector<KyVideoStreamInfo> s =
            SimLayout::answer({{"w", 1, -1, 16, -1, false}}, meeting(people, false));
        QCOMPARE(int(s.size()), people + 1);
        double sum = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            QVERIFY(qFuzzyCompare(s[i].layoutWidth, s[0].layoutWidth));
            QVERIFY(qFuzzyCompare(s[i].layoutHeight, s[0].layoutHeight));
            sum += double(s[i].layoutWidth) * double(s[i].layoutHeight);
            for (size_t j = 0; j < i; ++j) {
                const bool apart = s[i].layoutX >= s[j].layoutX + s[j].layoutWidth - 1e-4f ||
                                   s[j].layoutX >= s[i].layoutX + s[i].layoutWidth - 1e-4f ||
                                   s[i].layoutY >= s[j].layoutY + s[j].layoutHeight - 1e-4f ||
                                   s[j].layoutY >= s[i].layoutY + s[i].layoutHeight - 1e-4f;
                QVERIFY(apart);
            }
        }
        QVERIFY(qAbs(sum - covered) < 1e-4);
        // The last cell of a short row sits as far from the right edge as the row's first from the left.
        const KyVideoStreamInfo &last = s.back();
        float rowStart = 1;
        for (const KyVideoStreamInfo &c : s) {
            if (qFuzzyCompare(c.layoutY, last.layoutY))
                rowStart = std::min(rowStart, c.layoutX);
        }
        QVERIFY(qAbs((1 - (last.layoutX + last.layoutWidth)) - rowStart) < 1e-4);
    }

    // Windows outside the meeting window: the dual-screen window gets the first sharer's content, each multi-share
    // window the next sharer's, none when sharers run out; the floating window gets the local preview.
    void contentWindowsGetOneStreamEach()
    {
        SimLayoutInput input = meeting(4, true);
        input.contentSharers = {input.remotes[0], input.remotes[2]};
        const std::vector<KyVideoStreamInfo> streams = SimLayout::answer({{"dual", 11, -1, -1, -1, false},
                                                                          {"m1", 7, -1, -1, -1, false},
                                                                          {"m2", 7, -1, -1, -1, false},
                                                                          {"m3", 7, -1, -1, -1, false},
                                                                          {"float", 10, -1, -1, -1, false}},
                                                                         input);
        QCOMPARE(names(streams), (QStringList{"Alice*", "Alice*", "Carol*", "Me"}));
        const std::vector<SimStreamAnswer> summary = SimLayout::summarize(streams);
        QCOMPARE(QString::fromStdString(summary[0].windowId), QStringLiteral("dual"));
        QCOMPARE(QString::fromStdString(summary[2].windowId), QStringLiteral("m2"));
        QCOMPARE(streams[2].streamFlags, SimLayout::kFlagContent);
        QCOMPARE(streams[2].renderId, 103u);
        QCOMPARE(streams[3].streamFlags, SimLayout::kFlagLocal);
        QCOMPARE(QString::fromStdString(streams[3].sourceId.str()), QString::fromLatin1(SimLayout::kLocalPreviewId));
        QCOMPARE(streams[3].layoutWidth, 1.0f);
        // Without a sharer the content windows get nothing.
        QCOMPARE(SimLayout::answer({{"dual", 11, -1, -1, -1, false}}, meeting(2, false)).size(), size_t(0));
    }
};

QTEST_APPLESS_MAIN(TestSimLayout)

#include "tst_simlayout.moc"
