// When the first-call guide and the device-default guide are due, as tables over their inputs and over the keys of
// a real user store; each guide is shown at most once per user.

#include "homeguiderules.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kytest.h"

// The two due tables check each row twice: first against the plain rule with the values as
// arguments, then through the matching take function, which reads the values from the store and
// records a yes there.
class TestHomeGuideRules : public QObject
{
    Q_OBJECT

    KyCache *cache() const { return KyCache::instance(); }

private slots:
    // Runs before every test function and every table row. The store is opened first so that the
    // keys are removed from this user's store, which also undoes the switch to another user made
    // by the last test. Without the removal, a flag set by one row would decide the next.
    void init()
    {
        cache()->openUserStore(4242);
        cache()->removeKeys({KyCacheKeys::settingUsedFristVideo(), KyCacheKeys::settingCameraMuteDefault(),
                             KyCacheKeys::settingMicMuteDefault(), KyCacheKeys::settingCameraMicGuideDisplayed()});
        cache()->remove(KyCacheKeys::firstVideoUserIds());
    }

    // The list is a run of ids, each closed by a dash, and a user is listed only if an entire item
    // equals the id.
    void listedWholeItems_data()
    {
        QTest::addColumn<QString>("ids");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("listed");
        QTest::newRow("empty list") << ""
                                    << "12" << false;
        QTest::newRow("only item") << "12-"
                                   << "12" << true;
        QTest::newRow("first of two") << "12-9-"
                                      << "12" << true;
        QTest::newRow("last of two") << "7-12-"
                                     << "12" << true;
        QTest::newRow("prefix of a longer id") << "123-"
                                               << "12" << false;
        // This text does contain "12-", so searching for the id with its closing dash would
        // wrongly find user 12.
        QTest::newRow("suffix of a longer id") << "512-"
                                               << "12" << false;
        QTest::newRow("inside a longer id") << "7-5123-9-"
                                            << "12" << false;
        // The last item counts even without its closing dash.
        QTest::newRow("no closing dash") << "7-12"
                                         << "12" << true;
        // Splitting "7-9-" at the dashes leaves an empty item at the end, which an empty user must
        // not match.
        QTest::newRow("empty user") << "7-9-"
                                    << "" << false;
    }

    void listedWholeItems()
    {
        QFETCH(QString, ids);
        QFETCH(QString, user);
        QFETCH(bool, listed);
        QCOMPARE(HomeGuideRules::isListedFirstVideoUser(ids, user), listed);
    }

    // The guide is due only if none of the three obstacles holds: a meeting window, the used flag,
    // or user 12 in the list. The last row has 123 in the list, which does not stand for 12.
    void firstVideoDue_data()
    {
        QTest::addColumn<bool>("meetingWindow");
        QTest::addColumn<bool>("used");
        QTest::addColumn<QString>("ids");
        QTest::addColumn<bool>("due");
        QTest::newRow("new user") << false << false << "7-9-" << true;
        QTest::newRow("meeting window") << true << false << "" << false;
        QTest::newRow("already used") << false << true << "" << false;
        QTest::newRow("migrated user") << false << false << "7-12-" << false;
        QTest::newRow("longer migrated id") << false << false << "123-" << true;
    }

    void firstVideoDue()
    {
        QFETCH(bool, meetingWindow);
        QFETCH(bool, used);
        QFETCH(QString, ids);
        QFETCH(bool, due);
        QCOMPARE(HomeGuideRules::isFirstVideoDue(meetingWindow, used, ids, QStringLiteral("12")), due);

        // The same over the keys: a yes marks the guide as shown, so the next call says no.
        cache()->set(used, KyCacheKeys::settingUsedFristVideo());
        cache()->set(ids, KyCacheKeys::firstVideoUserIds());
        QCOMPARE(HomeGuideRules::takeFirstVideoTurn(meetingWindow, QStringLiteral("12")), due);
        // The flag changes only on a yes. In the meeting window row the answer is no and the flag
        // stays false, so the guide is not used up by a question asked from there.
        QCOMPARE(cache()->getBool(KyCacheKeys::settingUsedFristVideo(), false), used || due);
        // If the first call said yes, the right-hand side is false and the second call has to say
        // no. For rows that were not due, the condition holds whatever the call returns.
        QVERIFY(!HomeGuideRules::takeFirstVideoTurn(meetingWindow, QStringLiteral("12")) || !due);
    }

    // One true value among the three is enough to hold the guide back; only the row with all of
    // them false is due.
    void deviceDefaultGuideOnce_data()
    {
        QTest::addColumn<bool>("mic");
        QTest::addColumn<bool>("camera");
        QTest::addColumn<bool>("displayed");
        QTest::addColumn<bool>("due");
        QTest::newRow("both defaults off") << false << false << false << true;
        QTest::newRow("mic muted by default") << true << false << false << false;
        QTest::newRow("camera off by default") << false << true << false << false;
        QTest::newRow("both on") << true << true << false << false;
        QTest::newRow("already shown") << false << false << true << false;
    }

    void deviceDefaultGuideOnce()
    {
        QFETCH(bool, mic);
        QFETCH(bool, camera);
        QFETCH(bool, displayed);
        QFETCH(bool, due);
        QCOMPARE(HomeGuideRules::isDeviceDefaultGuideDue(mic, camera, displayed), due);

        cache()->set(mic, KyCacheKeys::settingMicMuteDefault());
        cache()->set(camera, KyCacheKeys::settingCameraMuteDefault());
        cache()->set(displayed, KyCacheKeys::settingCameraMicGuideDisplayed());
        // This function takes no arguments, so the three keys set above are its only input here.
        QCOMPARE(HomeGuideRules::takeDeviceDefaultGuideTurn(), due);
        // As with the first-call guide, a no leaves the flag as it was; with the microphone muted
        // by default it stays false.
        QCOMPARE(cache()->getBool(KyCacheKeys::settingCameraMicGuideDisplayed(), false), displayed || due);
        // After the first meeting that showed it, never again.
        QVERIFY(!HomeGuideRules::takeDeviceDefaultGuideTurn());
    }

    void keysBelongToTheUser()
    {
        // Neither 12 nor 13 is in this list, so the list cannot be what decides the answers below.
        cache()->set(QStringLiteral("7-9-"), KyCacheKeys::firstVideoUserIds());
        QVERIFY(HomeGuideRules::takeFirstVideoTurn(false, QStringLiteral("12")));
        // Another user on the same machine still gets the guide once.
        cache()->openUserStore(4343);
        // init() cleans only the first user's store, so a flag left in this one by an earlier run
        // has to be removed here, or the first call would say no.
        cache()->remove(KyCacheKeys::settingUsedFristVideo());
        QVERIFY(HomeGuideRules::takeFirstVideoTurn(false, QStringLiteral("13")));
        // The yes just given was recorded in the second user's store, so asking again is refused
        // there too.
        QVERIFY(!HomeGuideRules::takeFirstVideoTurn(false, QStringLiteral("13")));
    }
};

KY_TEST_MAIN(TestHomeGuideRules)
#include "tst_homeguiderules.moc"
