/*
 * Shows the cloud and local recording options and saves the cloud edits after a short delay. When
 * the page appears it asks the adaptor for the room; the answer becomes the adaptor's copy, from
 * which refreshPage() fills the form. After that, a changed control records its edit in
 * m_meetingRoom and the pending set, and the save goes out when the delay ends or the page
 * disappears. While the page is visible, an accepted save is written to the adaptor's copy and a
 * refused one resets the form from it. m_loaded and m_resolutionReady keep the filling from
 * counting as edits.
 */
#include "recordsettingspage.h"

#include "buttonhoverwatcher.h"
#include "customprofile.h"
#include "kybubblewidget.h"
#include "kycombobox.h"
#include "logmessage.h"
#include "meetingroomedits.h"
#include "meetingroomfields.h"
#include "pyxasdkadaptor.h"
#include "recordmanager.h"
#include "sdkmetatypes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// Counted from the first edit of a round, so a longer series of clicks is sent in several saves.
constexpr int kSaveDelayMs = 3000;
// The list offers at most this many levels, from the highest down to "720P".
constexpr int kMaxListedLevel = 2;
constexpr int kBubbleArrowBottom = 2;
// The value of recordMode that the audio-only box stands for; clearing the box writes 0.
constexpr int32_t kAudioOnlyRecordMode = 1;
const char *const kHintIcon = ":/res/SettingsPage/waitcomment.png";
const char *const kHintIconHover = ":/res/SettingsPage/iwaitcomment.png";
const char *const kCustomTypeWithoutResolution = "qorn";

// Ordered from low to high, because the index plus one is the level that the functions below
// compare: "720P" is 1 and "8K" is 4.
const char *const kResolutionTexts[] = {"720P", "1080P", "4K", "8K"};

QString utf8(const PyxaSDK::KyString &text)
{
    return QString::fromUtf8(text.c_str(), text.length);
}

QCheckBox *checkBox(QWidget *parent, const char *name)
{
    auto *box = new QCheckBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QLabel *label(QWidget *parent, const char *name)
{
    auto *text = new QLabel(parent);
    text->setObjectName(QLatin1String(name));
    return text;
}

// Holds the replaceable folder dialog. An empty function means the standard one is used, so
// passing an empty chooser to setFolderChooser() brings that back.
RecordSettingsPage::FolderChooser &folderChooser()
{
    static RecordSettingsPage::FolderChooser chooser;
    return chooser;
}

RecordSettingsPage::UrlOpener &urlOpener()
{
    static RecordSettingsPage::UrlOpener opener;
    return opener;
}

} // namespace

void RecordSettingsPage::setFolderChooser(FolderChooser chooser)
{
    folderChooser() = std::move(chooser);
}

void RecordSettingsPage::setUrlOpener(UrlOpener opener)
{
    urlOpener() = std::move(opener);
}

// Texts outside the table, the empty one included, count as level 1. The match is exact: "4K"
// gives 3, but "4k" gives 1.
int RecordSettingsPage::resolutionLevel(const QString &text)
{
    for (int level = 1; level <= 4; ++level) {
        if (text == QLatin1String(kResolutionTexts[level - 1]))
            return level;
    }
    return 1;
}

// A level outside 1 to 4 is shown as the lowest one, so the table is not read out of bounds.
QString RecordSettingsPage::resolutionText(int level)
{
    if (level < 1 || level > 4)
        level = 1;
    return QLatin1String(kResolutionTexts[level - 1]);
}

