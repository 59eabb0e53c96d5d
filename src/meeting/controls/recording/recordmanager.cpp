/*
 * Stands between the application and the SDK adaptor for local recording. Calls to start, stop or
 * lay out a recording go down to the adaptor; its status and result signals come back through
 * slots that update the stored state and emit the manager's own signals. It also keeps the save
 * folder in the cache and turns video streams into layout elements, taking their geometry from a
 * layout provider when one is set.
 */
#include "recordmanager.h"

#include "apppaths.h"
#include "ikymeetingrecordlayout.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycreateonce.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "recordmodel.h"
#include "sdkmetatypes.h"

#include <QAtomicPointer>
#include <QDir>

namespace {
constexpr char kUiTag[] = "UI";
constexpr int kVideoReceived = 5;

// One element that fills the recorded area; positions and sizes are fractions from 0 to 1. The
// content flag also decides isVideoReceived, so the on-hold preview (false) is marked as having no
// video and the self content (true) as having it.
PyxaSDK::KyLocalRecordLayoutElement wholeAreaElement(bool content)
{
    PyxaSDK::KyLocalRecordLayoutElement element;
    element.sourceInfo.bLocalVideoSource = true;
    element.sourceInfo.bContent = content;
    element.displayName = PyxaSdkAdaptor::getInstance()->userDisplayName().toUtf8().toStdString();
    element.isVideoReceived = content;
    element.isAudioMute = true;
    element.left = 0;
    element.top = 0;
    element.width = 1;
    element.height = 1;
    return element;
}
} // namespace

RecordManager *RecordManager::instance()
{
    // The object is built at the first call, and its constructor connects to the adaptor, so
    // adaptor signals sent before that call do not reach it.
    static QAtomicPointer<RecordManager> instance;
    return kyCreateOnce(instance, [] { return new RecordManager; });
}

RecordManager::RecordManager() : _recordModel(new RecordModel)
{
    KySdkMetaTypes::registerAll();
    // Qt must know these types before a queued signal can carry them, so they are registered ahead
    // of the connects. The names leave out the PyxaSDK namespace.
    qRegisterMetaType<PyxaSDK::KyLocalRecordErrorType>("KyLocalRecordErrorType");
    qRegisterMetaType<std::vector<PyxaSDK::KyLocalRecording>>("std::vector<KyLocalRecording>");
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    connect(adaptor, &PyxaSdkAdaptor::sigLocalRecordStatusChanged, this, &RecordManager::onLocalRecordStatusChanged);
    connect(adaptor, &PyxaSdkAdaptor::sigLocalRecordResult, this, &RecordManager::onLocalRecordResult);
    connect(adaptor, &PyxaSdkAdaptor::sigLocalRecordDbChanged, this, &RecordManager::onLocalRecordDbChanged);
}

bool RecordManager::isLocalRecordEnabled() const
{
    return PyxaSdkAdaptor::getInstance()->clientConfig().features.localRecording;
}

void RecordManager::startLocalRecord(const QString &id, PyxaSDK::KyLocalRecordType type,
                                     PyxaSDK::KyLocalRecordMode mode, PyxaSDK::KyVideoResolution resolution, bool flag,
                                     const PyxaSDK::KyLocalRecordBusinessInfo &info)
{
    // The UTF-8 buffer is a temporary that lives only until this call ends. The id is not kept
    // here; stopLocalRecord sends _bizId, which the adaptor's slots fill in.
    PyxaSdkAdaptor::getInstance()->startLocalRecord(id.toUtf8().constData(), type, mode, resolution, flag, info);
    _localRecordRunning = true;
}

void RecordManager::stopLocalRecord()
{
    PyxaSdkAdaptor::getInstance()->stopLocalRecord(_bizId.toUtf8().constData());
    // Set without waiting for the adaptor's report; onLocalRecordStatusChanged later overwrites it
    // with the reported state.
    _localRecordRunning = false;
}

QString RecordManager::getRecordingsFilePath() const
{
    const QString stored = KyCache::instance()->getString(KyCacheKeys::settingLocalRecordingFilePath());
    // An empty cache entry means the default folder.
    return stored.isEmpty() ? AppPaths::localRecordDir() : stored;
}

void RecordManager::setRecordingsFilePath(const QString &path)
{
    // File paths reach the SDK in UTF-8 here; a code-page encoding would turn other characters into another path.
    const QByteArray folder = path.toUtf8();
    // The bytes stay in the named variable folder, so the pointer taken from it is valid until the
    // adaptor call returns.
    PyxaSDK::KyLocalRecordStorePath storePath;
    storePath.folder = folder.constData();
    storePath.text4 = "";
    PyxaSdkAdaptor::getInstance()->setRecordingsFilePath(storePath);
    KyCache::instance()->set(path, KyCacheKeys::settingLocalRecordingFilePath());
    // Must follow the cache write, because it reads the path back through getRecordingsFilePath.
    // An empty path therefore counts as the default one.
    _makeDefaultSaveDirIfNeeded();
}

void RecordManager::_makeDefaultSaveDirIfNeeded()
{
    const QString defaultDir = AppPaths::localRecordDir();
    // Only the default folder is created here; a folder the user chose is left as it is.
    if (getRecordingsFilePath() != defaultDir || QDir(defaultDir).exists())
        return;
    // mkdir creates one level only and returns false if the parent folder is missing; the result
    // is just logged.
    const bool ok = QDir().mkdir(defaultDir);
    logMessage(kUiTag, 2, "%s ok:%d", "RecordManager::_makeDefaultSaveDirIfNeeded", ok);
}

