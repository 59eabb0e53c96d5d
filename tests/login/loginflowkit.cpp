#include "loginflowkit.h"
#include "kyuilanguage.h"

#include "homewidget.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kysqlcipherdriver.h"
#include "loginaccountstore.h"
#include "loginwindow.h"
#include "phoneareaselect.h"
#include "pyxasdkadaptor.h"
#include "simsdkfixture.h"

#include <QApplication>
#include <QPointer>

namespace LoginFlowKit {
const char kTwoStepPassword[] = "TwoStep@2024";

namespace {
const char kScenario[] = R"({"moreAccounts": [
  {"account": "twostep", "password": "TwoStep@2024", "userId": 10006, "displayName": "Two Step",
   "phone": "+44-7700900123", "verifyCode": "654321", "twoStep": true}]})";
} // namespace

PyxaSim::IPyxaSimControl *start(const QString &logDir)
{
    KySqlCipherDriver::registerDriver();
    HomeWidget::registerFactory();
    if (SimSdkFixture::startAdaptor(logDir) != 0)
        return nullptr;
    return SimSdkFixture::control();
}

bool reset(PyxaSim::IPyxaSimControl *control)
{
    std::string error;
    if (!control->loadScenario(kScenario, &error))
        return false;
    control->clearScripts();
    for (const auto &account : LoginAccountStore::load())
        LoginAccountStore::remove(account.first);
    KyCache::instance()->set(QStringLiteral("FALSE"), KyCacheKeys::loginAutoLoginStatus());
    KyUiLanguage::setReader(nullptr);
    const bool synced = control->sync(kWaitMs);
    control->clearCallLog();
    return synced;
}

bool closeWindows(PyxaSim::IPyxaSimControl *control)
{
    PyxaSdkAdaptor::getInstance()->logout();
    const bool synced = control->sync(kWaitMs);
    QCoreApplication::processEvents();
    // Deleting one window may delete others (its pickers, its join window): each is looked at while alive.
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        windows << w;
    for (const QPointer<QWidget> &w : windows) {
        if (w && (qobject_cast<HomeWidget *>(w.data()) || qobject_cast<LoginWindow *>(w.data())))
            delete w.data();
    }
    control->clearScripts();
    control->clearCallLog();
    return synced;
}

HomeWidget *shownHome()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *home = qobject_cast<HomeWidget *>(w); home && home->isVisible())
            return home;
    }
    return nullptr;
}

LoginWindow *openLogin()
{
    auto *login = new LoginWindow(1, nullptr);
    login->show();
    return login;
}

void chooseAreaCode(LoginWindow *login, int code)
{
    login->countryCodebylogin();
    login->loginAreaSelect()->selectedCallback(code, QString());
    login->loginAreaSelect()->hide();
}
} // namespace LoginFlowKit