RecordSettingsPage::RecordSettingsPage(QWidget *parent) : BasePagerWidget(parent)
{
    _buildForm();
    setStyleSheet(readStyleSheet(QStringLiteral(":/stylesheet/style_recordSettingsPage.qss")));
    _saveAddress->setText(RecordManager::instance()->getRecordingsFilePath());
    _saveAddress->setFocusPolicy(Qt::NoFocus);
    _localOnlyMainImage->hide();
    _localMultiRecord->hide();
    _localAllRecord->setChecked(true);
    // Stays hidden until a client configuration arrives and localRecordingVisibility() decides.
    _localSection->hide();
    KySdkMetaTypes::registerAs<KyClientConfigResult>("KyClientConfigResult");
    KySdkMetaTypes::registerAs<KyCloudMeetingRoomResult>("KyCloudMeetingRoomResult");

    // The page is the parent of the edits, and the edits are the parent of their timer, so the
    // timer cannot call this lambda after the page is destroyed.
    m_edits = new MeetingRoomEdits(this, kSaveDelayMs, [this] { saveConfConfig(); });

    // The answers to room saves come through the save queue, for this page's own saves only.
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    connect(adaptor, &PyxaSdkAdaptor::sigMeetingRoomConfig, this, &RecordSettingsPage::onMeetingRoomConfig);
    connect(adaptor, &PyxaSdkAdaptor::sigClientConfigResult, this, &RecordSettingsPage::localRecordingVisibility);
    // The slot finds the changed box through sender(), so the boxes are connected to it directly.
    // A new box also needs an entry in the slot's key list, or its change would start the delay
    // without recording anything.
    for (QCheckBox *box : {_onlyMainImage, _addDeviceName, _multipleRecord, _separateRecordAudio, _allowSeparateRecord,
                           _forceRecord, _transcription, _onlyAudioRecord})
        connect(box, &QCheckBox::stateChanged, this, &RecordSettingsPage::onCheckBoxStateChanged);
    connect(_resolutions, &QComboBox::currentTextChanged, this, &RecordSettingsPage::recordresolutionComboBoxChanged);
    connect(_modifySaveAddress, &QPushButton::clicked, this,
            &RecordSettingsPage::on_btn_localRecord_modifySaveAddress_clicked);
    connect(_openSaveAddress, &QPushButton::clicked, this,
            &RecordSettingsPage::on_btn_localRecord_openSaveAddress_clicked);

    auto *watcher = new ButtonHoverWatcher(_onlyAudioHint);
    watcher->setEnterAction([this] { showOnlyAudioHint(); });
    watcher->setLeaveAction([this] { hideOnlyAudioHint(); });
    _onlyAudioHint->installEventFilter(watcher);

    // The resolution list's look is made once; each fill only replaces the items and the shown text.
    _resolutions->setStyle(KyComboBox::plainStyle());
    _resolutions->setView(new QListView(_resolutions));
    // Lets eventFilter() see the wheel events of the box.
    _resolutions->installEventFilter(this);
    // Being editable lets the box show a text that is not among its items, which
    // fillResolutionList() relies on. The read-only line edit set below keeps the user from typing
    // one, and also right-aligns the text.
    _resolutions->setEditable(true);
    auto *shown = new QLineEdit(_resolutions);
    shown->setReadOnly(true);
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _resolutions->setLineEdit(shown);
}

