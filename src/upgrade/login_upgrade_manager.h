#pragma once

#include <QObject>

// Holds the process-wide forced-upgrade flag that the upgrade dialog reads; only the upgrade controller writes it.
class login_upgrade_manager : public QObject
{
    Q_OBJECT

public:
    static login_upgrade_manager *instance();

    void setForceUpgrade(bool force) { m_forceUpgrade = force; }
    bool isForceUpgrade() const { return m_forceUpgrade; }

private:
    login_upgrade_manager() = default;

    bool m_forceUpgrade = false;
};
