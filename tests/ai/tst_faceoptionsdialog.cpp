// The face options dialog against the face manager, authorised by the simulated SDK: the form's two heights, what OK
// hands to the manager and in which order, and cancel putting the boxes back.

#include "aifacemanager.h"
#include "faceoptionsdialog.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kytest.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {
// Longest wait, in milliseconds, for the authorisation signal. The wait ends as soon as the signal
// arrives, so only a failing run takes this long.
constexpr int kWaitMs = 10000;
} // namespace

// The tests share one manager from getInstance(), so whatever one test switches on is still on
// afterwards. init() therefore puts the state back before each test and data row.
class TestFaceOptionsDialog : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    AIFaceManager *m_manager = nullptr;
    QStringList m_calls; // what the manager announced, in order
    // Handles of the recording lambdas, kept so that cleanupTestCase() can disconnect them from
    // the manager.
    QList<QMetaObject::Connection> m_connections;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KyCache::instance()->openUserStore(1);
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
        m_manager = AIFaceManager::getInstance();
        // The spy has to exist before the callback is posted, or a quick answer would be missed.
        // wait() runs an event loop and returns true only if the signal arrives during it.
        QSignalSpy auth(m_manager, &AIFaceManager::sigFaceAuthChanged);
        QVERIFY(m_control->post([](PyxaSDK::IPyxaSDKCallbacks &cb) { cb.onCanUseFaceRecognition(true, ""); }));
        QVERIFY(auth.wait(kWaitMs));
        // Builds one recorder per signal. The inner lambda keeps only the pointer `what`, which is
        // fine for string literals. A bool argument becomes an int, so true under "switchEB" is
        // recorded as "switchEB 1".
        const auto note = [this](const char *what) {
            return [this, what](int value) { m_calls << QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(value); };
        };
        // Connected after the authorisation, so nothing announced during start-up is recorded. The
        // recorded words are not the signal names: sigEBChanged, for example, appears as
        // "lebChecked".
        m_connections << connect(m_manager, &AIFaceManager::sigFaceEBChanged, this, note("switchEB"))
                      << connect(m_manager, &AIFaceManager::sigEBChanged, this, note("lebChecked"))
                      << connect(m_manager, &AIFaceManager::sigFDChanged, this, note("lfdChecked"))
                      << connect(m_manager, &AIFaceManager::sigFDMode, this, note("notiFDMode"));
    }

    // Each test starts from the switch off and nothing announced.
    void init()
    {
        // Switching off may itself announce changes and reach the SDK, so both logs are emptied
        // only after these calls.
        m_manager->switchEB(false);
        m_manager->lfdChecked(false);
        m_calls.clear();
        m_control->clearCallLog();
    }

    void faceInformationBoxShowsTheModes()
    {
        FaceOptionsDialog dialog;
        QCOMPARE(dialog.size(), QSize(FaceOptionsDialog::kWidth, FaceOptionsDialog::kShortHeight));
        // The dialog is never shown here, so isVisible() would be false for each child. isHidden()
        // tells whether the view itself is hidden.
        QVERIFY(dialog.optionsView()->isHidden());
        // Scan mode is chosen first so that the later check means something: ticking the face
        // information box must move the choice back to nameplate mode.
        dialog.scanModeButton()->setChecked(true);
        dialog.faceInfoBox()->setChecked(true);
        QVERIFY(!dialog.optionsView()->isHidden());
        QVERIFY(dialog.nameplateModeButton()->isChecked());
        QCOMPARE(dialog.height(), FaceOptionsDialog::kTallHeight);
        dialog.faceInfoBox()->setChecked(false);
        QVERIFY(dialog.optionsView()->isHidden());
        QCOMPARE(dialog.height(), FaceOptionsDialog::kShortHeight);
    }

    // OK hands over only what changed, the nameplate stored before its work starts, and always the mode.
    void okHandsOverTheChanges_data()
    {
        QTest::addColumn<bool>("nameplate");
        QTest::addColumn<bool>("faceInfo");
        QTest::addColumn<bool>("scanMode");
        QTest::addColumn<QStringList>("calls");
        // Even an OK without changes announces the mode: 0 for nameplate mode, 1 for scan mode.
        QTest::newRow("no change") << false << false << false << QStringList{"notiFDMode 0"};
        QTest::newRow("nameplate on") << true << false << false
                                      << QStringList{"switchEB 1", "lebChecked 1", "notiFDMode 0"};
        QTest::newRow("scan boxes") << false << true << true << QStringList{"lfdChecked 1", "notiFDMode 1"};
        QTest::newRow("both") << true << true << false
                              << QStringList{"switchEB 1", "lebChecked 1", "lfdChecked 1", "notiFDMode 0"};
    }
    void okHandsOverTheChanges()
    {
        QFETCH(bool, nameplate);
        QFETCH(bool, faceInfo);
        QFETCH(bool, scanMode);
        QFETCH(QStringList, calls);
        FaceOptionsDialog dialog;
        // A dialog that was never shown already counts as hidden, so without this the isHidden()
        // check after the click would prove nothing.
        dialog.show();
        dialog.nameplateBox()->setChecked(nameplate);
        dialog.faceInfoBox()->setChecked(faceInfo);
        // This must come after the face information box, because ticking that box selects
        // nameplate mode and would undo an earlier choice of scan mode.
        if (scanMode)
            dialog.scanModeButton()->setChecked(true);
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("ok_btn")), Qt::LeftButton);
        QVERIFY(dialog.isHidden());
        // Comparing the whole list checks the order and also that nothing extra was announced.
        QCOMPARE(m_calls, calls);
        QCOMPARE(KyCache::instance()->getBool(KyCacheKeys::settingsFaceDetectEnable(), false), nameplate);
        if (nameplate) {
            // The broadcast is switched on before the nameplate work starts.
            const QList<SimSdkFixture::Call> sdk = SimSdkFixture::calls(m_control);
            // -1 means not found. With enableEB at index 0 and the start at 2 the check passes;
            // without a start it compares -1 > 0 and fails. Starts of a type other than 2 are
            // ignored.
            int enable = -1;
            int start = -1;
            for (int i = 0; i < sdk.size(); ++i) {
                if (sdk[i].operation == QLatin1String("enableEB"))
                    enable = i;
                if (sdk[i].operation == QLatin1String("startAIFace") &&
                    sdk[i].arguments.value(QStringLiteral("type")).toInt() == 2)
                    start = i;
            }
            QVERIFY(enable >= 0 && start > enable);
        }
    }

    // Cancel puts the applied choices back and reaches nothing.
    void cancelRestores()
    {
        // The first OK makes "face information on" the applied state, which differs from a fresh
        // dialog. Cancel must return to that state and not to the initial one, where the box is
        // clear.
        FaceOptionsDialog dialog;
        dialog.show();
        dialog.faceInfoBox()->setChecked(true);
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("ok_btn")), Qt::LeftButton);
        // Drops what the OK announced, so that the later isEmpty() check covers the cancel alone.
        m_calls.clear();

        dialog.show();
        // Each control is moved away from its applied value, so each of the checks after the
        // cancel needs a real restore.
        dialog.nameplateBox()->setChecked(true);
        dialog.faceInfoBox()->setChecked(false);
        dialog.scanModeButton()->setChecked(true);
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cancel_btn")), Qt::LeftButton);
        QVERIFY(dialog.isHidden());
        QVERIFY(m_calls.isEmpty());
        QVERIFY(!dialog.nameplateBox()->isChecked());
        QVERIFY(dialog.faceInfoBox()->isChecked());
        QVERIFY(!dialog.optionsView()->isHidden());
        QVERIFY(dialog.nameplateModeButton()->isChecked());
    }

    // The nameplate switched elsewhere (the settings page) shows in the box.
    void followsTheSwitchFromElsewhere()
    {
        FaceOptionsDialog dialog;
        QVERIFY(!dialog.nameplateBox()->isChecked());
        // The box is checked straight after this call, with no event loop between, so the dialog
        // must follow the manager's signal directly.
        m_manager->switchEB(true);
        QVERIFY(dialog.nameplateBox()->isChecked());
        m_calls.clear();
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("ok_btn")), Qt::LeftButton);
        // A change made elsewhere counts as already applied. If the dialog still compared against
        // its old value, OK would hand the nameplate over again and "switchEB 1" would appear
        // here.
        QCOMPARE(m_calls, QStringList{"notiFDMode 0"});
    }

    void cleanupTestCase()
    {
        // The recorders write to m_calls, and members are destroyed before the QObject base drops
        // its connections. Disconnecting here keeps a late announcement from reaching a destroyed
        // list.
        for (const QMetaObject::Connection &c : m_connections)
            disconnect(c);
    }
};

KY_TEST_MAIN(TestFaceOptionsDialog)
#include "tst_faceoptionsdialog.moc"
