/*
 * Shows expert audio and video options in combo boxes that are driven by one table, boxSpecs. Each
 * row ties a box to its option code, its two store keys and its items, and the methods find the
 * widget through the row's object name. The constructor builds the form, fills the boxes, then
 * loads the stored choices and sends them to the SDK. A later choice goes through
 * onComboActivated, which stores it and either sends it or shows a restart hint; restoring the
 * defaults drives the same handler. Restarting is left to a function installed with setRebooter.
 */
#include "mediamanualsettingpage.h"

#include "apputils.h"
#include "basepagerwidget.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycombobox.h"
#include "kydialog.h"
#include "kyseam.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "sdkmetatypes.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {
// Shared by all pages of the process, so one call of setRebooter serves every page created before
// or after it.
KySeam<MediaManualSettingPage::Rebooter> g_rebooter;

using KyMediaManualItem = PyxaSDK::KyMediaManualItem;

// Option codes of the media engine.
constexpr int32_t kOptionOsProcessing = 0;
constexpr int32_t kOptionEchoCancellation = 1;
constexpr int32_t kOptionNoiseSuppression = 2;
// This option has no box on the page. Its value comes from a stored switch and is sent by
// _loadAndSend only.
constexpr int32_t kOptionVoiceEnhancement = 4;
constexpr int32_t kOptionEncodeAcceleration = 5;
constexpr int32_t kOptionDecodeAcceleration = 6;
constexpr int32_t kOptionCaptureMethod = 7;
constexpr int32_t kOptionRenderMethod = 8;
// Value codes of voice enhancement.
constexpr int32_t kVoiceEnhancementOn = 1;
constexpr int32_t kVoiceEnhancementOff = 0;
constexpr int kRestoreConfirm = 1;

// One box item: its source text (in this page's translation context unless `verbatim`) and its value code.
struct ItemSpec
{
    const char *text;
    int32_t value;
    // The vendor's names of capture and render methods are shown as they are, in every language.
    bool verbatim = false;
};

// One option box: its object name, option code, its two keys, the value key's default and its items.
struct BoxSpec
{
    // Must equal the object name that _buildForm gives the box: _fillBoxes, _setItemTexts and
    // _loadAndSend use the result of findChild without a null check, and specOf finds the row by
    // it.
    const char *name;
    int32_t option;
    // The keys are held as functions and called at each load and store. One key keeps the item's
    // position for the box, the other its value code for the SDK, so a choice writes both.
    QString (*indexKey)();
    QString (*valueKey)();
    // Has to equal the value of the first item. With nothing stored the box shows index 0 while
    // the SDK is sent this default; for the operating-system box both mean 2, its "关闭" item.
    int32_t valueDefault;
    // Positions are stored, so inserting or reordering items changes what an already stored index
    // selects. The first item is also the one that _restoreDefaults returns to.
    QVector<ItemSpec> items;
};

