#pragma once

#include "events/kyevent.h"

#include <QObject>
#include <QString>

#include <functional>

// The launch event (type 1002) built from a launch URL: a kind and the 24 named fields that the URL's query items
// (and the JSON of its "param" item) carry. Published on KyEventBus by the launch-URL handler; the windows that
// act on it read its properties.
//
// Kinds by the URL's host: 2 "joinmeeting", 3 "wxworklocal", 4 "thridauth", each filled from the URL; 1 for any
// other host, built from an empty URL (every field empty), which only brings the client forward.
class KyAwakeEvent : public QObject, public KyEvent
{
    Q_OBJECT
    Q_PROPERTY(QString pwd READ pwd WRITE setPwd)
    Q_PROPERTY(QString uid READ uid WRITE setUid)
    Q_PROPERTY(QString topic READ topic WRITE setTopic)
    Q_PROPERTY(QString number READ number WRITE setNumber)
    Q_PROPERTY(QString httpPort READ httpPort WRITE setHttpPort)
    Q_PROPERTY(QString httpsPort READ httpsPort WRITE setHttpsPort)
    Q_PROPERTY(QString displayName READ displayName WRITE setDisplayName)
    Q_PROPERTY(QString accessServer READ accessServer WRITE setAccessServer)
    Q_PROPERTY(bool withMcuDetect READ withMcuDetect WRITE setWithMcuDetect)
    Q_PROPERTY(bool quitWhenCallFinish READ quitWhenCallFinish WRITE setQuitWhenCallFinish)
    Q_PROPERTY(bool autoAudioMute READ autoAudioMute WRITE setAutoAudioMute)
    Q_PROPERTY(bool autoVideoMute READ autoVideoMute WRITE setAutoVideoMute)
    Q_PROPERTY(QString loginPath READ loginPath WRITE setLoginPath)
    Q_PROPERTY(QString loginToken READ loginToken WRITE setLoginToken)
    Q_PROPERTY(QString loginType READ loginType WRITE setloginType)
    Q_PROPERTY(QString userName READ userName WRITE setUserName)
    Q_PROPERTY(QString userPassword READ userPassword WRITE setUserPassword)
    Q_PROPERTY(QString externalId READ externalId WRITE setExternalId)
    Q_PROPERTY(QString externalUserId READ externalUserId WRITE setExternalUserId)
    Q_PROPERTY(QString code READ code WRITE setCode)
    Q_PROPERTY(QString type READ typeText WRITE setType)
    Q_PROPERTY(QString personId READ personId WRITE setPersonId)
    Q_PROPERTY(QString param READ param WRITE setParam)
    Q_PROPERTY(bool contentOnlyMode READ contentOnlyMode WRITE setContentOnlyMode)

public:
    static constexpr int EventType = QEvent::User + 2;
    enum Kind { KindActivate = 1, KindJoinMeeting = 2, KindWxWorkLocal = 3, KindThirdAuth = 4 };

    // A new event owned by the caller, or null when the text's scheme is not one of the client's.
    static KyAwakeEvent *fromSchemeUrl(const QString &url);
    // Fills every field from the URL's query items, then lets the decoded "param" JSON replace them.
    KyAwakeEvent(const QString &url, int kind);
    ~KyAwakeEvent() override;

    // Built again from the raw URL and the kind: changes made through the writers do not travel.
    KyEvent *clone() const override;

    // The scheme that the cloud configuration adds to the built-in ones ("schemeWindows"). Installed by the layer
    // that owns the cloud configuration; until then the extra scheme is the empty text, which matches texts that
    // carry no scheme at all.
    static void setCloudSchemeProvider(std::function<QString()> provider);

    QString rawUrl() const { return m_rawUrl; }
    int awakeType() const { return m_kind; }
    bool hasNumber() const { return !m_number.isEmpty(); }
    // Whether the launch asked for a microphone (camera) state at all: the query carries the item, or the "param"
    // JSON carries the key. Consumers fall back to the stored preference otherwise.
    bool hasAutoAudioMute() const { return m_queryHasAutoAudioMute || m_paramHasAutoAudioMute; }
    bool hasAutoVideoMute() const { return m_queryHasAutoVideoMute || m_paramHasAutoVideoMute; }