void RecordSettingsPage::_buildForm()
{
    setObjectName(QStringLiteral("RecordSettingsPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(40, 24, 40, 24);
    column->setSpacing(12);

    // The local options share this one parent, so localRecordingVisibility() can show or hide them
    // with a single call.
    _localSection = new QWidget(this);
    _localSection->setObjectName(QStringLiteral("widget_localRecord"));
    auto *localColumn = new QVBoxLayout(_localSection);
    localColumn->setContentsMargins(0, 0, 0, 0);
    localColumn->setSpacing(10);
    _localHeading = label(_localSection, "label_localRecord");
    _saveAddressLabel = label(_localSection, "label_localRecord_saveAddress");
    _saveAddress = new QLineEdit(_localSection);
    _saveAddress->setObjectName(QStringLiteral("lineEdit_localRecordSaveAddress"));
    _saveAddress->setReadOnly(true);
    _modifySaveAddress = new QPushButton(_localSection);
    _modifySaveAddress->setObjectName(QStringLiteral("btn_localRecord_modifySaveAddress"));
    _openSaveAddress = new QPushButton(_localSection);
    _openSaveAddress->setObjectName(QStringLiteral("btn_localRecord_openSaveAddress"));
    auto *folderRow = new QHBoxLayout;
    folderRow->setSpacing(8);
    folderRow->addWidget(_saveAddress, 1);
    folderRow->addWidget(_modifySaveAddress);
    folderRow->addWidget(_openSaveAddress);
    _localOnlyMainImage = new QRadioButton(_localSection);
    _localOnlyMainImage->setObjectName(QStringLiteral("radioButton_localRecord_onlyMainImage"));
    _localMultiRecord = new QRadioButton(_localSection);
    _localMultiRecord->setObjectName(QStringLiteral("radioButton_localRecordAllowMultiRecord"));
    _localAllRecord = new QRadioButton(_localSection);
    _localAllRecord->setObjectName(QStringLiteral("radioButton_localRecord_allRecord"));
    localColumn->addWidget(_localHeading);
    localColumn->addWidget(_saveAddressLabel);
    localColumn->addLayout(folderRow);
    localColumn->addWidget(_localOnlyMainImage);
    localColumn->addWidget(_localMultiRecord);
    localColumn->addWidget(_localAllRecord);
    column->addWidget(_localSection);

    _cloudHeading = label(this, "label_cloudRecord");
    column->addWidget(_cloudHeading);
    _resolutionSection = new QWidget(this);
    _resolutionSection->setObjectName(QStringLiteral("recordResWidget"));
    auto *resolutionRow = new QHBoxLayout(_resolutionSection);
    resolutionRow->setContentsMargins(0, 0, 0, 0);
    _resolutionLabel = label(_resolutionSection, "label");
    _resolutions = new QComboBox(_resolutionSection);
    _resolutions->setObjectName(QStringLiteral("cbBox_recordresolutions"));
    _resolutions->setFixedWidth(120);
    resolutionRow->addWidget(_resolutionLabel);
    resolutionRow->addWidget(_resolutions);
    resolutionRow->addStretch();
    column->addWidget(_resolutionSection);

    _onlyMainImage = checkBox(this, "box_onlyMainImage");
    _addDeviceName = checkBox(this, "box_addDeviceName");
    _multipleRecord = checkBox(this, "box_multipleRecord");
    _separateRecordAudio = checkBox(this, "box_separateRecordAudio");
    _allowSeparateRecord = checkBox(this, "box_allowSeparateRecord");
    _forceRecord = checkBox(this, "box_forceRecord");
    _transcription = checkBox(this, "box_transcription");
    for (QCheckBox *box : {_onlyMainImage, _addDeviceName, _multipleRecord, _separateRecordAudio, _allowSeparateRecord,
                           _forceRecord, _transcription})
        column->addWidget(box);
    // This box sits in a row of its own with the hint button, so it is left out of the loop above.
    // Both are shown or hidden together in refreshPage().
    _onlyAudioRecord = checkBox(this, "box_onlyAudioRecord");
    _onlyAudioHint = new QPushButton(this);
    _onlyAudioHint->setObjectName(QStringLiteral("onlyAudiotipsBtn"));
    _onlyAudioHint->setIcon(QIcon(QLatin1String(kHintIcon)));
    _onlyAudioHint->setIconSize(QSize(12, 12));
    _onlyAudioHint->setFixedSize(16, 16);
    _onlyAudioHint->setFlat(true);
    _onlyAudioHint->setFocusPolicy(Qt::NoFocus);
    auto *audioRow = new QHBoxLayout;
    audioRow->setSpacing(4);
    audioRow->addWidget(_onlyAudioRecord);
    audioRow->addWidget(_onlyAudioHint);
    audioRow->addStretch();
    column->addLayout(audioRow);
    column->addStretch();
    // Comes last because it sets texts on widgets that must exist by then.
    _retranslate();
}

// Holds the fixed texts only and can run again at a language change. The resolution names are not
// translated, and the bubble gets its text each time it is shown.
void RecordSettingsPage::_retranslate()
{
    _localHeading->setText(tr("本地录制"));
    _saveAddressLabel->setText(tr("本地录制文件保存地址"));
    _modifySaveAddress->setText(tr("更改"));
    _openSaveAddress->setText(tr("打开"));
    _localOnlyMainImage->setText(tr("只录制主会场或者发言者画面（一路）"));
    _localMultiRecord->setText(tr("自动多画面录制（多路）"));
    _localAllRecord->setText(tr("所见即所录"));
    _cloudHeading->setText(tr("云端录制"));
    _resolutionLabel->setText(tr("录制分辨率："));
    _onlyMainImage->setText(tr("只录制主会场或发言者画面"));
    _addDeviceName->setText(tr("录制视频中叠加终端名称"));
    _multipleRecord->setText(tr("允许多路录制"));
    _separateRecordAudio->setText(tr("所有入会终端声音单独录制"));
    _allowSeparateRecord->setText(tr("所有入会终端单独录制"));
    _forceRecord->setText(tr("强制录制"));
    _transcription->setText(tr("录制自动生成会议纪要"));
    _onlyAudioRecord->setText(tr("仅音频录制"));
}

// ---------------------------------------------------------------------------------------------------------------------
// Loading and filling

void RecordSettingsPage::pageWillAppear()
{
    logMessage("UI", 3, "%s Enter", "RecordSettingsPage::pageWillAppear");
    ++m_appearCount;
    // Box changes are ignored from here until refreshPage() has filled the form, so nothing is
    // recorded against a record that is about to be replaced.
    m_loaded = false;
    PyxaSdkAdaptor::getInstance()->getMeetingRoomConfig();
}

void RecordSettingsPage::pageWillDisappear()
{
    logMessage("UI", 3, "%s Enter", "RecordSettingsPage::pageWillDisappear");
    ++m_disappearCount;
    // Sends the edits now instead of waiting for the delay. If the timer is still running, it
    // later finds no pending changes and sends nothing, unless new edits were made meanwhile.
    saveConfConfig();
}

void RecordSettingsPage::onMeetingRoomConfig(const KyCloudMeetingRoomResult &result)
{
    if (!isVisible() || result.code != 0)
        return;
    m_meetingRoom = result;
    // Must come before refreshPage(), which reads the adaptor's copy and overwrites m_meetingRoom
    // with it. Otherwise the form would show the previous record.
    PyxaSdkAdaptor::getInstance()->setMeetingRoomConfig(result);
    refreshPage();
}

// Resets the form to the adaptor's copy, both after a load and after a refused save. Edits that
// were not sent yet are dropped with it.
void RecordSettingsPage::refreshPage()
{
    // The setChecked() calls below emit stateChanged wherever a box really changes. Without this
    // flag those changes would be recorded as edits and sent back.
    m_loaded = false;
    const KyCloudMeetingRoomResult cached = PyxaSdkAdaptor::getInstance()->meetingRoomConfig();
    // The form shows the cached record, so edits are measured against it from here on.
    m_meetingRoom = cached;
    const PyxaSDK::KyMeetingRoomConfig &config = cached.roomConfig;

    // The can... flags of the record only decide which boxes are visible. A hidden box still gets
    // its value below.
    _multipleRecord->setVisible(cached.canMultipleRecord);
    _separateRecordAudio->setVisible(cached.canSeparateRecordAudio);
    _allowSeparateRecord->setVisible(cached.canAllowSeparateRecord);
    _forceRecord->setVisible(cached.canForceRecord);
    // For this custom type the list is neither shown nor filled.
    if (CustomProfile::instance()->customType() == QLatin1String(kCustomTypeWithoutResolution))
        _resolutions->hide();
    else
        fillResolutionList();

    _onlyMainImage->setChecked(config.onlyMainImage != 0);
    _addDeviceName->setChecked(config.addDeviceName);
    _multipleRecord->setChecked(config.multipleRecord != 0);
    _separateRecordAudio->setChecked(config.separateRecordAudio);
    _allowSeparateRecord->setChecked(config.allowSeparateRecord);
    _forceRecord->setChecked(config.forceRecord);
    _transcription->setVisible(cached.canTranscription);
    _transcription->setChecked(config.transcription);
    _onlyAudioRecord->setVisible(cached.canOnlyAudioRecord);
    _onlyAudioHint->setVisible(cached.canOnlyAudioRecord);
    // Modes other than 1 leave the box unchecked.
    _onlyAudioRecord->setChecked(config.recordMode == kAudioOnlyRecordMode);
    // The form now equals the adaptor's copy, so older edits must not be sent any more. A delay
    // that is still running then has nothing to save.
    m_edits->pending().clear();
    m_loaded = true;
}

void RecordSettingsPage::fillResolutionList()
{
    // Clearing and filling the box and setting its text all emit currentTextChanged, which must
    // not be taken for a choice of the user.
    m_resolutionReady = false;
    const PyxaSDK::KyMeetingRoomConfig &config = m_meetingRoom.roomConfig;
    const QString maxResolution = utf8(config.maxResolution);
    const QString cap = utf8(config.resolutionCap);
    const QString chosen = utf8(config.recordingResolution);

    // Highest level on offer. A maximum of "4K" is level 3 and is limited to 2, which lists
    // "1080P" and "720P". Without a maximum, the adaptor's HD switch decides between 2 and 1.
    int listed = 1;
    if (!maxResolution.isEmpty())
        listed = qMin(resolutionLevel(maxResolution), kMaxListedLevel);
    else if (PyxaSdkAdaptor::getInstance()->isHdRecordingEnabled())
        listed = kMaxListedLevel;

    _resolutions->clear();
    // The first item added to an empty box becomes current and puts its text into the line edit,
    // so the text to show has to be set after this loop. The current index can therefore differ
    // from the shown text: with "720P" chosen and two items, the index stays on "1080P".
    for (int level = listed; level >= 1; --level)
        _resolutions->addItem(resolutionText(level));

    // Used when no resolution is stored, hrRecord is on and the cap is empty or at least "1080P".
    int shown = 2;
    if (!chosen.isEmpty()) {
        shown = resolutionLevel(chosen);
        // The cap only lowers the stored choice: "4K" with a cap of "1080P" shows "1080P", while
        // "720P" with the same cap stays. An empty cap sets no limit.
        if (!cap.isEmpty() && resolutionLevel(cap) < shown)
            shown = resolutionLevel(cap);
    } else if (!config.hrRecord || (!cap.isEmpty() && resolutionLevel(cap) < 2)) {
        shown = 1;
    }
    // May name a level the list does not offer (such as "4K").
    _resolutions->lineEdit()->setText(resolutionText(shown));
    m_resolutionReady = true;
}

// ---------------------------------------------------------------------------------------------------------------------
// Edits

void RecordSettingsPage::_record(const QString &key, const QVariant &value)
{
    // Changes the page's working copy but not the adaptor's, which keeps the last known saved
    // state for refreshPage() to return to.
    m_edits->record(m_meetingRoom, key, value);
}

void RecordSettingsPage::onCheckBoxStateChanged(int state)
{
    if (!m_loaded)
        return;
    // Null when the slot is called directly rather than by a signal, and then there is no box to
    // look up.
    auto *box = qobject_cast<QCheckBox *>(sender());
    if (!box)
        return;
    const bool checked = state != Qt::Unchecked;
    if (box == _onlyAudioRecord) {
        // recordMode is a number with more meanings than on and off, so it is written directly
        // instead of through checkValue().
        _record(QStringLiteral("recordMode"), checked ? kAudioOnlyRecordMode : 0);
    } else {
        const std::pair<QCheckBox *, const char *> keys[] = {
            {_onlyMainImage, "onlyMainImage"},
            {_addDeviceName, "addDeviceName"},
            {_multipleRecord, "multipleRecord"},
            {_separateRecordAudio, "separateRecordAudio"},
            {_allowSeparateRecord, "allowSeparateRecord"},
            {_forceRecord, "forceRecord"},
            {_transcription, "transcription"},
        };
        for (const auto &entry : keys) {
            if (entry.first == box) {
                const QString key = QLatin1String(entry.second);
                // checkValue() picks the type the key is sent with: checking addDeviceName records
                // true, checking forceRecord records 1.
                _record(key, MeetingRoomFields::checkValue(key, checked));
            }
        }
        // The two separate recordings exclude each other; the other's value is recorded both ways.
        const QString separateAudio = QStringLiteral("separateRecordAudio");
        const QString separateAll = QStringLiteral("allowSeparateRecord");
        // Suppose the audio box is checked while the other is on. This records separateRecordAudio
        // as 1 and allowSeparateRecord as 0, and setChecked(false) then enters this slot again for
        // the other box. That inner call records the same 0 and stops there, because an unchecked
        // box does not touch its partner. The pending set holds one value per key, so the
        // repetition adds nothing.
        if (box == _separateRecordAudio && checked) {
            _record(separateAll, MeetingRoomFields::checkValue(separateAll, false));
            if (_allowSeparateRecord->isChecked())
                _allowSeparateRecord->setChecked(false);
        } else if (box == _allowSeparateRecord && checked) {
            _record(separateAudio, MeetingRoomFields::checkValue(separateAudio, false));
            if (_separateRecordAudio->isChecked())
                _separateRecordAudio->setChecked(false);
        }
    }
    scheduleSave();
}

void RecordSettingsPage::recordresolutionComboBoxChanged(const QString &text)
{
    if (!m_resolutionReady)
        return;
    logMessage("UI", 2, "%s current text:%s", "RecordSettingsPage::recordresolutionComboBoxChanged",
               text.toUtf8().constData());
    // hrRecord is kept in step with the two levels the list offers: "1080P" records true and
    // "720P" records false. A higher level would leave it as it is, and the text itself is
    // recorded in any case.
    const int level = resolutionLevel(text);
    if (level == 1)
        _record(QStringLiteral("hrRecord"), false);
    else if (level == 2)
        _record(QStringLiteral("hrRecord"), true);
    _record(QStringLiteral("recordingResolution"), text);
    scheduleSave();
}

bool RecordSettingsPage::eventFilter(QObject *watched, QEvent *event)
{
    // Swallows the wheel over a box without focus, so that turning it while the pointer merely
    // passes over the list does not change the resolution and start a save.
    if (event->type() == QEvent::Wheel) {
        auto *box = qobject_cast<QComboBox *>(watched);
        if (box && !box->hasFocus())
            return true;
    }
    return BasePagerWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------------------------------
// Saving

void RecordSettingsPage::scheduleSave()
{
    m_edits->scheduleSave();
}

void RecordSettingsPage::saveConfConfig()
{
    // The lambda may hold a plain this, because the queue runs it only while the page, the owner
    // of the save, still exists. With no pending changes the call does nothing.
    m_edits->send(utf8(m_meetingRoom.id), [this](int code, const QVariantMap &sent) { _onSaveResult(code, sent); });
}

void RecordSettingsPage::_onSaveResult(int code, const QVariantMap &sent)
{
    // The answer to a save sent on leaving can arrive while the page is hidden and is then
    // ignored. The next pageWillAppear() asks for the record again.
    if (!isVisible())
        return;
    if (code != 0) {
        // The adaptor's copy was never given the refused changes, so refilling from it undoes them
        // on the form.
        refreshPage();
        return;
    }
    // Writes only the changes this save carried. Edits made since then are still pending and wait
    // for their own answer.
    MeetingRoomEdits::commitSaved(sent);
}

// ---------------------------------------------------------------------------------------------------------------------
// Local recording

void RecordSettingsPage::localRecordingVisibility()
{
    // The signal only tells that something may have changed; its result is not used, and the
    // record manager is asked for the current state.
    const bool enabled = RecordManager::instance()->isLocalRecordEnabled();
    logMessage("UI", 2, "%s enableLocalRecording=%d", "RecordSettingsPage::localRecordingVisibility", int(enabled));
    _localSection->setVisible(enabled);
}

void RecordSettingsPage::on_btn_localRecord_modifySaveAddress_clicked()
{
    RecordManager *records = RecordManager::instance();
    const QString start = records->getRecordingsFilePath();
    const FolderChooser &chooser = folderChooser();
    const QString folder = chooser
                               ? chooser(this, start)
                               : QFileDialog::getExistingDirectory(this, QString(), start, QFileDialog::ShowDirsOnly);
    // An empty path means the dialog was cancelled, so the shown and the stored folder both stay
    // as they are.
    if (folder.isEmpty())
        return;
    _saveAddress->setText(folder);
    records->setRecordingsFilePath(folder);
}

void RecordSettingsPage::on_btn_localRecord_openSaveAddress_clicked()
{
    // Built with fromLocalFile() so that a plain path, also one with spaces, becomes a proper file
    // URL.
    const QUrl url = QUrl::fromLocalFile(RecordManager::instance()->getRecordingsFilePath());
    const UrlOpener &opener = urlOpener();
    const bool ok = opener ? opener(url) : QDesktopServices::openUrl(url);
    logMessage("UI", 2, "%s ok:%d", "RecordSettingsPage::on_btn_localRecord_openSaveAddress_clicked", int(ok));
}

// ---------------------------------------------------------------------------------------------------------------------
// Hint and language

void RecordSettingsPage::showOnlyAudioHint()
{
    _onlyAudioHint->setIcon(QIcon(QLatin1String(kHintIconHover)));
    // Created at the first hover and reused afterwards, with the page as its parent.
    if (!m_bubble)
        m_bubble = new KyBubbleWidget(QString(), this, kBubbleArrowBottom);
    m_bubble->setText(tr("开启仅音频录制后，会中开启录制，仅录制会议音频，不录制视频画面"));
    // Shown before it is placed, because the position depends on its width and height, which the
    // new text can change.
    m_bubble->show();
    const QPoint topLeft = _onlyAudioHint->mapToGlobal(QPoint(0, 0));
    // Centres the bubble above the button, its lower edge at the button's top. With the 16-pixel
    // button at (500, 300) and a bubble of 200 by 40, it goes to x = 500 + 8 - 100 = 408 and y =
    // 260.
    m_bubble->move(topLeft.x() + _onlyAudioHint->width() / 2 - m_bubble->width() / 2, topLeft.y() - m_bubble->height());
}

void RecordSettingsPage::hideOnlyAudioHint()
{
    // There is no bubble before the first hover.
    if (m_bubble)
        m_bubble->hide();
    _onlyAudioHint->setIcon(QIcon(QLatin1String(kHintIcon)));
}

void RecordSettingsPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        _retranslate();
    // The base class gets the event in any case, language changes included.
    BasePagerWidget::changeEvent(event);
}
