// The management page opens the service's web console in the system browser, captured through a URL handler.

#include "kytest.h"
#include "managersettingpage.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QUrl>

// QDesktopServices calls its handler by slot name on a QObject, hence the Q_OBJECT class and the
// public slot.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls.append(url); }
};

class TestManagerSettingPage : public QObject
{
    Q_OBJECT

private slots:
    void enterOpensTheConsoleEveryTime()
    {
        UrlRecorder browser;
        // From here on https URLs go to the recorder and no browser opens. The registration refers
        // to a local object, so it is taken back at the end of the test.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
        ManagerSettingPage page;
        auto *enter = page.findChild<QPushButton *>(QStringLiteral("enter_button"));
        QVERIFY(enter);
        QCOMPARE(enter->text(), QStringLiteral("立即进入"));
        enter->click();
        enter->click();
        const QUrl console(QStringLiteral("https://" KY_CONSOLE_HOST "/console"));
        // Two clicks must give two equal entries, so the button is not limited to one use.
        QCOMPARE(browser.urls, (QList<QUrl>{console, console}));
        QVERIFY(!console.hasQuery() && !console.hasFragment());
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }
};

KY_TEST_MAIN(TestManagerSettingPage)
#include "tst_managersettingpage.moc"
