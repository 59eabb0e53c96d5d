#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <vector>

#include "pyxasdkenums.h"
#include "pyxasdkrecords.h"

class IKyMeetingRecordLayout;
class RecordModel;

// The process-wide owner of local recording: starts and stops it through the adaptor, follows whether one runs and
// the SDK's business id of it, keeps the folder recordings are saved in, and turns the meeting window's video
// layout (its layout provider, the video container) into the elements the SDK composes into the file. It also owns
// the one RecordModel of cloud recording. Lives from first use to the end of the process; GUI thread only.
class RecordManager : public QObject
{
    Q_OBJECT

public:
    static RecordManager *instance();

    RecordModel *recordModel() const { return _recordModel.data(); }

    // The local-recording switch of the last successful client configuration.
    bool isLocalRecordEnabled() const;
    bool isLocalRecordRunning() const { return _localRecordRunning; }
    QString bizId() const { return _bizId; }

    void startLocalRecord(const QString &id, PyxaSDK::KyLocalRecordType type, PyxaSDK::KyLocalRecordMode mode,
                          PyxaSDK::KyVideoResolution resolution, bool flag,
                          const PyxaSDK::KyLocalRecordBusinessInfo &info);
    // Stops the recording of the stored business id (empty before the SDK reported one).
    void stopLocalRecord();

    // The folder of the user store's setting, else the default folder (AppPaths::localRecordDir).
    QString getRecordingsFilePath() const;
    // Tells the SDK (UTF-8 bytes: file paths on this platform), stores the folder and creates the default folder
    // when it is the one set.
    void setRecordingsFilePath(const QString &path);

    void setMeetingRecordLayout(IKyMeetingRecordLayout *layout);
    IKyMeetingRecordLayout *recordLayout() const { return _layoutProvider; }
    void updateLocalRecordLayout(const PyxaSDK::KyLocalRecordLayout &layout);

    // A deep copy the returned array owns (texts duplicated), whatever happens to the vector afterwards.
    static PyxaSDK::KyArray<PyxaSDK::KyLocalRecordLayoutElement>
    convertToKyArray(const std::vector<PyxaSDK::KyLocalRecordLayoutElement> &elements);
    // The whole area: the local preview while the media is on hold, or the user's own shared content.
    PyxaSDK::KyLocalRecordLayoutElement getLocalPreviewRecordLayoutElementWhenOnhold() const;
    PyxaSDK::KyLocalRecordLayoutElement getSelfContentRecordLayoutElement() const;
    // One cell's stream at the place the layout provider gives for it (logged, and still returned, when the
    // geometry falls outside the area). Needs a layout provider.
    PyxaSDK::KyLocalRecordLayoutElement getRecordLayoutElementWithVideoCell(const PyxaSDK::KyVideoStreamInfo &stream,
                                                                            bool isLocal) const;
    // The number after the one underscore of a data-source id ("a_17" gives 17); 0 for anything else.
    static int32_t channelIdOfSourceId(const QString &sourceId);

signals:
    void sigLocalRecordStatusChanged(bool isInRecord, QString bizId);
    void sigLocalRecordResult(bool isSuccess, PyxaSDK::KyLocalRecordErrorType code, QString filePath, QString bizId);

public slots:
    void onLocalRecordStatusChanged(bool isInRecord, const QString &bizId);
    void onLocalRecordResult(bool isSuccess, PyxaSDK::KyLocalRecordErrorType code, const QString &filePath,
                             const QString &bizId);
    void onLocalRecordDbChanged(const std::vector<PyxaSDK::KyLocalRecording> &records);

private:
    RecordManager();
    void _makeDefaultSaveDirIfNeeded();

    QSharedPointer<RecordModel> _recordModel;
    IKyMeetingRecordLayout *_layoutProvider = nullptr;
    bool _localRecordRunning = false;
    QString _bizId;
};
