/*
 * Keeps the user's camera background, beauty styles and filter: it builds the lists to choose
 * from, stores choices and levels in the cache and passes them to the SDK. A can-use report loads
 * the descriptions and applies the stored choices; a login report clears the loaded state. The
 * client configuration decides whether the fixed background pictures come from the built-in pack
 * or are downloaded, and a downloaded set is announced once it is complete. Choices are stored by
 * name while indexes follow from the current name lists, so those lists must be loaded before
 * items are selected.
 */
#include "kyaivideomanager.h"

#include "apppaths.h"
#include "apputils.h"
#include "baselabel.h"
#include "jsonhelper.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycreateonce.h"
#include "kyresourcemanager.h"
#include "kysdktext.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "sdkmetatypes.h"

#include <QAtomicPointer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QRegularExpression>

namespace {
constexpr int kBackground = 0;
constexpr int kBeauty = 1;
constexpr int kFilter = 2;
constexpr int kStatusFinished = 2;
constexpr int kNameDigits = 2;
const QSize kCustomPictureBounds(1280, 720);
const QSize kThumbnailBounds(336, 189);
// Background types, by name prefix.
constexpr int kTypeClear = 0;
constexpr int kTypeBlur = 1;
constexpr int kTypeRemote = 2;
constexpr int kTypeBuiltIn = 3;
constexpr int kTypeCustom = 4;

const QString kBlur = QStringLiteral("blur");
const QString kClear = QStringLiteral("clear");
const QString kAdd = QStringLiteral("add");
const QString kRemotePrefix = QStringLiteral("vbr_");
// No prefix is the beginning of another, since "vb_" differs from "vbr_" and "vbc_" at its third
// character, so the order of the tests in backgroundType does not matter.
const QString kBuiltInPrefix = QStringLiteral("vb_");
const QString kCustomPrefix = QStringLiteral("vbc_");
const QString kThumbnailSuffix = QStringLiteral("thumbnail.jpg");
const char kModule[] = "UI";

// Pictures go into the meeting as the camera's background: nobody but the owner may change them.
constexpr QFileDevice::Permissions kPictureRights = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Returns a reference to one shared chooser so that setFileChooser can replace it. While it is
// empty, addItem opens the standard QFileDialog.
KyAIVideoManager::FileChooser &fileChooser()
{
    static KyAIVideoManager::FileChooser chooser;
    return chooser;
}

int backgroundType(const QString &name)
{
    if (name == kClear)
        return kTypeClear;
    if (name == kBlur)
        return kTypeBlur;
    if (name.startsWith(kRemotePrefix))
        return kTypeRemote;
    if (name.startsWith(kBuiltInPrefix))
        return kTypeBuiltIn;
    if (name.startsWith(kCustomPrefix))
        return kTypeCustom;
    // An unknown name counts as clear, which _virtualBgNeedResetToBlurMode leaves alone.
    return kTypeClear;
}

QString numbered(const QString &prefix, int number)
{
    // Two digits are a minimum, not a limit: 7 becomes "07" and 100 stays "100".
    return prefix + QStringLiteral("%1").arg(number, kNameDigits, 10, QLatin1Char('0'));
}

// The flag separates a file that could not be opened from one that holds no entries; both give an
// empty map.
QVariantMap readJson(const QString &path, bool *opened)
{
    QFile file(path);
    *opened = file.open(QIODevice::ReadOnly);
    if (!*opened)
        return {};
    return JsonHelper::parse(QString::fromUtf8(file.readAll())).toMap();
}

QStringList toStrings(const QByteArrayList &list)
{
    QStringList out;
    out.reserve(list.size());
    for (const QByteArray &entry : list)
        out << QString::fromUtf8(entry);
    return out;
}

using KySdkText::text;

PyxaSdkAdaptor *sdk()
{
    return PyxaSdkAdaptor::getInstance();
}
} // namespace

