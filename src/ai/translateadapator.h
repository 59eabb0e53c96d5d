#pragma once

#include "pyxasdkrecords.h"
#include "tranlationsource.h"

#include <QObject>
#include <QString>

namespace Translate {

// The simultaneous interpretation of the meeting: keeps the state the service pushes, announces each change and
// carries out the participant's choices as listener (channel, original sound) and interpreter (language) at the SDK
// and, for listeners, at the service. Created once and never destroyed, so it outlives the application object
// without tearing anything down after it.
class TransLateAdapator : public QObject
{
    Q_OBJECT

public:
    // Created on first use (any thread); lives until the process ends.
    static TransLateAdapator *getInstance();

    TranlationSource translationSource() const;
    bool isOriginalClosed() const { return m_originalClosed; }
    float originalVolume() const { return m_originalVolume; }
    int lastLanguageId() const;

    // The listener's choice: told to the service, and the SDK channel opened when openChannel.
    void configLanguage(int languageId, bool closeOriginal, bool openChannel);
    // The interpreter's language; -1 closes the interpreter channel.
    void openTranslatorChannel(int languageId);
    void reopenLanguageChannel(int languageId);
    void setOriginalVolume(float volume);
    // The listening channel reset: original sound back on at volume 0.5.
    void resetOriginal();
    // End of a call: everything above, interpretation off.
    void reset();
    // The icon stem of a channel's language ("" for a language without one).
    static QString languageIcon(const TranslationChannel &channel);

    // The meeting's call state, copied in by the meeting window at every change.
    PyxaSDK::KyCallStateInfo callStateInfo;

signals:
    void sigTranslationChanged(Translate::TranlationSource translation, bool istranslator);
    void sigTranslationConfig(bool isSuccess);

public slots:
    void dealWsMsg(const PyxaSDK::KyTranlationSource &msg);
    void onConfigLanguageResult(int code, const QString &data);
    void micStatusChanged(bool mute);

private:
    TransLateAdapator();

    TranlationSource m_source;
    bool m_originalClosed = false;
    float m_originalVolume = 0.5f;
};

} // namespace Translate