// Built once, on first use, and never changed, so the pointers handed out by specOf stay valid.
// QT_TRANSLATE_NOOP only marks a text for the translation tools; the lookup happens in
// _setItemTexts.
const QVector<BoxSpec> &boxSpecs()
{
    static const QVector<BoxSpec> specs = {
        {"comboBox_AudioManual_useOsHandle",
         kOptionOsProcessing,
         &KyCacheKeys::settingUseOsHandle,
         &KyCacheKeys::settingUseOsHandleData,
         2,
         {{QT_TRANSLATE_NOOP("MediaManualSettingPage", "关闭"), 2},
          {QT_TRANSLATE_NOOP("MediaManualSettingPage", "自动"), 1}}},
        {"comboBox_AudioManual_cleanReplyVoice",
         kOptionEchoCancellation,
         &KyCacheKeys::settingCleanReplyVoice,
         &KyCacheKeys::settingCleanReplyVoiceData,
         0,
         {{QT_TRANSLATE_NOOP("MediaManualSettingPage", "自动"), 0},
          {QT_TRANSLATE_NOOP("MediaManualSettingPage", "增强"), 6},
          {QT_TRANSLATE_NOOP("MediaManualSettingPage", "关闭"), 2}}},
        {"comboBox_AudioManual_backgroundNoise",
         kOptionNoiseSuppression,
         &KyCacheKeys::settingBackNoise,
         &KyCacheKeys::settingBackNoiseData,
         0,
         {{QT_TRANSLATE_NOOP("MediaManualSettingPage", "自动"), 0},
          {QT_TRANSLATE_NOOP("MediaManualSettingPage", "关闭"), 2},
          {QT_TRANSLATE_NOOP("MediaManualSettingPage", "低"), 3},
          {QT_TRANSLATE_NOOP("MediaManualSettingPage", "中(有键盘声，旁边说话声干扰时使用)"), 4},
          {QT_TRANSLATE_NOOP("MediaManualSettingPage", "高(适合更嘈杂环境)"), 5}}},
        {"comboBox_VideoManual_encodeSpeed",
         kOptionEncodeAcceleration,
         &KyCacheKeys::settingEncodeSpeed,
         &KyCacheKeys::settingEncodeSpeedData,
         0,
         {{QT_TRANSLATE_NOOP("MediaManualSettingPage", "自动"), 0},
          {QT_TRANSLATE_NOOP("MediaManualSettingPage", "禁用（软编码）"), 7}}},
        {"comboBox_VideoManual_decodeSpeed",
         kOptionDecodeAcceleration,
         &KyCacheKeys::settingDecodeSpeed,
         &KyCacheKeys::settingDecodeSpeedData,
         0,
         {{QT_TRANSLATE_NOOP("MediaManualSettingPage", "自动"), 0},
          {QT_TRANSLATE_NOOP("MediaManualSettingPage", "禁用（软解码）"), 7}}},
        {"comboBox_VideoManual_capture",
         kOptionCaptureMethod,
         &KyCacheKeys::settingCpature,
         &KyCacheKeys::settingCpatureData,
         0,
         {{QT_TRANSLATE_NOOP("MediaManualSettingPage", "自动"), 0},
          {"DirectShow", 11, true},
          {"MediaFundation", 12, true}}},
        {"comboBox_VideoManual_render",
         kOptionRenderMethod,
         &KyCacheKeys::settingRender,
         &KyCacheKeys::settingRenderData,
         0,
         {{QT_TRANSLATE_NOOP("MediaManualSettingPage", "自动"), 0},
          {"Direct3D11", 9, true},
          {"Direct3D9", 13, true},
          {"Windows GDI", 14, true},
          {"OpenGL", 15, true}}},
    };
    return specs;
}

const BoxSpec *specOf(const QString &objectName)
{
    for (const BoxSpec &spec : boxSpecs()) {
        if (objectName == QLatin1String(spec.name))
            return &spec;
    }
    return nullptr;
}

// The SDK's record carries the option code in its name field and the value code in its type field:
// noise suppression at "低" is name 2, type 3.
KyMediaManualItem record(int32_t option, int32_t value)
{
    KyMediaManualItem item;
    item.name = option;
    item.type = value;
    return item;
}

KyComboBox *optionBox(QWidget *parent, const char *name, QSize size)
{
    auto *box = new KyComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setFixedSize(size);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QLabel *textLabel(QWidget *parent, const char *name)
{
    auto *text = new QLabel(parent);
    text->setObjectName(QLatin1String(name));
    return text;
}

QLabel *linkLabel(QWidget *parent, const char *name)
{
    QLabel *link = textLabel(parent, name);
    link->setCursor(Qt::PointingHandCursor);
    return link;
}

// A restart hint: the link "重启" followed by its explanation, hidden until a method changes.
QHBoxLayout *restartHint(QLabel *link, QLabel *text)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(2);
    row->addWidget(link);
    row->addWidget(text);
    row->addStretch();
    // Hidden explicitly, because Qt shows a child along with its parent unless the child itself
    // was hidden.
    link->hide();
    text->hide();
    return row;
}

