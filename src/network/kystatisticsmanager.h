#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QVariant>

// Records what the user does and how calls start, as usage events for the service: each event is a category name,
// an event name and a payload (empty, or a JSON object as text), handed to the meeting SDK through
// PyxaSdkAdaptor::eventReport. No queue, no file, no answer: without the SDK the adaptor drops the event.
// getInstance is safe from any thread; the reports run on the caller's thread and take no lock (the GUI thread
// calls them).
class KyStatisticsManager : public QObject
{
    Q_OBJECT

public:
    enum StatisticsCategory {
        OperClick = 0,
        OperSetting = 1,
        OperConfOperation = 2,
        StaConfStatus = 3,
        StaMsgCallback = 4,
    };

    static KyStatisticsManager *getInstance();

    void report(int category, const QString &name);
    // The data as a JSON object: a variant map (keys sorted) or a JSON object, which is taken as such.
    void reportJson(int category, const QString &name, const QVariant &data);
    void reportJson(int category, const QString &name, const QJsonObject &data);
    // ("oper-click", the click type, {"click": "button", "clickSeqId": a new id, "clickType": type}). The id is 32
    // characters of "0-9A-Z" drawn from the process-wide secure generator, so it neither repeats within a minute
    // nor disturbs any other user of a seeded generator.
    void reportClick(const QString &clickType);
    // ("sta-confStatus", "callIn", {"appName", "audioMute", "callType", "videoMute"}): the mute-on-join defaults
    // for a join of the user's own, the states now for a passive or link join.
    void reportJoinMeeting(bool micMuteDefault, bool cameraMuteDefault, bool micMuted, bool cameraClosed);
    // ("oper-click", "joinMeeting", {"setting": the JSON text of the join's number and mute choices}).
    void reportJoinSetting(const QString &conferenceNumber, bool audioMute, bool videoMute);
    QString clickSeqId() const { return _clickSeqId; }
    // 0 "initiativeJoin", 1 "passiveJoin", 2 "ahrefJoin"; any other value keeps the current kind.
    void setJoinType(int type);
    QString joinType() const { return _joinType; }

    static constexpr int kClickSeqIdLength = 32;

private:
    KyStatisticsManager();
    // "oper-click" ... "sta-msgCallback"; empty for any other value (the event is still sent).
    static QString categoryName(int category);
    void send(const QString &category, const QString &name, const QString &payload);
    void newClickSeqId();

    QString _joinType = QStringLiteral("initiativeJoin");
    QString _clickSeqId;
};
