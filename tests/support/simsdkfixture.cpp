#include "simsdkfixture.h"

#include "apppaths.h"
#include "kymeetingkitconfigs.h"
#include "pyxasdkadaptor.h"

#include <QJsonDocument>
#include <QLibrary>
#include <QTest>

int SimSdkFixture::startAdaptor(const QString &logDir)
{
    KyMeetingKitConfigs configs = KyMeetingKitConfigs::withBuildCredentials();
    configs.customLogDir = logDir;
    return int(PyxaSdkAdaptor::getInstance()->init(configs));
}

PyxaSim::IPyxaSimControl *SimSdkFixture::control()
{
    QLibrary library(AppPaths::applicationDir() + QStringLiteral("/PyxaSDK"));
    const auto getControl = reinterpret_cast<GetPyxaSimControlFunction>(library.resolve("getPyxaSimControl"));
    return getControl ? getControl() : nullptr;
}

PyxaSim::IPyxaSimControl *SimSdkFixture::startSignedInDemo(const QString &logDir, const char *password, int timeoutMs)
{
    if (startAdaptor(logDir) != 0)
        return nullptr;
    PyxaSim::IPyxaSimControl *sim = control();
    if (!sim)
        return nullptr;
    sim->setClockSpeed(0);
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    adaptor->login("demo", password);
    const bool signedIn =
        QTest::qWaitFor([adaptor] { return adaptor->loginState() == PyxaSDK::KyLoginState_SIGNED_IN; }, timeoutMs);
    return signedIn ? sim : nullptr;
}

QList<SimSdkFixture::Call> SimSdkFixture::calls(PyxaSim::IPyxaSimControl *control, const QString &operation)
{
    QList<Call> result;
    for (const PyxaSim::CallLogEntry &entry : control->callLog()) {
        const QString name = QString::fromStdString(entry.operation);
        if (operation.isEmpty() || name == operation)
            result.append({name, QJsonDocument::fromJson(QByteArray::fromStdString(entry.arguments)).object()});
    }
    return result;
}

QList<QJsonObject> SimSdkFixture::arguments(PyxaSim::IPyxaSimControl *control, const QString &operation)
{
    QList<QJsonObject> result;
    for (const Call &call : calls(control, operation))
        result << call.arguments;
    return result;
}

int SimSdkFixture::count(PyxaSim::IPyxaSimControl *control, const QString &operation)
{
    return calls(control, operation).size();
}

QJsonObject SimSdkFixture::lastArguments(PyxaSim::IPyxaSimControl *control, const QString &operation)
{
    const QList<QJsonObject> all = arguments(control, operation);
    return all.isEmpty() ? QJsonObject() : all.last();
}

QStringList SimSdkFixture::logLines(PyxaSim::IPyxaSimControl *control)
{
    QStringList lines;
    for (const QJsonObject &call : arguments(control, QStringLiteral("log")))
        lines << call.value(QStringLiteral("line")).toString();
    return lines;
}