void KyAIVideoManager::setFileChooser(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

KyAIVideoManager *KyAIVideoManager::getInstance()
{
    static QAtomicPointer<KyAIVideoManager> instance;
    return kyCreateOnce(instance, [] { return new KyAIVideoManager; });
}

// A name's position in these two lists is the number later cast to the SDK's style enum, for
// example 2 for Whiten. Inserting or reordering names would therefore apply a different style, and
// the clear entry has to stay at 0.
KyAIVideoManager::KyAIVideoManager()
    : m_beautyNames{kClear, QStringLiteral("Smooth"), QStringLiteral("Whiten"), QStringLiteral("Blush")},
      m_filterNames{kClear,
                    QStringLiteral("Concise"),
                    QStringLiteral("Natural"),
                    QStringLiteral("Exquisite"),
                    QStringLiteral("Peaceful"),
                    QStringLiteral("Soft"),
                    QStringLiteral("LightLuxury"),
                    QStringLiteral("Youth"),
                    QStringLiteral("Rain"),
                    QStringLiteral("Campus"),
                    QStringLiteral("Warmth"),
                    QStringLiteral("Refreshing"),
                    QStringLiteral("Galaxy"),
                    QStringLiteral("Pure"),
                    QStringLiteral("Dawn"),
                    QStringLiteral("Dream"),
                    QStringLiteral("Highlight"),
                    QStringLiteral("Elegant"),
                    QStringLiteral("Nostalgia"),
                    QStringLiteral("Dark"),
                    QStringLiteral("Retro")}
{
    KyResourceManager::registerResource(QStringLiteral("KyVirtualBackground.rcc"));
    KyResourceManager::registerResource(QStringLiteral("KyMeetingkit.rcc"));
    // Queued signal connections need the argument types registered by name, otherwise Qt cannot
    // copy them into the event.
    qRegisterMetaType<AIItem>("AIItem");
    qRegisterMetaType<QList<AIItem>>("QList<AIItem>");
    qRegisterMetaType<QList<QString>>("QList<QString>");
    qRegisterMetaType<PyxaSDK::KyClientConfigResult>("KyClientConfigResult");
    qRegisterMetaType<PyxaSDK::KyDownloadStatusInfo>("KyDownloadStatusInfo");
    qRegisterMetaType<KyAIVideoManager::FailReason>("KyAIVideoManager::FailReason");
    PyxaSdkAdaptor *adaptor = sdk();
    connect(adaptor, &PyxaSdkAdaptor::sigLoginResult, this, &KyAIVideoManager::onLoginResult);
    connect(adaptor, &PyxaSdkAdaptor::sigClientConfigResult, this, &KyAIVideoManager::onClientConfigCallback);
    connect(adaptor, &PyxaSdkAdaptor::sigDownloadResult, this, &KyAIVideoManager::onDownloadResult);
}

QString KyAIVideoManager::backgroundFolder() const
{
    // The folder follows the current user id, so it has to be asked for anew instead of being kept
    // across a login.
    return AppPaths::virtualBackgroundFile(QString::number(sdk()->userId()));
}

// ---------------------------------------------------------------------------------------------------------------------
// Descriptions, keys and names

void KyAIVideoManager::_loadResources()
{
    bool opened = false;
    const QVariantMap description = readJson(QStringLiteral(":/raw/ai_video.json"), &opened);
    // If the description cannot be opened, the icons and names already loaded stay in use.
    if (opened) {
        m_icons = description.value(QStringLiteral("icons")).toMap();
        m_names = description.value(QStringLiteral("names")).toMap();
    }
    // Blur takes index 0, so pictures start at 1. Selecting and applying a background both rely on
    // this when they treat an index above 0 as a picture.
    m_backgroundNames = QStringList{kBlur};
    const QVariantMap builtIn = readJson(QStringLiteral(":/raw/vbs.json"), &opened);
    if (opened)
        m_backgroundNames << builtIn.keys(); // QVariantMap keeps its keys sorted
}

QString KyAIVideoManager::_sectionKey(int section) const
{
    return KyCacheKeys::videoEffectKey(section);
}

QString KyAIVideoManager::_levelKey(int section, const QString &name) const
{
    // Each effect has its own level key, so choosing another style does not overwrite the level of
    // the previous one.
    return _sectionKey(section) + QLatin1Char('_') + name;
}

const QStringList &KyAIVideoManager::_effectNames(int section) const
{
    // Any section but beauty gets the filter names, so callers must handle the background section
    // before they ask.
    return section == kBeauty ? m_beautyNames : m_filterNames;
}

QString KyAIVideoManager::_selectedName(int section) const
{
    const QString stored = KyCache::instance()->getString(_sectionKey(section));
    // With nothing stored, the result is the clear entry in all three sections, as it is also
    // first in both effect lists.
    if (!stored.isEmpty())
        return stored;
    return section == kBackground ? kClear : _effectNames(section).first();
}

QStringList KyAIVideoManager::_customNames() const
{
    return toStrings(KyCache::instance()->getStringList(KyCacheKeys::settingVideovirtualbglist()));
}

int KyAIVideoManager::_itemLevel(const QString &name) const
{
    // The description's level is a default: callers use it when the cache has no level for the
    // effect. An effect without a description gets 0.
    return m_icons.value(name).toMap().value(QStringLiteral("len"), 0).toInt();
}

QString KyAIVideoManager::_itemDisplayName(const QString &name) const
{
    return m_names.value(name).toMap().value(BaseLabel::language()).toString();
}

// ---------------------------------------------------------------------------------------------------------------------
// Lists and choices

AIItem KyAIVideoManager::selectedItem(int section)
{
    QString name = _selectedName(section);
    // Earlier clients stored the built-in pictures as "v1" .. "v10".
    static const QRegularExpression oldName(QStringLiteral("^v([1-9]|10)$"));
    const QRegularExpressionMatch old = oldName.match(name);
    if (old.hasMatch()) {
        // "v1" becomes "vb_00" and "v10" becomes "vb_09". The new name is written back, so the
        // conversion happens once per stored choice.
        name = numbered(kBuiltInPrefix, old.captured(1).toInt() - 1);
        KyCache::instance()->set(name, _sectionKey(section));
    }
    AIItem item;
    item.section = section;
    item.name = name;
    item.selected = true;
    if (section == kBeauty || section == kFilter) {
        item.index = _effectNames(section).indexOf(name);
        item.fixed = true;
        const int fallback = _itemLevel(name);
        item.level = KyCache::instance()->getInt32(_levelKey(section, name), fallback);
        item.displayName = _itemDisplayName(name);
        return item;
    }
    // The loaded names are asked first, because their order is what the list and selectItem use.
    // The branches below cover names outside that list.
    if (m_backgroundNames.contains(name)) {
        item.fixed = true;
        item.index = m_backgroundNames.indexOf(name);
    } else if (name == kClear) {
        item.index = AIItem::kClearIndex;
    } else if (name.contains(kCustomPrefix)) {
        // Custom pictures are numbered after the fixed ones: with four fixed names, the second
        // custom picture has index 1 + 4 = 5.
        item.index = _customNames().indexOf(name) + m_backgroundNames.size();
    } else {
        const int number = name.split(QLatin1Char('_')).last().toInt();
        // A remote picture's number starts at 0 but blur already holds index 0, so "vbr_02" gets
        // index 3.
        item.index = name.contains(kRemotePrefix) ? number + 1 : number;
    }
    return item;
}

QList<AIItem> KyAIVideoManager::_effectList(int section) const
{
    const QString selected = _selectedName(section);
    const QStringList &names = _effectNames(section);
    QList<AIItem> list;
    for (int i = 0; i < names.size(); ++i) {
        AIItem item;
        item.section = section;
        item.index = i;
        item.name = names.at(i);
        item.fixed = true;
        // The stored level wins over the description's default, also for effects that are not
        // selected; loadSelectedData uses this to apply several beauty styles together.
        item.level = KyCache::instance()->getInt32(_levelKey(section, item.name), _itemLevel(item.name));
        item.displayName = _itemDisplayName(item.name);
        item.selected = item.name == selected;
        list << item;
    }
    return list;
}

QList<AIItem> KyAIVideoManager::_backgroundList()
{
    // The order is clear, blur, fixed pictures, custom pictures, add. Other methods depend on its
    // start: deleteItem takes the first entry as clear and _resetToBlurIfNeeded the second as
    // blur.
    const QString selected = _selectedName(kBackground);
    AIItem clear;
    clear.section = kBackground;
    clear.index = AIItem::kClearIndex;
    clear.fixed = true;
    clear.name = kClear;
    // Without permission clear is the sole entry and shown as selected, whatever the cache holds.
    // The stored choice is not overwritten here, so it can return with the permission.
    if (!m_canUse) {
        clear.selected = true;
        return {clear};
    }
    clear.selected = selected == kClear;
    QList<AIItem> list{clear};
    // With a remote configuration the names are read from the folder again for each list,
    // replacing the built-in ones. "vbr_00.jpg" is cut at the first dot to "vbr_00".
    if (!m_useDefault) {
        m_backgroundNames = QStringList{kBlur};
        for (const QString &file : _pictureFiles(kRemotePrefix))
            m_backgroundNames << file.section(QLatin1Char('.'), 0, 0);
    }
    for (int i = 0; i < m_backgroundNames.size(); ++i) {
        AIItem item;
        item.section = kBackground;
        item.index = i;
        item.name = m_backgroundNames.at(i);
        // Marks what the user may not remove: deleteItem refuses fixed entries.
        item.fixed = !item.name.contains(kCustomPrefix);
        item.selected = item.name == selected;
        list << item;
    }
    const QStringList custom = _customNames();
    for (int i = 0; i < custom.size(); ++i) {
        AIItem item;
        item.section = kBackground;
        item.index = i + m_backgroundNames.size();
        item.name = custom.at(i);
        item.selected = item.name == selected;
        list << item;
    }
    // The add entry disappears at the limit, the same one addItem checks, or when the button has
    // been switched off.
    if (custom.size() < kMaxCustomBackgrounds && m_addVisible) {
        AIItem add;
        add.section = kBackground;
        add.index = AIItem::kAddIndex;
        add.fixed = true;
        add.name = kAdd;
        list << add;
    }
    return list;
}

void KyAIVideoManager::_emitBackgroundList()
{
    m_currentSection = kBackground;
    // The list goes out before the reset check. A reset selects blur, which comes back here
    // through reloadItems and emits the list again; blur needs no reset, so the second pass ends
    // it.
    emit onItemsChanged(_backgroundList(), kBackground);
    _resetToBlurIfNeeded();
}

void KyAIVideoManager::reloadItems(int section)
{
    if (section < kBackground || section > kFilter)
        return;
    // Remembered so that a later permission change refreshes the section that was loaded last.
    m_currentSection = section;
    if (section == kBackground) {
        _emitBackgroundList();
        return;
    }
    emit onItemsChanged(_effectList(section), section);
}

void KyAIVideoManager::selectItem(const AIItem &item)
{
    static const char method[] = "KyAIVideoManager::selectItem";
    logMessage(kModule, 0, "%s-1 %d %d", method, item.section, item.index);
    QString expected;
    // The item may come from an older list, so its name must match what its index means now. After
    // a custom picture is deleted, those behind it move down by one, and an old item is rejected
    // instead of selecting its neighbour. The add entry leaves the expected name empty and is
    // rejected too.
    if (item.index != AIItem::kAddIndex) {
        if (item.section == kBeauty || item.section == kFilter) {
            expected = _effectNames(item.section).value(item.index);
        } else if (item.section == kBackground) {
            // Clear and the fixed names are accepted by name. Custom pictures are looked up by
            // position: with four fixed names, index 5 must carry the name of custom entry 1.
            if (item.index < 0 || m_backgroundNames.contains(item.name))
                expected = item.name;
            else
                expected = _customNames().value(item.index - m_backgroundNames.size());
        }
    }
    if (expected.isEmpty() || expected != item.name) {
        logMessage(kModule, 0, "AIVideo => item invalided %s", qUtf8Printable(item.name));
        return;
    }
    logMessage(kModule, 0, "%s-2 %d %d", method, item.section, item.index);
    KyCache *cache = KyCache::instance();
    if (item.section != kBackground) {
        // Only the name is stored here. The level goes to the SDK as the item carries it and
        // reaches the cache through setItemLevel.
        cache->set(item.name, _sectionKey(item.section));
        if (item.section == kBeauty)
            sdk()->setVideoBeautyEffect(static_cast<PyxaSDK::KyBeautyStyle>(item.index), item.level);
        else
            sdk()->setVideoFilterEffect(static_cast<PyxaSDK::KyFilterStyle>(item.index), item.level);
        reloadItems(item.section);
        return;
    }
    logMessage(kModule, 0, "%s-3 %d %d", method, item.section, item.index);
    if (item.index > 0) {
        const QString path = _picturePath(item);
        logMessage(kModule, 0, "%s-5 %d %d", method, item.section, item.index);
        // Nothing has been stored yet at this point, so a missing picture leaves the previous
        // choice in force.
        if (path.isEmpty()) {
            logMessage(kModule, 0, "AIVideo => not found image %s", qUtf8Printable(item.name));
            return;
        }
        // The name has to be stored before the next line, because _selectedRemoteUrl reads the
        // selected name back from the cache. For a picture that is not remote, the stored address
        // becomes empty.
        cache->set(item.name, _sectionKey(kBackground));
        cache->set(_selectedRemoteUrl(), KyCacheKeys::settingSelectedRemoteVirtualBgUrl());
        sdk()->setVirtualBgMode(PyxaSDK::KyVirtualBgMode_IMAGE);
        sdk()->setVirtualBgImg(path);
    } else {
        logMessage(kModule, 0, "%s-4 %d %d", method, item.section, item.index);
        cache->set(item.name, _sectionKey(kBackground));
        sdk()->setVirtualBgMode(item.index == AIItem::kClearIndex ? PyxaSDK::KyVirtualBgMode_NONE
                                                                  : PyxaSDK::KyVirtualBgMode_BLUR);
    }
    reloadItems(kBackground);
}

QString KyAIVideoManager::_selectedRemoteUrl() const
{
    const QString name = _selectedName(kBackground);
    if (backgroundType(name) != kTypeRemote)
        return QString();
    // Blur stands before the remote pictures, so "vbr_02" at position 3 belongs to address 2. A
    // name missing from the list gives a negative position and an empty result.
    const int position = m_backgroundNames.indexOf(name) - 1;
    return position >= 0 ? m_remoteUrls.value(position) : QString();
}

void KyAIVideoManager::setItemLevel(const AIItem &item, bool save)
{
    if (item.section != kBeauty && item.section != kFilter)
        return;
    // Without save the level reaches the SDK but not the cache, so the next list shows the stored
    // level again. No list is emitted in either case.
    if (save)
        KyCache::instance()->set(static_cast<qint32>(item.level), _levelKey(item.section, item.name));
    if (item.section == kBeauty)
        sdk()->setVideoBeautyEffect(static_cast<PyxaSDK::KyBeautyStyle>(item.index), item.level);
    else
        sdk()->setVideoFilterEffect(static_cast<PyxaSDK::KyFilterStyle>(item.index), item.level);
}

void KyAIVideoManager::setAddUploadBtnVisible(bool visible)
{
    logMessage(kModule, 0, "%s bVisible: %d ", "KyAIVideoManager::setAddUploadBtnVisible", visible);
    // Takes effect when the background list is next built; nothing is emitted here.
    m_addVisible = visible;
}

bool KyAIVideoManager::_virtualBgNeedResetToBlurMode()
{
    const QString name = _selectedName(kBackground);
    bool reset = false;
    switch (backgroundType(name)) {
    case kTypeRemote:
        // The address is compared, not the name: remote names are numbered by position, so
        // "vbr_00" can be another picture under a new configuration.
        reset =
            !m_remoteUrls.contains(KyCache::instance()->getString(KyCacheKeys::settingSelectedRemoteVirtualBgUrl()));
        break;
    case kTypeBuiltIn:
        // Built-in pictures are on offer only with the default configuration. Custom pictures,
        // blur and clear never need a reset.
        reset = !m_useDefault;
        break;
    default:
        break;
    }
    logMessage(kModule, 0, "[CustomVirtualBg] %s, %d", "KyAIVideoManager::_virtualBgNeedResetToBlurMode", reset);
    return reset;
}

void KyAIVideoManager::_resetToBlurIfNeeded()
{
    if (!_virtualBgNeedResetToBlurMode())
        return;
    const QList<AIItem> list = _backgroundList();
    // The list has a single entry when backgrounds may not be used; there is no blur to select
    // then.
    if (list.size() > 1)
        selectItem(list.at(1));
}

// ---------------------------------------------------------------------------------------------------------------------
// Enable rules and the SDK

void KyAIVideoManager::onCanUseVideoVirtualBackground(bool canUse)
{
    // A repeated report does not reload anything. The loaded flag lets the first report through
    // even if it equals the initial value.
    if (canUse != m_canUse || !m_loaded) {
        m_canUse = canUse;
        m_loaded = true;
        // The names must be loaded first, since loadSelectedData works out each item's index from
        // them.
        _loadResources();
        for (int section = kBackground; section <= kFilter; ++section)
            loadSelectedData(section);
        reloadItems(m_currentSection);
    }
    // Sent for each refusal, also a repeated one, as loadSelectedData returns early for the
    // background without permission and would not switch it off.
    if (!canUse)
        sdk()->setVirtualBgMode(PyxaSDK::KyVirtualBgMode_NONE);
}

void KyAIVideoManager::onMeetingDisableVirtualBackground(bool disable)
{
    // The meeting's ban is kept apart from the account's permission, and loadSelectedData needs
    // both. The cached choice is not touched, so lifting the ban brings the background back.
    m_meetingAllows = !disable;
    if (disable) {
        sdk()->setVirtualBgMode(PyxaSDK::KyVirtualBgMode_NONE);
        return;
    }
    if (!m_canUse)
        return;
    _loadResources();
    for (int section = kBackground; section <= kFilter; ++section)
        loadSelectedData(section);
    reloadItems(m_currentSection);
}

void KyAIVideoManager::loadSelectedData(int section)
{
    // Applies the stored choice without emitting a list. The cache is left alone, except that
    // selectedItem may convert an old name.
    const AIItem item = selectedItem(section);
    logMessage(kModule, 0, "%s section = %d, type = %d, fileId = %s", "KyAIVideoManager::loadSelectedData", section,
               item.index, qUtf8Printable(item.name));
    if (section == kBackground) {
        if (!m_canUse || !m_meetingAllows)
            return;
        if (item.index > 0) {
            const QString path = _picturePath(item);
            // If the picture is missing, the SDK is not called and keeps its present background
            // mode.
            if (!path.isEmpty()) {
                sdk()->setVirtualBgMode(PyxaSDK::KyVirtualBgMode_IMAGE);
                sdk()->setVirtualBgImg(path);
            }
        } else {
            sdk()->setVirtualBgMode(item.index == AIItem::kClearIndex ? PyxaSDK::KyVirtualBgMode_NONE
                                                                      : PyxaSDK::KyVirtualBgMode_BLUR);
        }
        return;
    }
    // Index 0 is the clear entry. For beauty it also keeps the stored levels of the other styles
    // from being applied.
    if (item.index == 0 || item.name.isEmpty())
        return;
    if (section == kBeauty) {
        // Beauty styles add up: every one with a level acts together.
        for (const AIItem &beauty : _effectList(kBeauty)) {
            if (beauty.level > 0)
                sdk()->setVideoBeautyEffect(static_cast<PyxaSDK::KyBeautyStyle>(beauty.index), beauty.level);
        }
    } else if (section == kFilter) {
        sdk()->setVideoFilterEffect(static_cast<PyxaSDK::KyFilterStyle>(item.index), item.level);
    }
}

void KyAIVideoManager::onLoginResult(PyxaSDK::KyLoginState state, int error, PyxaSDK::KyAccountInfo info)
{
    // The three arguments are not consulted: each login report resets the state alike. The cached
    // choices survive, and because the permission drops to false, a following report that grants
    // it counts as a change and reloads everything.
    Q_UNUSED(state)
    Q_UNUSED(error)
    Q_UNUSED(info)
    if (!m_backgroundNames.isEmpty() || !m_icons.isEmpty() || !m_names.isEmpty()) {
        m_icons.clear();
        m_names.clear();
        m_backgroundNames = QStringList{kBlur};
        sdk()->setVirtualBgMode(PyxaSDK::KyVirtualBgMode_NONE);
        sdk()->setVideoBeautyEffect(PyxaSDK::KyBeautyStyle_NONE, 0);
        sdk()->setVideoFilterEffect(static_cast<PyxaSDK::KyFilterStyle>(0), 0);
    }
    // The next can-use report loads the new account's choices.
    m_canUse = false;
}

// ---------------------------------------------------------------------------------------------------------------------
// Pictures

QStringList KyAIVideoManager::_pictureFiles(const QString &prefix) const
{
    QStringList files = AppUtils::fileNamesInDir(backgroundFolder(), QStringLiteral("%1*.jpg").arg(prefix));
    // The pattern "vbr_*.jpg" also matches "vbr_00_thumbnail.jpg". Left in, thumbnails would
    // appear as backgrounds and upset the count in _isRemoteVirtualBgsExists.
    files.erase(
        std::remove_if(files.begin(), files.end(), [](const QString &file) { return file.contains(kThumbnailSuffix); }),
        files.end());
    return files;
}

QString KyAIVideoManager::_picturePath(const AIItem &item) const
{
    if (item.section != kBackground)
        return QString();
    const QString path = QDir(backgroundFolder()).filePath(item.name + QStringLiteral(".jpg"));
    if (backgroundType(item.name) == kTypeBuiltIn) {
        // Rewritten from the pack each time, so a picture changed on disk never reaches the meeting.
        if (QFile::exists(path)) {
            // A file copied out of a Qt resource starts out read-only, and Windows does not delete
            // read-only files, so the rights are set first. The removal itself is needed because
            // QFile::copy does not overwrite.
            QFile::setPermissions(path, kPictureRights);
            QFile::remove(path);
        }
        if (QFile::copy(QStringLiteral(":/res/aiicons/%1_hd.jpg").arg(item.name), path))
            QFile::setPermissions(path, kPictureRights);
    }
    // An empty result means there is no picture; selectItem and loadSelectedData test for it
    // before they switch the SDK to image mode.
    return QFileInfo(path).isFile() ? path : QString();
}

QString KyAIVideoManager::iconPath(const AIItem &item)
{
    QString iconName;
    // Effects take their icon name from the description, custom pictures from their position
    // behind the fixed names, and the rest from the fixed names. Indexes outside the list, such as
    // that of clear, give an empty name.
    if (item.section == kBeauty || item.section == kFilter)
        iconName = m_icons.value(item.name).toMap().value(QStringLiteral("file")).toString();
    else if (item.name.contains(kCustomPrefix))
        iconName = _customNames().value(item.index - m_backgroundNames.size());
    else
        iconName = m_backgroundNames.value(item.index);

    const QDir folder(backgroundFolder());
    if (iconName.contains(kCustomPrefix) || iconName.contains(kRemotePrefix)) {
        const QString thumbnail = folder.filePath(item.name + QStringLiteral("_thumbnail.jpg"));
        const QFileInfo picture(folder.filePath(item.name + QStringLiteral(".jpg")));
        const QFileInfo existing(thumbnail);
        // Painting asks on every repaint: the thumbnail is only made when missing or older than its picture.
        if (picture.isFile() && (!existing.isFile() || existing.lastModified() < picture.lastModified())) {
            const QImage image(picture.filePath());
            // The thumbnail fits inside 336 x 189 with its proportions kept: a 1280 x 960 picture
            // becomes 252 x 189.
            if (!image.isNull() &&
                image.scaled(kThumbnailBounds, Qt::KeepAspectRatio, Qt::SmoothTransformation).save(thumbnail, "JPG"))
                QFile::setPermissions(thumbnail, kPictureRights);
        }
        // Returned even if no thumbnail could be made, so the path may name a file that does not
        // exist.
        return thumbnail;
    }
    if (!iconName.isEmpty()) {
        // A selected beauty style uses the icon with "_s" added to its name; filters and
        // backgrounds look the same in both states. A png is preferred to a jpg of the same name.
        const QString stem = (item.section == kBeauty && item.selected) ? iconName + QStringLiteral("_s") : iconName;
        for (const char *suffix : {"png", "jpg"}) {
            const QString resource = QStringLiteral(":/res/aiicons/%1.%2").arg(stem, QLatin1String(suffix));
            if (QFile::exists(resource))
                return resource;
        }
    }
    if (item.section == kBackground) {
        const QString file = folder.filePath(item.name);
        return QFile::exists(file) ? file : QString();
    }
    return QString();
}

// ---------------------------------------------------------------------------------------------------------------------
// Custom pictures

QString KyAIVideoManager::_nextCustomName() const
{
    // The highest number on disk plus one, so a gap left by a deletion is never filled and vbc_99 goes on to
    // vbc_100; a name still taken (by a file of another spelling) is skipped.
    static const QRegularExpression number(QStringLiteral("^vbc_(\\d+)\\.jpg$"));
    int next = 0;
    for (const QString &file : _pictureFiles(kCustomPrefix)) {
        const QRegularExpressionMatch match = number.match(file);
        // With vbc_03.jpg and vbc_07.jpg on disk the next number is 8. Without a matching file it
        // stays 0, giving "vbc_00".
        if (match.hasMatch())
            next = std::max(next, match.captured(1).toInt() + 1);
    }
    const QDir folder(backgroundFolder());
    const QStringList custom = _customNames();
    QString name = numbered(kCustomPrefix, next);
    // The cached list is checked as well as the folder: a name can still be listed after its file
    // has gone, and reusing it would list the name twice.
    while (folder.exists(name + QStringLiteral(".jpg")) || custom.contains(name))
        name = numbered(kCustomPrefix, ++next);
    return name;
}

bool KyAIVideoManager::addItem(QWidget *parent)
{
    QStringList custom = _customNames();
    // The limit is tested before the dialog opens. Each refusal below emits one reason and returns
    // false, and the cached list changes only after the picture has been written.
    if (custom.size() >= kMaxCustomBackgrounds) {
        emit onAddItemFail(FailTooMany);
        return false;
    }
    const QString filter = tr("Images (*.png *.jpg *.jpeg)");
    const QString chosen = fileChooser()
                               ? fileChooser()(parent, QStringLiteral("Open Image"), QString(), filter)
                               : QFileDialog::getOpenFileName(parent, QStringLiteral("Open Image"), QString(), filter);
    if (chosen.isEmpty()) {
        emit onAddItemFail(FailCancelled);
        return false;
    }
    QFile file(chosen);
    if (!file.open(QIODevice::ReadOnly)) {
        emit onAddItemFail(FailFileError);
        return false;
    }
    // The size is tested before decoding, so an oversized file is not read into memory as an
    // image.
    if (file.size() > kMaxPictureBytes) {
        emit onAddItemFail(FailFileTooLarge);
        return false;
    }
    QImage image;
    image.load(&file, nullptr);
    // A file that cannot be decoded leaves a null image of 0 x 0, so with a minimum above 0 it is
    // reported as too small too.
    if (image.width() < kMinPictureSide || image.height() < kMinPictureSide) {
        emit onAddItemFail(FailImageTooSmall);
        return false;
    }
    const QString name = _nextCustomName();
    const QString target = QDir(backgroundFolder()).filePath(name + QStringLiteral(".jpg"));
    bool written = false;
    if (QFileInfo(chosen).suffix() == QLatin1String("jpg")) {
        // Scaled to fit 1280 x 720 with its proportions kept: 4000 x 3000 becomes 960 x 720.
        // Smaller pictures are enlarged to the same bounds.
        written =
            image.scaled(kCustomPictureBounds, Qt::KeepAspectRatio, Qt::SmoothTransformation).save(target, "JPG", 100);
    } else {
        QImageWriter writer(target, "JPG");
        written = writer.canWrite() && writer.write(image);
    }
    if (!written) {
        // A partly written file would otherwise be counted by _nextCustomName and take up a
        // number.
        QFile::remove(target);
        logMessage(kModule, 0, "[CustomVirtualBg] %s, write failed, path = %s", "KyAIVideoManager::addItem",
                   qUtf8Printable(target));
        emit onAddItemFail(FailFileError);
        return false;
    }
    QFile::setPermissions(target, kPictureRights);
    // The new name goes to the end, so the indexes of the existing pictures do not change. The
    // picture is listed but not selected.
    custom << name;
    KyCache::instance()->set(custom, KyCacheKeys::settingVideovirtualbglist());
    logMessage(kModule, 0, "[CustomVirtualBg] %s, added %s", "KyAIVideoManager::addItem", qUtf8Printable(name));
    reloadItems(kBackground);
    return true;
}

void KyAIVideoManager::deleteItem(const AIItem &item)
{
    if (item.section != kBackground || item.fixed)
        return;
    QStringList custom = _customNames();
    // File names are built only from names in the cached custom list, so an unknown item deletes
    // nothing.
    if (!custom.contains(item.name))
        return;
    const QDir folder(backgroundFolder());
    const QString picture = folder.filePath(item.name + QStringLiteral(".jpg"));
    QFile::remove(picture);
    QFile::remove(folder.filePath(item.name + QStringLiteral("_thumbnail.jpg")));
    QFile::remove(picture + QStringLiteral("_tmp"));
    custom.removeAll(item.name);
    KyCache::instance()->set(custom, KyCacheKeys::settingVideovirtualbglist());
    logMessage(kModule, 0, "[CustomVirtualBg] %s, deleted %s", "KyAIVideoManager::deleteItem",
               qUtf8Printable(item.name));
    // Built after the name has left the cached list, so the deleted picture is no longer in it. If
    // it was the selected one, clear is selected instead, which also updates the SDK and emits the
    // list; otherwise the list alone is emitted.
    const QList<AIItem> list = _backgroundList();
    if (_selectedName(kBackground) == item.name)
        selectItem(list.first());
    else
        emit onItemsChanged(list, kBackground);
}

// ---------------------------------------------------------------------------------------------------------------------
// Remote pictures

void KyAIVideoManager::onClientConfigCallback(PyxaSDK::KyClientConfigResult result)
{
    static const char method[] = "KyAIVideoManager::onClientConfigCallback";
    logMessage(kModule, 0, "[CustomVirtualBg] %s, error = %d,  displayName = %s, initValue = %d", method, result.code,
               qUtf8Printable(sdk()->userDisplayName()), result.virtualBackground.initValue);
    // After an error the previous configuration and its pictures stay in use.
    if (result.code != 0)
        return;
    m_remoteUrlArray = result.virtualBackground.urls;
    m_useDefault = result.virtualBackground.initValue;
    m_remoteUrls.clear();
    for (int32_t i = 0; i < m_remoteUrlArray.size(); ++i)
        m_remoteUrls << text(m_remoteUrlArray[i]);

    // The built-in names replace the remote ones. A remote choice whose address is not in the new
    // configuration falls back to blur while the list is emitted.
    if (m_useDefault) {
        _loadResources();
        _emitBackgroundList();
        logMessage(kModule, 0, "[CustomVirtualBg] %s, revert to default configuration", method);
        return;
    }
    // The stored addresses describe the last set that was downloaded completely. The comparison
    // includes their order, because the position decides the file name; the files must also still
    // be there in the right number.
    const QStringList stored = toStrings(KyCache::instance()->getStringList(KyCacheKeys::settingRemoteVirtualBgUrls()));
    if (stored == m_remoteUrls && _isRemoteVirtualBgsExists()) {
        _emitBackgroundList();
        logMessage(kModule, 0, "[CustomVirtualBg] %s, the remote configuration has not changed", method);
        return;
    }
    // The old files go first: new ones reuse the same numbered names, and leftovers would make the
    // count look complete too early.
    _deleteLocalVirtualBgs(kTypeRemote);
    if (m_remoteUrls.isEmpty()) {
        // No download will follow to announce the change, so the list is emitted at once.
        _emitBackgroundList();
        return;
    }
    // No list is emitted here. The downloads end in onDownloadResult, which emits it when the last
    // picture is in place.
    const QString folder = backgroundFolder();
    for (const QString &url : qAsConst(m_remoteUrls))
        sdk()->downloadFile(url, folder);
}

void KyAIVideoManager::onDownloadResult(PyxaSDK::KyDownloadStatusInfo info)
{
    static const char method[] = "KyAIVideoManager::onDownloadResult";
    const QString url = text(info.url);
    // The position in the configuration gives the file its name, address 0 becoming vbr_00.jpg, so
    // downloads may finish in any order.
    const int position = m_remoteUrls.indexOf(url);
    if (position < 0)
        return; // another feature's download
    // An unfinished picture leaves the set incomplete: the addresses are not stored, so the next
    // configuration report starts the downloads again.
    if (info.code != kStatusFinished) {
        logMessage(kModule, 0, "[CustomVirtualBg] %s, download failed, status = %d, url = %s", method, info.code,
                   qUtf8Printable(url));
        return;
    }
    const QString target =
        QDir(backgroundFolder()).filePath(numbered(kRemotePrefix, position) + QStringLiteral(".jpg"));
    const QString downloaded = text(info.filePath);
    // QFile::rename does not overwrite, so a file already under the target name has to go first.
    QFile::remove(target);
    if (!QFile::rename(downloaded, target)) {
        logMessage(kModule, 0, "[CustomVirtualBg] %s, rename failed, oldName = %s, newName = %s", method,
                   qUtf8Printable(downloaded), qUtf8Printable(target));
        return;
    }
    QFile::setPermissions(target, kPictureRights);
    // The addresses are stored only with the full set on disk. Storing them earlier would let an
    // interrupted set pass for an unchanged one.
    if (_isRemoteVirtualBgsExists()) {
        KyCache::instance()->set(m_remoteUrls, KyCacheKeys::settingRemoteVirtualBgUrls());
        reloadItems(kBackground);
    }
}

bool KyAIVideoManager::_isRemoteVirtualBgsExists()
{
    // Compares numbers, not contents: three addresses need three "vbr_" pictures, with thumbnails
    // already left out.
    const bool complete = _pictureFiles(kRemotePrefix).size() == m_remoteUrls.size();
    logMessage(kModule, 0, "[CustomVirtualBg] %s, %d", "KyAIVideoManager::_isRemoteVirtualBgsExists", complete);
    return complete;
}

void KyAIVideoManager::_deleteLocalVirtualBgs(int type)
{
    static const char method[] = "KyAIVideoManager::_deleteLocalVirtualBgs";
    QString prefix;
    // A type without a prefix must return here: an empty prefix would turn the pattern into
    // "*.jpg" and delete the user's custom pictures along with the others.
    switch (type) {
    case kTypeClear:
    case kTypeBlur:
        logMessage(kModule, 0, "[CustomVirtualBg] %s, invalid type = %d", method, type);
        return;
    case kTypeRemote:
        prefix = kRemotePrefix;
        break;
    case kTypeBuiltIn:
        prefix = kBuiltInPrefix;
        break;
    case kTypeCustom:
        prefix = kCustomPrefix;
        break;
    default:
        logMessage(kModule, 0, "[CustomVirtualBg] %s, name filters is empty", method);
        return;
    }
    const QDir folder(backgroundFolder());
    // Thumbnails match the same pattern and go too.
    for (const QString &file : AppUtils::fileNamesInDir(folder.path(), QStringLiteral("%1*.jpg").arg(prefix)))
        QFile::remove(folder.filePath(file));
    logMessage(kModule, 0, "[CustomVirtualBg] %s, successfully deleted", method);
}