    Q_INVOKABLE QString pwd() const { return m_pwd; }
    Q_INVOKABLE void setPwd(const QString &value) { m_pwd = value; }
    Q_INVOKABLE QString uid() const { return m_uid; }
    Q_INVOKABLE void setUid(const QString &value) { m_uid = value; }
    Q_INVOKABLE QString topic() const { return m_topic; }
    Q_INVOKABLE void setTopic(const QString &value) { m_topic = value; }
    Q_INVOKABLE QString number() const { return m_number; }
    Q_INVOKABLE void setNumber(const QString &value) { m_number = value; }
    Q_INVOKABLE QString httpPort() const { return m_httpPort; }
    Q_INVOKABLE void setHttpPort(const QString &value) { m_httpPort = value; }
    Q_INVOKABLE QString httpsPort() const { return m_httpsPort; }
    Q_INVOKABLE void setHttpsPort(const QString &value) { m_httpsPort = value; }
    Q_INVOKABLE QString displayName() const { return m_displayName; }
    Q_INVOKABLE void setDisplayName(const QString &value) { m_displayName = value; }
    Q_INVOKABLE QString accessServer() const { return m_accessServer; }
    Q_INVOKABLE void setAccessServer(const QString &value) { m_accessServer = value; }
    Q_INVOKABLE bool withMcuDetect() const { return m_withMcuDetect; }
    Q_INVOKABLE void setWithMcuDetect(bool value) { m_withMcuDetect = value; }
    Q_INVOKABLE bool quitWhenCallFinish() const { return m_quitWhenCallFinish; }
    Q_INVOKABLE void setQuitWhenCallFinish(bool value) { m_quitWhenCallFinish = value; }
    Q_INVOKABLE bool autoAudioMute() const { return m_autoAudioMute; }
    Q_INVOKABLE void setAutoAudioMute(bool value) { m_autoAudioMute = value; }
    Q_INVOKABLE bool autoVideoMute() const { return m_autoVideoMute; }
    Q_INVOKABLE void setAutoVideoMute(bool value) { m_autoVideoMute = value; }
    Q_INVOKABLE QString loginPath() const { return m_loginPath; }
    Q_INVOKABLE void setLoginPath(const QString &value) { m_loginPath = value; }
    Q_INVOKABLE QString loginToken() const { return m_loginToken; }
    Q_INVOKABLE void setLoginToken(const QString &value) { m_loginToken = value; }
    Q_INVOKABLE QString loginType() const { return m_loginType; }
    Q_INVOKABLE void setloginType(const QString &value) { m_loginType = value; }
    Q_INVOKABLE QString userName() const { return m_userName; }
    Q_INVOKABLE void setUserName(const QString &value) { m_userName = value; }
    Q_INVOKABLE QString userPassword() const { return m_userPassword; }
    Q_INVOKABLE void setUserPassword(const QString &value) { m_userPassword = value; }
    Q_INVOKABLE QString externalId() const { return m_externalId; }
    Q_INVOKABLE void setExternalId(const QString &value) { m_externalId = value; }
    Q_INVOKABLE QString externalUserId() const { return m_externalUserId; }
    Q_INVOKABLE void setExternalUserId(const QString &value) { m_externalUserId = value; }
    Q_INVOKABLE QString code() const { return m_code; }
    Q_INVOKABLE void setCode(const QString &value) { m_code = value; }
    Q_INVOKABLE QString typeText() const { return m_type; }
    Q_INVOKABLE void setType(const QString &value) { m_type = value; }
    Q_INVOKABLE QString personId() const { return m_personId; }
    Q_INVOKABLE void setPersonId(const QString &value) { m_personId = value; }
    Q_INVOKABLE QString param() const { return m_param; }
    Q_INVOKABLE void setParam(const QString &value) { m_param = value; }
    Q_INVOKABLE bool contentOnlyMode() const { return m_contentOnlyMode; }
    Q_INVOKABLE void setContentOnlyMode(bool value) { m_contentOnlyMode = value; }

private:
    void _applyParamJson(const QString &json);

    QString m_rawUrl;
    QString m_pwd;
    QString m_uid;
    QString m_topic;
    QString m_number;
    QString m_httpPort;
    QString m_httpsPort;
    QString m_displayName;
    QString m_accessServer;
    bool m_withMcuDetect = false;
    bool m_quitWhenCallFinish = false;
    bool m_autoAudioMute = false;
    bool m_autoVideoMute = false;
    QString m_loginPath;
    QString m_loginToken;
    QString m_loginType;
    QString m_userName;
    QString m_userPassword;
    QString m_code;
    QString m_type;
    QString m_personId;
    QString m_param;
    QString m_externalUserId;
    QString m_externalId;
    bool m_paramHasAutoAudioMute = false;
    bool m_paramHasAutoVideoMute = false;
    bool m_contentOnlyMode = false;
    int m_kind = 1;
    bool m_queryHasAutoAudioMute = false;
    bool m_queryHasAutoVideoMute = false;
};
