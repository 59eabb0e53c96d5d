// The stand-alone AI video window (the virtual-background dialog) under twm on an X server of its own, against the
// simulated SDK: while the preview runs the dialog is the only window of the program that the window manager frames
// (its preview and the controls over it are parts of it), and a real click on its × (xdotool) closes it.

#include "aivideosetting.h"
#include "kyuilanguage.h"
#include "baselabel.h"
#include "kyaivideosetting.h"
#include "kycache.h"
#include "kyframelessnative.h"
#include "kytest.h"
#include "kyvideocell.h"
#include "kyx11otherclient.h"
#include "simsdkfixture.h"
#include "videocell.h"

#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace {
constexpr int kWaitMs = 15000;

QList<QWidget *> visibleWindows()
{
    QList<QWidget *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->internalWinId())
            windows << widget;
    }
    return windows;
}

void clickAt(const QPoint &point)
{
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()),
                       QStringLiteral("click"), QStringLiteral("1")});
}
} // namespace

class TestAIVideoSettingX11 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QProcess m_windowManager;

private slots:
    void initTestCase()
    {
        QVERIFY2(KyFramelessNative::isX11(), "needs an X server (xvfb-run -a)");
        if (QStandardPaths::findExecutable(QStringLiteral("twm")).isEmpty())
            QSKIP("twm is not installed (scripts/setup.sh installs it)");
        QVERIFY(m_dir.isValid());
        m_windowManager.start(QStringLiteral("twm"), QStringList());
        QVERIFY(m_windowManager.waitForStarted(kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(KyX11OtherClient::windowManagerRuns(), kWaitMs);
        KyUiLanguage::setReader([] { return QStringLiteral("zh_CN"); });
        KyCache::instance()->openUserStore(1);
        VideoCell::registerFactory();
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
    }

    void cleanupTestCase()
    {
        m_windowManager.terminate();
        m_windowManager.waitForFinished(kWaitMs);
    }

    void thePreviewIsPartOfTheDialogAndTheCrossClosesIt()
    {
        std::unique_ptr<AIVideoSetting> dialog(
            static_cast<AIVideoSetting *>(KyAIVideoSetting::create(false, true, false, nullptr)));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get(), kWaitMs));
        // The preview cell comes a moment after the show.
        QTRY_VERIFY_WITH_TIMEOUT(dialog->previewCell() && dialog->previewCell()->isVisible(), kWaitMs);
        QCOMPARE(dialog->previewCell()->window(), dialog.get());
        QCOMPARE(dialog->widgetIndicator()->window(), dialog.get());
        QCOMPARE(visibleWindows(), QList<QWidget *>{dialog.get()});

        auto *cross = dialog->findChild<QPushButton *>(QStringLiteral("closeBtn"));
        QVERIFY(cross);
        QVERIFY(cross->isVisible());
        clickAt(cross->mapToGlobal(cross->rect().center()));
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), kWaitMs);
        QVERIFY(visibleWindows().isEmpty());
    }
};

KY_TEST_MAIN(TestAIVideoSettingX11)
#include "tst_aivideosetting_x11.moc"
