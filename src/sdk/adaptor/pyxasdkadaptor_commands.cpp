#include "pyxasdkadaptor.h"

// Commands: GUI thread. Each checks for the SDK object first and does nothing, or returns its empty value, without it.

void PyxaSdkAdaptor::updateRestServer(const QString &server)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    m_recordServer = server.toUtf8();
    m_initConfig.serverAddress = m_recordServer.constData();
    sdk->updateRestServer(m_recordServer.constData());
}

void PyxaSdkAdaptor::reportCapability(const QVector<PyxaSDK::KyAbilityType> &abilities)
{
    PyxaSDK::IPyxaSDK *sdk = m_sdk.load();
    if (!sdk)
        return;
    PyxaSDK::KyArray<int32_t> ids(abilities.size());
    for (int i = 0; i < abilities.size(); ++i)
        ids[i] = abilities.at(i);
    sdk->reportCapability(ids);
}
