#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

// Records what the user does and how calls start, as usage events for the service: each event is a category name,
// an event name and a payload (empty, or a JSON object as text), handed to the meeting SDK through
// PyxaSdkAdaptor::eventReport. No queue, no file, no answer.
//
// Stand-in of the network subsystem: the events the meeting window and its neighbours send (report, reportJson),
// the join kind, and the click, join and join-setting events the home window and recording send.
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
    void reportJson(int category, const QString &name, const QVariant &data);
    // ("oper-click", the click type, {"click": "button", "clickSeqId": a new 32-character id, "clickType": type}).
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

    // "oper-click" ... "sta-msgCallback"; empty for any other value.
    static QString categoryName(int category);

private:
    KyStatisticsManager();
    void _send(const QString &category, const QString &name, const QString &payload);

    void _newClickSeqId();

    QString _joinType = QStringLiteral("initiativeJoin");
    QString _clickSeqId;
};
