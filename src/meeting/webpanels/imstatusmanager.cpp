#include "imstatusmanager.h"

#include <climits>

IMStatusManager::IMStatusManager(QObject *parent) : QObject(parent) {}

void IMStatusManager::handleEvent(const IMStatusEvent &event)
{
    switch (event.code) {
    case kLoad:
        m_unreadCount = 0;
        m_loaded = true;
        _setStatus(Loaded);
        break;
    case kShow:
        if (m_loaded) {
            m_unreadCount = 0;
            emit sigIMUnreadCountDidChanged();
        }
        _setStatus(Shown);
        break;
    case kHide:
        _setStatus(Loaded);
        break;
    case kMinimize:
        _setStatus(Minimized);
        break;
    case kClose:
        m_unreadCount = 0;
        m_loaded = false;
        _setStatus(Closed);
        break;
    case kCount: {
        bool ok = false;
        const uint count = event.text.toUInt(&ok);
        m_unreadCount = ok ? int(qMin<uint>(count, INT_MAX)) : 0;
        emit sigIMUnreadCountDidChanged();
        break;
    }
    case kResetCount:
        resetUnread();
        break;
    default:
        break;
    }
}

void IMStatusManager::increaseUnread()
{
    if (!_counting())
        return;
    ++m_unreadCount;
    emit sigIMUnreadCountDidChanged();
}

void IMStatusManager::decreaseUnread()
{
    if (!_counting() || m_unreadCount == 0)
        return;
    --m_unreadCount;
    emit sigIMUnreadCountDidChanged();
}

void IMStatusManager::resetUnread()
{
    if (!m_loaded)
        return;
    m_unreadCount = 0;
    emit sigIMUnreadCountDidChanged();
}

void IMStatusManager::_setStatus(IMStatus status)
{
    if (status == m_status)
        return;
    m_status = status;
    emit sigIMStatusDidChanged();
}