// The type is tested first, since the cast is valid only for a mouse event.
bool isLeftPress(QEvent *event)
{
    return event->type() == QEvent::MouseButtonPress &&
           static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
}
} // namespace

void MediaManualSettingPage::setRebooter(Rebooter rebooter)
{
    g_rebooter.set(std::move(rebooter));
}

void MediaManualSettingPage::_reboot()
{
    // Taken into a local so that the function tested is also the one called. With none installed,
    // only the log line is written.
    const Rebooter rebooter = g_rebooter.get();
    logMessage("UI", 2, "%s %s", "MediaManualSettingPage::reboot", rebooter ? "restarting" : "no restart installed");
    if (rebooter)
        rebooter();
}

MediaManualSettingPage::MediaManualSettingPage(QWidget *parent) : QWidget(parent)
{
    // The steps build on each other: _fillBoxes looks up the widgets that _buildForm named, and
    // _loadAndSend can select a stored index only once the items exist.
    _buildForm();
    setStyleSheet(BasePagerWidget::readStyleSheet(QStringLiteral(":/stylesheet/style_settings_mediaManual.qss")));
    for (QWidget *watched : {static_cast<QWidget *>(bt_AudioManual_back),
                             static_cast<QWidget *>(label_AudioManual_notice_click),
                             static_cast<QWidget *>(label_rebot), static_cast<QWidget *>(label_rebot_2)})
        watched->installEventFilter(this);
    KySdkMetaTypes::registerAs<KyMediaManualItem>("PyxaSDK::KyMediaManualItem");
    _fillBoxes();
    _loadAndSend();
}

MediaManualSettingPage::~MediaManualSettingPage()
{
    // The dialog is created without a parent, so Qt does not delete it with the page; one still
    // open has to be disposed of here.
    if (restoreDialog)
        restoreDialog->deleteLater();
}

KyDialog *MediaManualSettingPage::restoreDefaultsDialog() const
{
    return restoreDialog;
}

