#pragma once

#include "basepagerwidget.h"
#include "kycloudconfiginterface.h"
#include "meetingroomedits.h"
#include "pyxasdkrecords.h"

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>

#include <functional>

class KyBubbleWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;

// The meeting-room page of the settings stack: the options of the user's own cloud meeting room as the service keeps
// them (name, passwords, mute on join, who may call in, the meeting switches, media encryption, interpretation,
// watermarks, content sharing), its number and its capacity with an upgrade button.
//
// Nothing is kept locally. The room record comes from the SDK adaptor when the page appears; every edit goes into a
// pending set keyed by the service's JSON names, and the set is sent as one save 3000 ms after the first unsent edit
// (the timer is not restarted by later edits) or at once when the page is left. The scheduled-calls switch takes a
// path of its own (the charge-meeting configuration) and is saved at once.
//
// The page keeps a working copy of the room, against which an edit counts as a change; the adaptor keeps the last
// record the service confirmed (the cached record). While `loaded` is false every edit handler ignores its signal:
// the page fills its controls under that gate. The recording switches of the same room live on the recording page.
class ConferenceSettingsPage : public BasePagerWidget, public KyCloudConfigInterface
{
    Q_OBJECT

public:
    using KyCloudMeetingRoomResult = PyxaSDK::KyCloudMeetingRoomResult;
    using KyOnlySchemeMeetingInfo = PyxaSDK::KyOnlySchemeMeetingInfo;
    using KyBaseResult = PyxaSDK::KyBaseResult;
    using KyMeetingCapacityInfo = PyxaSDK::KyMeetingCapacityInfo;
    using KyClientConfigResult = PyxaSDK::KyClientConfigResult;

    // Opens an address in the system's browser; tests install a recorder. nullptr restores the default.
    using UrlOpener = std::function<bool(const QUrl &url)>;
    static void setUrlOpener(UrlOpener opener);

    explicit ConferenceSettingsPage(QWidget *parent = nullptr);
    ~ConferenceSettingsPage() override;

    // The settings stack shows this page / leaves it (the latter saves at once).
    void pageWillAppear() override;
    void pageWillDisappear();

    void onCloudConfigChanged(QMap<QString, QString> changes) override;

    // What the page holds; for the home window's bookkeeping and for tests.
    bool isLoaded() const { return m_loaded; }
    bool isSaveScheduled() const { return m_edits->isSaveScheduled(); }
    QVariantMap pendingChanges() const { return m_edits->pending(); }
    KyCloudMeetingRoomResult workingCopy() const { return m_meetingRoom; }
    int appearCount() const { return m_appearCount; }
    int disappearCount() const { return m_disappearCount; }

public slots:
    void onMeetingRoomConfig(const PyxaSDK::KyCloudMeetingRoomResult &result);
    void onGetChargeMeetingConfConfigJson(const PyxaSDK::KyOnlySchemeMeetingInfo &info);
    void onUpdateChargeMeetingConfConfigJson(const PyxaSDK::KyBaseResult &result);
    void onGetMeetingCapacityJson(const PyxaSDK::KyMeetingCapacityInfo &info);
    void setupContentShare();
    void onCapabilityUpdated();
    void onLineEditTextChanged(const QString &text);
    void onCheckBoxStateChanged(int state);
    void onEncryptToggled(bool checked);
    void onComboBoxTextChanged(const QString &text);
    void onContentUpdateClicked();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The hint buttons, by the bubble each opens.
    enum HintKind { HintWaitingRoom = 0, HintScheduledCall = 1, HintContentOnHold = 2, HintOwnerInvite = 3 };

    void _buildForm();
    void _retranslate();
    void _retranslateCombos();
    void _setupComboBoxes();
    void _connectControls();
    void _attachHint(QPushButton *button, HintKind kind);

    void refreshPage();
    void _setCallScopePosition(int32_t scope);
    void setWatermarkChecks(int32_t watermark);
    void updateWatermark();
    void _setContentShareChecks();
    void _updateUpgradeButton(const QString &showMineCmrUpgrade);
    QString _capacityText() const;

    // Pending-set helpers: record a key, and take it back out with its working-copy field restored from the
    // cached record.
    void _record(const QString &key, const QVariant &value);
    void _restore(const QString &key);

    void scheduleSave();
    void saveConfConfig();
    void saveChargeMeetingConfig();
    void _onSaveResult(int code, const QVariantMap &sent);

    void showHintBubble(HintKind kind);
    void hideHintBubble(HintKind kind);
    QPushButton *_hintButton(HintKind kind) const;
    QPointer<KyBubbleWidget> &_bubbleFor(HintKind kind);

