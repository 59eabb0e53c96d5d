#pragma once

#include "kycloudconfigmodel.h"
#include "pyxasdkadaptor.h"

#include <QMap>
#include <QObject>
#include <QReadWriteLock>
#include <QString>
#include <QStringList>

class KyCloudConfigInterface;

// The process-wide holder of the cloud configuration: built-in defaults, then the local "all_config.json" beside the
// executable, then the service's answers through the SDK. Pages register the keys they show by and are told when a
// server answer changes them.
//
// Created by the first instance() call (the first statement of start-up, before the application object exists) and
// never deleted. Everything except instance() runs on the GUI thread; the SDK's answers arrive through queued
// connections. Creating it installs the cloud-configuration readers of AppUtils and UIConfig and AppUtils' private-
// build override handler.
class KyCloudConfigPresenter : public QObject
{
    Q_OBJECT

public:
    static KyCloudConfigPresenter *instance();

    // Applies the local file once at start-up, before anything reads a value.
    void loadLocalJson();
    // Asks the SDK for the service's configuration; only installations that carry the local file ask, and only when
    // an enterprise id is known (see the .cpp for which id is used when).
    void requestCloudConfig(bool signedIn, const QString &enterpriseId);
    QString value(const QString &key) const;
    bool isPriorityCloudControl() const;
    // Reloads the built-in defaults (so deployment-dependent values follow a changed private-build state), unless the
    // server's configuration has priority or the local file exists.
    void ensureDefaults();

    // Records (or replaces) the object's keys and calls it at once with their current values. Not owned.
    void registerInterface(KyCloudConfigInterface *object, const QStringList &keys);
    // Forgets the object; no call follows.
    void unregisterInterface(KyCloudConfigInterface *object);

    // Drops an object that is being destroyed, without creating the presenter. Called by KyCloudConfigInterface.
    static void _forgetDestroyed(KyCloudConfigInterface *object);

public slots:
    void onLoginStateChanged(PyxaSdkAdaptor::KyLoginState state, int error, const PyxaSdkAdaptor::KyAccountInfo &info);
    void onCloudConfigResult(const PyxaSdkAdaptor::KyCloudConfigResult &result);

private:
    KyCloudConfigPresenter();

    using ValueMap = KyCloudConfigModel::ValueMap;

    // A member of a configuration group that neither source may set.
    bool _skipGroupMember(const QString &group, const QString &name) const;
    void _notify(const ValueMap &changes);

    KyCloudConfigModel *m_model;
    // The upgrade controller reads values from a pool thread while the GUI thread applies new ones.
    mutable QReadWriteLock m_valuesLock;
    QMap<KyCloudConfigInterface *, QStringList> m_registry;
    QMap<QString, QString> m_groupIgnore; // key -> the group in which it is ignored
    QStringList m_ignoredKeys;
};

// "all_config.json" in the directory of the running executable, cleaned (forward slashes).
QString localCloudConfigPath();
// The integer of a decimal text, or the fallback when it is empty or not a base-10 integer.
int cloudConfigIntValue(const QString &value, int fallback);