void MediaManualSettingPage::_buildForm()
{
    setObjectName(QStringLiteral("MediaManualSettingPage"));
    // A QWidget subclass without its own paintEvent needs this attribute for a style-sheet
    // background to be painted.
    setAttribute(Qt::WA_StyledBackground, true);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(40, 20, 20, 20);
    root->setSpacing(12);

    bt_AudioManual_back = new QPushButton(this);
    bt_AudioManual_back->setObjectName(QStringLiteral("bt_AudioManual_back"));
    bt_AudioManual_back->setIcon(QIcon(QStringLiteral(":/res/login/icon-back@2x.png")));
    bt_AudioManual_back->setIconSize(QSize(16, 16));
    bt_AudioManual_back->setStyleSheet(QStringLiteral("text-align : left;"));
    bt_AudioManual_back->setCursor(Qt::PointingHandCursor);
    bt_AudioManual_back->setFocusPolicy(Qt::NoFocus);

    label_AudioManual_notice = textLabel(this, "label_AudioManual_notice");
    label_AudioManual_notice->setWordWrap(true);
    // Watched for its resize events, which make eventFilter wrap the hint again; the clickable
    // widgets get their filter in the constructor.
    label_AudioManual_notice->installEventFilter(this);
    auto *noticeRow = new QHBoxLayout;
    noticeRow->setSpacing(0);
    label_AudioManual_notice_2 = textLabel(this, "label_AudioManual_notice_2");
    label_AudioManual_notice_click = linkLabel(this, "label_AudioManual_notice_click");
    noticeRow->addWidget(label_AudioManual_notice_2);
    noticeRow->addWidget(label_AudioManual_notice_click);
    noticeRow->addStretch();

    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));

    page_Audio = new QWidget(stackedWidget);
    page_Audio->setObjectName(QStringLiteral("page_Audio"));
    page_Audio->setAttribute(Qt::WA_StyledBackground, true);
    auto *audioColumn = new QVBoxLayout(page_Audio);
    audioColumn->setContentsMargins(0, 8, 0, 0);
    audioColumn->setSpacing(8);
    const QSize audioBox(526, 32);
    label_AudioManual_notice_3 = textLabel(page_Audio, "label_AudioManual_notice_3");
    comboBox_AudioManual_useOsHandle = optionBox(page_Audio, "comboBox_AudioManual_useOsHandle", audioBox);
    label_AudioManual_notice_4 = textLabel(page_Audio, "label_AudioManual_notice_4");
    comboBox_AudioManual_cleanReplyVoice = optionBox(page_Audio, "comboBox_AudioManual_cleanReplyVoice", audioBox);
    label_5 = textLabel(page_Audio, "label_5");
    comboBox_AudioManual_backgroundNoise = optionBox(page_Audio, "comboBox_AudioManual_backgroundNoise", audioBox);
    for (QWidget *widget :
         {static_cast<QWidget *>(label_AudioManual_notice_3), static_cast<QWidget *>(comboBox_AudioManual_useOsHandle),
          static_cast<QWidget *>(label_AudioManual_notice_4),
          static_cast<QWidget *>(comboBox_AudioManual_cleanReplyVoice), static_cast<QWidget *>(label_5),
          static_cast<QWidget *>(comboBox_AudioManual_backgroundNoise)})
        audioColumn->addWidget(widget);
    audioColumn->addStretch();

    page_Video = new QWidget(stackedWidget);
    page_Video->setObjectName(QStringLiteral("page_Video"));
    page_Video->setAttribute(Qt::WA_StyledBackground, true);
    auto *videoGrid = new QGridLayout(page_Video);
    videoGrid->setContentsMargins(0, 8, 0, 0);
    videoGrid->setHorizontalSpacing(16);
    videoGrid->setVerticalSpacing(8);
    const QSize videoBox(302, 32);
    label = textLabel(page_Video, "label");
    label_2 = textLabel(page_Video, "label_2");
    label_3 = textLabel(page_Video, "label_3");
    label_4 = textLabel(page_Video, "label_4");
    comboBox_VideoManual_encodeSpeed = optionBox(page_Video, "comboBox_VideoManual_encodeSpeed", videoBox);
    comboBox_VideoManual_decodeSpeed = optionBox(page_Video, "comboBox_VideoManual_decodeSpeed", videoBox);
    comboBox_VideoManual_capture = optionBox(page_Video, "comboBox_VideoManual_capture", videoBox);
    comboBox_VideoManual_render = optionBox(page_Video, "comboBox_VideoManual_render", videoBox);
    label_rebot = linkLabel(page_Video, "label_rebot");
    label_6 = textLabel(page_Video, "label_6");
    label_rebot_2 = linkLabel(page_Video, "label_rebot_2");
    label_8 = textLabel(page_Video, "label_8");
    // Captions stand in rows 0 and 2, their boxes in rows 1 and 3, the restart hints in row 4. The
    // empty row 5 and column 2 take the spare space, so the boxes stay at the top left.
    videoGrid->addWidget(label, 0, 0);
    videoGrid->addWidget(label_2, 0, 1);
    videoGrid->addWidget(comboBox_VideoManual_encodeSpeed, 1, 0);
    videoGrid->addWidget(comboBox_VideoManual_decodeSpeed, 1, 1);
    videoGrid->addWidget(label_3, 2, 0);
    videoGrid->addWidget(label_4, 2, 1);
    videoGrid->addWidget(comboBox_VideoManual_capture, 3, 0);
    videoGrid->addWidget(comboBox_VideoManual_render, 3, 1);
    videoGrid->addLayout(restartHint(label_rebot, label_6), 4, 0);
    videoGrid->addLayout(restartHint(label_rebot_2, label_8), 4, 1);
    videoGrid->setRowStretch(5, 1);
    videoGrid->setColumnStretch(2, 1);

    stackedWidget->addWidget(page_Audio);
    stackedWidget->addWidget(page_Video);
    stackedWidget->setCurrentWidget(page_Audio);

    root->addWidget(bt_AudioManual_back, 0, Qt::AlignLeft);
    auto *hintLines = new QVBoxLayout;
    hintLines->setSpacing(2);
    hintLines->addWidget(label_AudioManual_notice);
    hintLines->addLayout(noticeRow);
    root->addLayout(hintLines);
    root->addWidget(stackedWidget, 1);
    _retranslate();
}