    // Sets a check box with the edit gate closed, restoring the gate afterwards.
    void _setCheckedQuietly(QCheckBox *box, bool checked);

    // What the person can edit, as each control shows it: text, position or check state.
    using FormState = QHash<QWidget *, QVariant>;
    FormState _formState() const;
    // After a reload: puts back into the form what the person changed since the load before (`loaded`) and was
    // showing in `shown`, with the edit gate open, so each control records its value against the reloaded record.
    void _keepEditsSince(const FormState &loaded, const FormState &shown);

    // The form, top to bottom.
    QScrollArea *_scrollArea = nullptr;
    QWidget *_scrollContents = nullptr;
    QLabel *_nameLabel = nullptr;
    QLineEdit *_name = nullptr;
    QLabel *_numberLabel = nullptr;
    QLabel *_meetingNumber = nullptr;
    QLabel *_capacityLabel = nullptr;
    QLabel *_capacity = nullptr;
    QPushButton *_upgradeButton = nullptr;
    QLabel *_meetingPasswordLabel = nullptr;
    QLabel *_meetingPasswordWarning = nullptr;
    QLineEdit *_meetingPassword = nullptr;
    QLabel *_hostPasswordLabel = nullptr;
    QLabel *_hostPasswordWarning = nullptr;
    QLineEdit *_hostPassword = nullptr;
    QLabel *_autoMuteLabel = nullptr;
    QComboBox *_autoMute = nullptr;
    QLabel *_callScopeLabel = nullptr;
    QComboBox *_callScope = nullptr;
    QLabel *_callLabel = nullptr;
    QCheckBox *_subtitle = nullptr;
    QCheckBox *_waitingRoom = nullptr;
    QPushButton *_waitingRoomHint = nullptr;
    QLabel *_scheduledNote1 = nullptr;
    QLabel *_scheduledNote2 = nullptr;
    QCheckBox *_enterBeforeHost = nullptr;
    QCheckBox *_forceCamera = nullptr;
    QWidget *_ownerInviteRow = nullptr;
    QCheckBox *_onlyOwnerInvite = nullptr;
    QPushButton *_ownerInviteHint = nullptr;
    QCheckBox *_inoutReminder = nullptr;
    QCheckBox *_displayConfNo = nullptr;
    QCheckBox *_onlyScheduledCall = nullptr;
    QPushButton *_scheduledCallHint = nullptr;
    QWidget *_recordSection = nullptr;
    QLabel *_recordHeading = nullptr;
    QCheckBox *_hrRecord = nullptr;
    QCheckBox *_onlyMainImage = nullptr;
    QCheckBox *_addDeviceName = nullptr;
    QCheckBox *_multipleRecord = nullptr;
    QCheckBox *_separateRecordAudio = nullptr;
    QCheckBox *_allowSeparateRecord = nullptr;
    QCheckBox *_forceRecord = nullptr;
    QCheckBox *_transcription = nullptr;
    QLabel *_securityLabel = nullptr;
    QLabel *_encryptLabel = nullptr;
    QRadioButton *_encryptAuto = nullptr;
    QRadioButton *_encryptAes256 = nullptr;
    QRadioButton *_encryptSm4 = nullptr;
    QWidget *_advanceSection = nullptr;
    QLabel *_advanceHeading = nullptr;
    QCheckBox *_translate = nullptr;
    QWidget *_watermarkSection = nullptr;
    QLabel *_watermarkHeading = nullptr;
    QCheckBox *_watermark = nullptr;
    QCheckBox *_invisibleWatermark = nullptr;
    QWidget *_shareSection = nullptr;
    QLabel *_shareLabel = nullptr;
    QWidget *_contentLiveSection = nullptr;
    QCheckBox *_contentLive = nullptr;
    QPushButton *_contentOnHoldHint = nullptr;
    QCheckBox *_contentOnHold = nullptr;

    // Page state.
    // The form as the last load filled it.
    FormState m_loadedForm;
    KyCloudMeetingRoomResult m_meetingRoom;
    bool m_loaded = false;
    KyMeetingCapacityInfo m_capacity;
    bool m_hasCapacity = false;
    QPointer<KyBubbleWidget> m_sharedBubble;
    QPointer<KyBubbleWidget> m_contentBubble;
    QPointer<KyBubbleWidget> m_scheduledCallBubble;
    MeetingRoomEdits *m_edits = nullptr;
    // The address-book call-in scope, decided once when the page is built.
    bool m_addressBookScope = false;
    int m_appearCount = 0;
    int m_disappearCount = 0;
};
