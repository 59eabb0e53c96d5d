#include "kynetworkdetector.h"

#include "kycreateonce.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"

#include <QAtomicPointer>
#include <QTimer>

KyNetworkDetector *KyNetworkDetector::getInstance()
{
    static QAtomicPointer<KyNetworkDetector> instance;
    return kyCreateOnce(instance, [] { return new KyNetworkDetector; });
}

KyNetworkDetector::KyNetworkDetector() : _isOnline_byWs(PyxaSdkAdaptor::getInstance()->isConnected())
{
    // The detector as context: a report reaches it on the GUI thread, and none after it is gone.
    connect(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigConnectionChanged, this,
            [this](bool connected, const QString &) { _onConnectionChanged(connected); });
}

void KyNetworkDetector::_onConnectionChanged(bool connected)
{
    _isOnline_byWs_tmp = connected;
    logMessage("UI", 2, "%s, _isOnline_byWs_tmp = %d", "KyNetworkDetector::_onConnectionChanged", int(connected));
    // Every report arms a timer of its own: earlier ones keep running, so a flapping line is published at the
    // latest one second after it last differed from the published state.
    QTimer::singleShot(kSettleMs, this, &KyNetworkDetector::_onSettleTimeout);
}

void KyNetworkDetector::_onSettleTimeout()
{
    logMessage("UI", 2, "%s, _isOnline_byWs_tmp = %d  _isOnline_byWs = %d", "KyNetworkDetector::_onSettleTimeout",
               int(_isOnline_byWs_tmp), int(_isOnline_byWs));
    if (_isOnline_byWs_tmp == _isOnline_byWs)
        return;
    _isOnline_byWs = _isOnline_byWs_tmp;
    emit sigNetworkStateChanged(_isOnline_byWs);
}

void KyNetworkDetector::stop() {}