void MediaManualSettingPage::_retranslate()
{
    bt_AudioManual_back->setText(tr("返回"));
    label_AudioManual_notice_click->setText(tr("恢复默认配置"));
    label_AudioManual_notice_3->setText(tr("使用操作系统进行音频处理"));
    label_AudioManual_notice_4->setText(tr("回声消除"));
    label_5->setText(tr("背景噪音抑制"));
    label->setText(tr("视频编码硬件加速"));
    label_2->setText(tr("视频解码硬件加速"));
    label_3->setText(tr("视频采集方法"));
    label_4->setText(tr("视频渲染方法"));
    for (QLabel *link : {label_rebot, label_rebot_2})
        link->setText(tr("重启"));
    for (QLabel *text : {label_6, label_8})
        text->setText(tr("后配置生效"));
    _setHintTexts();
}

// The hint runs over two labels and ends in the restore link. The first part is kept unwrapped in
// m_hintText, so that it can be broken anew for each width; the second goes straight into its
// label.
void MediaManualSettingPage::_setHintTexts()
{
    if (mediaType == KyMediaManualVideo) {
        m_hintText =
            tr("通常无需设置，系统自动为您选择最合适的方案。如果您不了解操作的后果，请勿随意修改配置，出现视频问题"
               "时，请在");
        label_AudioManual_notice_2->setText(tr("专业人员的帮助下进行视频频配置。如果您不小心进行了修改，您还可一键"));
    } else {
        m_hintText =
            tr("通常无需设置，系统自动为您选择最合适的方案。如果您不了解操作的后果，请勿随意修改配置，出现音频问题"
               "时，请在");
        label_AudioManual_notice_2->setText(tr("专业人员的帮助下进行音频配置。如果您不小心进行了修改，您还可一键"));
    }
    _wrapHint();
}

// The hint's first line runs on into the second label: when it needs two lines it breaks between clauses, so its
// last words lead into the second line instead of standing alone.
void MediaManualSettingPage::_wrapHint()
{
    const int width = label_AudioManual_notice->contentsRect().width();
    // Setting the text can lay the label out again and bring another resize, so nothing is done
    // when neither the width nor the text has changed. The shown text is compared without its line
    // breaks, which relies on wrapAtClauses adding nothing else.
    if (width == m_hintWidth && label_AudioManual_notice->text().remove(QLatin1Char('\n')) == m_hintText)
        return;
    m_hintWidth = width;
    // Applies the style sheet's font now; otherwise the text could be measured with a font other
    // than the one it is drawn in.
    label_AudioManual_notice->ensurePolished();
    label_AudioManual_notice->setText(
        AppUtils::wrapAtClauses(m_hintText, label_AudioManual_notice->fontMetrics(), width));
}

void MediaManualSettingPage::_fillBoxes()
{
    for (const BoxSpec &spec : boxSpecs()) {
        auto *box = findChild<KyComboBox *>(QLatin1String(spec.name));
        box->setStyle(KyComboBox::plainStyle());
        // The box takes ownership of the view and deletes the one it had.
        box->setView(new QListView(box));
        for (const ItemSpec &item : spec.items)
            box->addItem(QString(), QVariant::fromValue(record(spec.option, item.value)));
        // activated: the user's choices only, never the loading below.
        connect(box, QOverload<int>::of(&QComboBox::activated), this, &MediaManualSettingPage::onComboActivated);
    }
    // The items were added with empty texts, so that the first fill and a language change set them
    // in the same way.
    _setItemTexts();
}