void RecordManager::setMeetingRecordLayout(IKyMeetingRecordLayout *layout)
{
    // Null is allowed and means that elements keep their default geometry. A provider must stay
    // alive as long as it is set, since getRecordLayoutElementWithVideoCell calls it for each
    // stream with a callUri.
    _layoutProvider = layout;
}

void RecordManager::updateLocalRecordLayout(const PyxaSDK::KyLocalRecordLayout &layout)
{
    PyxaSdkAdaptor::getInstance()->updateLocalRecordLayout(layout);
}

PyxaSDK::KyArray<PyxaSDK::KyLocalRecordLayoutElement>
RecordManager::convertToKyArray(const std::vector<PyxaSDK::KyLocalRecordLayoutElement> &elements)
{
    return PyxaSDK::KyArray<PyxaSDK::KyLocalRecordLayoutElement>(elements.data(), int32_t(elements.size()));
}

PyxaSDK::KyLocalRecordLayoutElement RecordManager::getLocalPreviewRecordLayoutElementWhenOnhold() const
{
    // The logged numbers are constants that repeat the geometry in wholeAreaElement; they do not
    // follow a change made there.
    logMessage(kUiTag, 2,
               "[updateLocalRecordLayout] local preview, geometry = { left: %f, top: %f, width: %f, height: %f }", 0.0,
               0.0, 1.0, 1.0);
    return wholeAreaElement(false);
}

PyxaSDK::KyLocalRecordLayoutElement RecordManager::getSelfContentRecordLayoutElement() const
{
    logMessage(kUiTag, 2,
               "[updateLocalRecordLayout] self content, geometry = { left: %f, top: %f, width: %f, height: %f }", 0.0,
               0.0, 1.0, 1.0);
    return wholeAreaElement(true);
}

int32_t RecordManager::channelIdOfSourceId(const QString &sourceId)
{
    // Takes the number after a single underscore: "cam_3" gives 3, and "_7" gives 7 because empty
    // parts are kept. "cam", "a_b_3" and "cam_x" all give 0, so 0 can also mean that no number was
    // found.
    const QStringList parts = sourceId.split(QLatin1Char('_'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (parts.size() != 2)
        return 0;
    bool ok = false;
    const int value = parts.at(1).toInt(&ok, 10);
    return ok ? value : 0;
}

PyxaSDK::KyLocalRecordLayoutElement
RecordManager::getRecordLayoutElementWithVideoCell(const PyxaSDK::KyVideoStreamInfo &stream, bool isLocal) const
{
    PyxaSDK::KyLocalRecordLayoutElement element;
    if (stream.callUri.empty()) {
        logMessage(kUiTag, 2, "[updateLocalRecordLayout] callUri is empty");
        // Without a callUri the caller gets a default element, not an error, and the provider is
        // not asked.
        return element;
    }
    element.sourceInfo.sourceId = stream.callUri;
    element.sourceInfo.int8 = 0;
    element.sourceInfo.channelId = channelIdOfSourceId(QString::fromUtf8(stream.sourceId.c_str()));
    element.sourceInfo.bLocalVideoSource = isLocal;
    element.sourceInfo.bContent = stream.isContent;
    element.displayName = stream.displayName;
    element.isVideoReceived = stream.videoState == kVideoReceived;
    element.isAudioMute = stream.audioMute;
    // The provider looks a cell up by callUri and the content flag together, so a participant's
    // camera and shared content can have different places.
    if (_layoutProvider) {
        const KyRectProportion rect =
            _layoutProvider->getVideoCellRectProportion(QString::fromUtf8(stream.callUri.c_str()), stream.isContent);
        element.left = rect.left;
        element.top = rect.top;
        element.width = rect.width;
        element.height = rect.height;
    }
    const float left = element.left, top = element.top, width = element.width, height = element.height;
    // Only logs; the element is returned with the same geometry. A cell at 0.75 with width 0.5
    // reaches 1.25 and is reported, while 0.5 with 0.5 ends exactly at 1 and passes. A width or
    // height of zero is reported too.
    if (left + width > 1 || top + height > 1 || left < 0 || top < 0 || width <= 0 || height <= 0)
        logMessage(kUiTag, 2,
                   "[updateLocalRecordLayout] invalid element remoteName: %s, geometry = { left: %f, top: %f, width: "
                   "%f, height: %f }",
                   stream.displayName.c_str(), double(left), double(top), double(width), double(height));
    return element;
}

void RecordManager::onLocalRecordStatusChanged(bool isInRecord, const QString &bizId)
{
    logMessage(kUiTag, 2, "%s isInRecord=%d, bizId=%s", "RecordManager::onLocalRecordStatusChanged", isInRecord,
               qUtf8Printable(bizId));
    // Both fields are set before the signal goes out, so a receiver that asks the manager sees the
    // new state.
    _localRecordRunning = isInRecord;
    _bizId = bizId;
    emit sigLocalRecordStatusChanged(isInRecord, bizId);
}

void RecordManager::onLocalRecordResult(bool isSuccess, PyxaSDK::KyLocalRecordErrorType code, const QString &filePath,
                                        const QString &bizId)
{
    logMessage(kUiTag, 2, "%s isSuccess=%d, code=%d, filePath=%s, bizId=%s", "RecordManager::onLocalRecordResult",
               isSuccess, int(code), qUtf8Printable(filePath), qUtf8Printable(bizId));
    // Takes over the id but leaves _localRecordRunning alone: a result does not say whether a
    // recording is running, the status slot does.
    _bizId = bizId;
    emit sigLocalRecordResult(isSuccess, code, filePath, bizId);
}

void RecordManager::onLocalRecordDbChanged(const std::vector<PyxaSDK::KyLocalRecording> &) {}
