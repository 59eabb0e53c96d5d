#pragma once

#include "faceinfo.h"
#include "pyxasdkrecords.h"

#include <QList>
#include <QMap>
#include <QObject>

// The face-recognition and electronic-nameplate state of the process. The SDK recognises faces and broadcasts the
// user's own nameplate; the manager keeps whether this account may use the feature, the user's nameplate switch
// (user store), whether remote face information is shown and in which display mode, and the latest identity texts of
// every face recognised in this meeting, and republishes the SDK's face results as signals.
//
// Lives on the GUI thread; the adaptor's signals arrive queued, each with its own copy of the record. Created once
// by start-up and never destroyed.
class AIFaceManager : public QObject
{
    Q_OBJECT

public:
    static AIFaceManager *getInstance();

    void startAIFace(bool on, int type);
    // 0 nameplate mode, 1 scan-box mode, -1 none (after a meeting).
    void notiFDMode(int mode);
    bool isAuth() const;
    // False when not authorised, else the stored nameplate switch.
    bool isEBSwitchOn() const;
    // Authorised and face detection running.
    bool isFDOn() const;
    int fdMode() const { return m_mode; }
    // The meeting window clears the per-meeting flag when it goes.
    void setInConference(bool inConference);
    bool isInConference() const { return m_inConference; }

signals:
    void sigFaceChanged(PyxaSDK::KyFace face);
    void sigFaceInfoChanged(QList<FaceInfo> data);
    void sigFaceAuthChanged(bool enable);
    void sigFaceEBChanged(bool enable);
    void sigFDChanged(bool on);
    void sigEBChanged(bool on);
    void sigFDMode(int m);

public slots:
    void onConfStateChanged(PyxaSDK::KyCallStateInfo callStateInfo);
    void lfdChecked(bool c);
    void lebChecked(bool c);
    void switchEB(bool enable);

private:
    AIFaceManager();
    void onFaceAuthResult(bool canUse, const QString &enterprise);
    void onRecvFaceInfo(const PyxaSDK::KyFace &face);

    bool m_fdChosen = false;
    bool m_inConference = false;
    bool m_authorised = false;
    bool m_fdRunning = false;
    QMap<int, FaceInfo> m_faces;
    int m_mode = -1;
};