void MediaManualSettingPage::_setItemTexts()
{
    for (const BoxSpec &spec : boxSpecs()) {
        auto *box = findChild<KyComboBox *>(QLatin1String(spec.name));
        for (int i = 0; i < spec.items.size(); ++i) {
            const ItemSpec &item = spec.items.at(i);
            // Changes the shown text only. The selection and the item's record stay, so a language
            // change neither stores nor sends anything.
            box->setItemText(i, item.verbatim ? QLatin1String(item.text) : tr(item.text));
        }
    }
}

// Brings the boxes and the SDK in line with the store as soon as the page is created. With nothing
// stored, the records sent are, as option and value, 0 and 2, then 1, 2, 4, 5 and 6 each with 0.
void MediaManualSettingPage::_loadAndSend()
{
    KyCache *cache = KyCache::instance();
    for (const BoxSpec &spec : boxSpecs())
        findChild<KyComboBox *>(QLatin1String(spec.name))->setCurrentIndex(cache->getInt32(spec.indexKey(), 0));
    // The capture and render methods reach the SDK through its start-up record, not here.
    QVector<KyMediaManualItem> items;
    for (const BoxSpec &spec : boxSpecs()) {
        // Voice enhancement has no row in the table, so its record is slipped in just before
        // encoding, which keeps the option codes in rising order.
        if (spec.option == kOptionEncodeAcceleration) {
            items.append(record(kOptionVoiceEnhancement, cache->getBool(KyCacheKeys::settingEnhanceVoice(), false)
                                                             ? kVoiceEnhancementOn
                                                             : kVoiceEnhancementOff));
        }
        if (spec.option == kOptionCaptureMethod || spec.option == kOptionRenderMethod)
            continue;
        // The stored value is sent, not one derived from the box: a stored noise index of 4
        // selects the fifth item, while the value 5 comes from its own key.
        items.append(record(spec.option, cache->getInt32(spec.valueKey(), spec.valueDefault)));
    }
    PyxaSdkAdaptor::getInstance()->setManualMedia(items);
}

void MediaManualSettingPage::setMediaManualType(KyMediaManualType type)
{
    mediaType = type;
    // Each call clears the restart hints, so they show only for a method changed since the page
    // was last set to a type.
    for (QLabel *hint : {label_rebot, label_6, label_rebot_2, label_8})
        hint->hide();
    if (type == KyMediaManualVideo)
        stackedWidget->setCurrentWidget(page_Video);
    else if (type == KyMediaManualAudio)
        stackedWidget->setCurrentWidget(page_Audio);
    else
        return;
    _setHintTexts();
}

