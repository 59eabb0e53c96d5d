// What the service tells a signed-in session on its own: notices and announcements (counted by the unread-count
// answer), the recordings about to expire (answered to the session's first request), the keep-alive time-out, a
// failure of the full user information and the kick-out. Everything runs on the service thread and is dropped when
// the session ended meanwhile.

#include "simsdk_notices.h"
#include "simsdk.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {
constexpr const char *kLocalIp = "127.0.0.1";
// The code with which the service reports that the full user information failed.
constexpr int kUserInfoError = 10002000;

int64_t number(const QJsonObject &o, const char *key, int64_t fallback)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isDouble())
        return fallback;
    // A number beyond 64 bits has no integer; the text's times and counts end well inside the range.
    constexpr double kLimit = 9.2e18;
    return static_cast<int64_t>(std::clamp(v.toDouble(), -kLimit, kLimit));
}

// A notice may be written as a JSON object or as its text.
std::string noticeText(const QJsonValue &v)
{
    if (v.isObject())
        return QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact).toStdString();
    return v.toString().toStdString();
}
} // namespace

void parseSessionEvents(const QJsonObject &root, SimSessionEvents &out)
{
    if (root.contains(QLatin1String("notices"))) {
        out.notices.clear();
        for (const QJsonValue &v : root.value(QLatin1String("notices")).toArray()) {
            const QJsonObject o = v.toObject();
            out.notices.push_back({number(o, "afterMs", 0), noticeText(o.value(QLatin1String("json")))});
        }
    }
    if (root.contains(QLatin1String("nearExpiry"))) {
        const QJsonObject o = root.value(QLatin1String("nearExpiry")).toObject();
        out.nearExpiry = {true, o.value(QLatin1String("name")).toString().toStdString(),
                          static_cast<int32_t>(number(o, "count", 0)), static_cast<int32_t>(number(o, "days", 0))};
    }
    out.kickOutAfterMs = number(root, "kickOutAfterMs", out.kickOutAfterMs);
    out.kickOutReason = static_cast<int32_t>(number(root, "kickOutReason", out.kickOutReason));
    out.keepAliveTimeoutAfterMs = number(root, "keepAliveTimeoutAfterMs", out.keepAliveTimeoutAfterMs);
    out.userInfoErrorAfterMs = number(root, "userInfoErrorAfterMs", out.userInfoErrorAfterMs);
    if (root.contains(QLatin1String("networkLosses"))) {
        out.networkLosses.clear();
        for (const QJsonValue &v : root.value(QLatin1String("networkLosses")).toArray()) {
            const QJsonObject o = v.toObject();
            out.networkLosses.emplace_back(number(o, "afterMs", 0), number(o, "restoreAfterMs", -1));
        }
    }
}

void SimSdk::scheduleSessionEvents(const SimScenario &scenario, const SimAccount &account, uint64_t session)
{
    m_noticesDelivered = 0;
    m_lastNotice.clear();
    const SimSessionEvents &events = scenario.sessionEvents;
    const auto current = [this, session] { return m_session && session == m_sessionGeneration; };

    for (const SimNotice &notice : events.notices) {
        postAfterSignIn(notice.afterMs, [this, current, notice] {
            IPyxaSDKCallbacks *cb = callbacks();
            if (!cb || !current())
                return;
            ++m_noticesDelivered;
            m_lastNotice = notice.json;
            cb->onReceiveNotificationMsg(notice.json.c_str());
        });
    }

    for (const auto &[afterMs, restoreAfterMs] : events.networkLosses) {
        postAfterSignIn(afterMs, [this, current] {
            IPyxaSDKCallbacks *cb = callbacks();
            if (cb && current())
                cb->onNetworkStateChanged(false, kLocalIp);
        });
        if (restoreAfterMs < 0)
            continue;
        postAfterSignIn(afterMs + restoreAfterMs, [this, current] {
            IPyxaSDKCallbacks *cb = callbacks();
            if (cb && current())
                cb->onNetworkStateChanged(true, kLocalIp);
        });
    }

    if (events.keepAliveTimeoutAfterMs >= 0) {
        postAfterSignIn(events.keepAliveTimeoutAfterMs, [this, current] {
            IPyxaSDKCallbacks *cb = callbacks();
            if (cb && current())
                cb->onKeepAliveTimeOut();
        });
    }

    if (events.userInfoErrorAfterMs >= 0) {
        const KyAccountInfo info = accountInfo(account);
        postAfterSignIn(events.userInfoErrorAfterMs, [this, current, info] {
            IPyxaSDKCallbacks *cb = callbacks();
            if (cb && current())
                cb->onGetUserFullInfo(info, kUserInfoError);
        });
    }

    // The service signs the session out later: the kick-out, then the signed-out state without an error.
    const bool own = account.kickOutAfterMs >= 0;
    const int64_t kickOutAfterMs = own ? account.kickOutAfterMs : events.kickOutAfterMs;
    if (kickOutAfterMs >= 0) {
        const int32_t reason = own ? account.kickOutReason : events.kickOutReason;
        postAfterSignIn(kickOutAfterMs, [this, current, reason] {
            IPyxaSDKCallbacks *later = callbacks();
            if (!later || !current())
                return;
            m_session.reset();
            ++m_sessionGeneration;
            later->onKickOut(static_cast<KyKickOutReason>(reason));
            later->onLoginStateChanged(KyLoginState_SIGNED_OUT, KyError_NONE, KyAccountInfo());
            later->onNetworkStateChanged(false, kLocalIp);
        });
    }
}

void SimSdk::answerUnreadCount(IPyxaSDKCallbacks &cb)
{
    // Every notice delivered in this session counts as unread; the text is the last one (empty before any).
    cb.onGetUnreadNotificationMsgsCountResult(m_session ? m_noticesDelivered : 0,
                                              m_session ? m_lastNotice.c_str() : "");
}

void SimSdk::answerNearExpiry(IPyxaSDKCallbacks &cb)
{
    const SimNearExpiry expiry = scenario().sessionEvents.nearExpiry;
    if (!expiry.set || !m_session || m_nearExpirySession == m_sessionGeneration)
        return;
    m_nearExpirySession = m_sessionGeneration;
    KyNearExpiredVodNoticeInfo info;
    info.name = expiry.name;
    info.count = expiry.count;
    info.cleanDays = expiry.days;
    info.popupNotice = 1;
    cb.onNearExpiredVodNoticeInfo(info);
}
