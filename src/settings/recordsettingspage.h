#pragma once

#include "basepagerwidget.h"
#include "meetingroomedits.h"
#include "pyxasdkrecords.h"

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

// The recording page of the settings stack. Local recording: the folder recordings are written to, with buttons to
// change and open it, shown only when the client configuration enables local recording. Cloud recording: the
// recording switches of the user's cloud meeting room (resolution, main venue only, device names, multi-channel,
// separate recording per terminal or per terminal's audio, forced recording, minutes, audio only).
//
// The cloud switches belong to the same room record as the meeting-room page and travel the same way: the record is
// loaded when the page appears, edits gather in a pending set under the service's JSON names and go out as one save
// 3000 ms after the first unsent edit or when the page is left (not when the home window hides). The answers to
// this page's saves count only while the page is visible.
class RecordSettingsPage : public BasePagerWidget
{
    Q_OBJECT

public:
    using KyCloudMeetingRoomResult = PyxaSDK::KyCloudMeetingRoomResult;
    using KyClientConfigResult = PyxaSDK::KyClientConfigResult;

    // Seams, tests install their own; nullptr restores the default. The folder chooser (directories only, starting
    // at the given folder) returns the chosen folder, empty when cancelled. The opener hands a URL to the system.
    using FolderChooser = std::function<QString(QWidget *parent, const QString &start)>;
    using UrlOpener = std::function<bool(const QUrl &url)>;
    static void setFolderChooser(FolderChooser chooser);
    static void setUrlOpener(UrlOpener opener);

    // "720P" 1, "1080P" 2, "4K" 3, "8K" 4; any other text counts as 1. And back (1 for anything unknown).
    static int resolutionLevel(const QString &text);
    static QString resolutionText(int level);

    explicit RecordSettingsPage(QWidget *parent = nullptr);

    // The settings stack shows this page / leaves it (the latter saves at once).
    void pageWillAppear() override;
    void pageWillDisappear();

    bool isLoaded() const { return m_loaded; }
    bool isResolutionReady() const { return m_resolutionReady; }
    QVariantMap pendingChanges() const { return m_edits->pending(); }
    int appearCount() const { return m_appearCount; }
    int disappearCount() const { return m_disappearCount; }

public slots:
    void on_btn_localRecord_modifySaveAddress_clicked();
    void on_btn_localRecord_openSaveAddress_clicked();
    void recordresolutionComboBoxChanged(const QString &text);
    void onMeetingRoomConfig(const PyxaSDK::KyCloudMeetingRoomResult &result);
    void localRecordingVisibility();
    void onCheckBoxStateChanged(int state);

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _buildForm();
    void _retranslate();

    void refreshPage();
    void fillResolutionList();
    void _record(const QString &key, const QVariant &value);
    void scheduleSave();
    void saveConfConfig();
    void _onSaveResult(int code, const QVariantMap &sent);

    void showOnlyAudioHint();
    void hideOnlyAudioHint();

    // The form, top to bottom.
    QWidget *_localSection = nullptr;
    QLabel *_localHeading = nullptr;
    QLabel *_saveAddressLabel = nullptr;
    QLineEdit *_saveAddress = nullptr;
    QPushButton *_modifySaveAddress = nullptr;
    QPushButton *_openSaveAddress = nullptr;
    QRadioButton *_localOnlyMainImage = nullptr;
    QRadioButton *_localMultiRecord = nullptr;
    QRadioButton *_localAllRecord = nullptr;
    QLabel *_cloudHeading = nullptr;
    QWidget *_resolutionSection = nullptr;
    QLabel *_resolutionLabel = nullptr;
    QComboBox *_resolutions = nullptr;
    QCheckBox *_onlyMainImage = nullptr;
    QCheckBox *_addDeviceName = nullptr;
    QCheckBox *_multipleRecord = nullptr;
    QCheckBox *_separateRecordAudio = nullptr;
    QCheckBox *_allowSeparateRecord = nullptr;
    QCheckBox *_forceRecord = nullptr;
    QCheckBox *_transcription = nullptr;
    QCheckBox *_onlyAudioRecord = nullptr;
    QPushButton *_onlyAudioHint = nullptr;

    // Page state.
    bool m_loaded = false;
    bool m_resolutionReady = false;
    KyCloudMeetingRoomResult m_meetingRoom;
    QPointer<KyBubbleWidget> m_bubble;
    MeetingRoomEdits *m_edits = nullptr;
    int m_appearCount = 0;
    int m_disappearCount = 0;
};