// Runs for a user's choice and, during a restore, for each box that changes. The box is known only
// through sender(), so a direct call returns without storing anything. Choosing "中" for noise
// stores index 3 and value 4 and sends option 2 with value 4; choosing "DirectShow" stores 1 and
// 11, shows the restart hint and sends nothing.
void MediaManualSettingPage::onComboActivated(int index)
{
    const auto *box = qobject_cast<const QComboBox *>(sender());
    const BoxSpec *spec = box ? specOf(box->objectName()) : nullptr;
    if (!spec)
        return;
    const QVariant data = box->itemData(index);
    const bool hasRecord = data.canConvert<KyMediaManualItem>();
    // An item without a record is stored with value 0, and the test further down keeps it from
    // being sent.
    const KyMediaManualItem item = hasRecord ? data.value<KyMediaManualItem>() : record(spec->option, 0);
    KyCache *cache = KyCache::instance();
    cache->set(qint32(index), spec->indexKey());
    cache->set(qint32(item.type), spec->valueKey());
    if (spec->option == kOptionCaptureMethod) {
        label_rebot->show();
        label_6->show();
    } else if (spec->option == kOptionRenderMethod) {
        label_rebot_2->show();
        label_8->show();
    } else if (hasRecord) {
        logMessage("UI", 2, "(ManualMedia) user choose item name:%d type:%d", item.name, item.type);
        // Only the changed option goes out here, whereas loading sends the whole list.
        PyxaSdkAdaptor::getInstance()->setManualMedia({item});
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// Back, restart and restore

bool MediaManualSettingPage::eventFilter(QObject *watched, QEvent *event)
{
    // The label gets its width from the layout, also after the page's own resize (when the page was hidden).
    if (watched == label_AudioManual_notice && event->type() == QEvent::Resize)
        _wrapHint();
    // A resize of the hint label also leaves through here, so the label still handles it itself
    // after the wrapping.
    if (!isLeftPress(event))
        return QWidget::eventFilter(watched, event);
    if (watched == bt_AudioManual_back) {
        // The type comes from the page on display, so the receiver can return to the settings page
        // that matches what the user sees.
        const bool video = stackedWidget->currentWidget()->objectName() == QLatin1String("page_Video");
        emit mediaManualBack(video ? KyMediaManualVideo : KyMediaManualAudio);
        // Returning true keeps the press from the button, which therefore never emits clicked; the
        // signal above is the only reaction.
        return true;
    }
    if (watched == label_rebot || watched == label_rebot_2) {
        _reboot();
        return true;
    }
    if (watched == label_AudioManual_notice_click) {
        _showRestoreDialog();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MediaManualSettingPage::_showRestoreDialog()
{
    auto *dialog = new KyDialog(KyDialog::ContentText, KyDialog::BottomButtons, nullptr);
    dialog->setMessage(tr("确认要恢复默认配置吗?确定后客户端将重启"));
    dialog->addButton(tr("取消"), KyDialogButton::White);
    dialog->addButton(tr("确定"), KyDialogButton::Blue);
    // The answer arrives through this signal, so the result of showCenter is not used. A sign of 1
    // restores, any other only closes. With the page as context, a dialog that outlives it for a
    // moment no longer calls into it.
    connect(dialog, &KyDialog::clickedButton, this, [this, dialog](int sign) {
        if (sign == kRestoreConfirm)
            _restoreDefaults();
        dialog->close();
        dialog->deleteLater();
    });
    restoreDialog = dialog;
    dialog->showCenter(QApplication::activeWindow(), false);
}

// Resets the boxes of the current type only: from the video options the audio choices stay, and
// the other way round. Voice enhancement has no box and keeps its stored value. If only the
// capture box stood on "DirectShow", it alone runs the handler, which stores index 0 and value 0.
void MediaManualSettingPage::_restoreDefaults()
{
    logMessage("UI", 2, "%s type:%d", "MediaManualSettingPage::restoreDefaults", int(mediaType));
    QVector<KyComboBox *> boxes;
    for (const BoxSpec &spec : boxSpecs())
        boxes.append(findChild<KyComboBox *>(QLatin1String(spec.name)));
    // Each box that moves runs the handler as a choice would: its keys are rewritten and, for audio and codec
    // boxes, its record is sent. Boxes already on their first item write and send nothing. Only for this reset:
    // afterwards a user's choice runs the handler once again, through activated.
    for (KyComboBox *box : qAsConst(boxes))
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &MediaManualSettingPage::onComboActivated, Qt::UniqueConnection);
    const QWidget *page = mediaType == KyMediaManualVideo ? page_Video : page_Audio;
    for (KyComboBox *box : qAsConst(boxes)) {
        // Each box was created as a child of its page, so the parent tells which type it belongs
        // to.
        if (box->parentWidget() == page)
            box->setCurrentIndex(0);
    }
    for (KyComboBox *box : qAsConst(boxes))
        disconnect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                   &MediaManualSettingPage::onComboActivated);
    // By now the handlers have run and their writes are done. The timer is tied to the page, so no
    // restart follows if the page is destroyed during the delay.
    QTimer::singleShot(kRestoreRebootDelayMs, this, &MediaManualSettingPage::_reboot);
}

void MediaManualSettingPage::changeEvent(QEvent *event)
{
    // The test on stackedWidget skips a language change while there is no form to translate. Item
    // texts are renewed separately, as _retranslate covers the labels and buttons only.
    if (event->type() == QEvent::LanguageChange && stackedWidget) {
        _retranslate();
        _setItemTexts();
    }
    QWidget::changeEvent(event);
}
