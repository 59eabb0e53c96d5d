#pragma once

#include "faceinfo.h"
#include "pyxasdkrecords.h"

#include <QList>
#include <QObject>

// The face-recognition and electronic-nameplate state of the process.
//
// Stand-in until the AI features are built: it learns the authorisation from the SDK, keeps the nameplate switch
// (user store), the face-detection choice, the display mode and whether a meeting runs, and announces each change;
// it starts and stops the SDK's face work but does not republish face results yet.
class AIFaceManager : public QObject
{
    Q_OBJECT

public:
    // Created on first use under a mutex (tested again inside the lock); never destroyed.
    static AIFaceManager *getInstance();

    bool isAuth() const;
    // False when not authorised, else the stored nameplate switch.
    bool isEBSwitchOn() const;
    // Whether the electronic nameplate is on (the video cells pass face results only then).
    bool isEBOn() const { return isEBSwitchOn(); }
    // Authorised and face detection running.
    bool isFDOn() const;
    void startAIFace(bool on, int type);
    void notiFDMode(int mode);
    int fdMode() const { return m_mode; }
    // Whether a meeting runs; the meeting window clears it when it goes.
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

    bool m_fdChosen = false;
    bool m_inConference = false;
    bool m_authorised = false;
    bool m_fdRunning = false;
    int m_mode = -1;
};
