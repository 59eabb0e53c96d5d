/*
 * Drives the text laid over the meeting video: conference captions pushed by the SDK, the AI
 * caption panel, and the interpretation dialogs with the interpreter's language switch. A caption
 * push is stored in members and then laid out from them, so later window, bar and call changes can
 * redo the layout without a new push. The AI panel gets its on or off state from the tool bar, the
 * interpretation languages and group mode, and its anchor from the subtitle and bottom bars.
 * initAICaptionHandler has to run before the caption button state or the display area is
 * refreshed.
 */
#include "meetingcaptions.h"

#include "baseframelesswidget.h"
#include "baselabel.h"
#include "closelater.h"
#include "kyaicaptionhandler.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kycontainerwidget.h"
#include "kymeetingdataprovider.h"
#include "kyplaintext.h"
#include "kystatisticsmanager.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "kytoolbar.h"
#include "kytoolbarcontroller.h"
#include "logmessage.h"
#include "meetingnotifywidget.h"
#include "meetingsettings.h"
#include "meetingwindowframe.h"
#include "subtitlebar.h"
#include "translateadapator.h"
#include "translatepassview.h"
#include "translationdialog.h"
#include "translatordialog.h"

#include <QCoreApplication>
#include <QTimer>

namespace {
constexpr char kCaptionTag[] = "[UAICap]";
constexpr int kStatisticsCategory = 4;
// SubtitleBar takes these positions in setCaption and returns them from position(), which
// refreshAICaptionViewAnchor compares with kCaptionBottom.
constexpr int kCaptionTop = 0;
constexpr int kCaptionMiddle = 1;
constexpr int kCaptionBottom = 2;
constexpr int kSizeSmall = 0;
constexpr int kSizeMiddle = 1;
constexpr int kSizeLarge = 2;
constexpr int kOpaque = 255;
constexpr int kTransparencyScale = 100;
// The more menu's interpretation entry.
constexpr int kEntryTranslate = 6;
// Type of a push in which the host assigned or closed this endpoint's listening channel.
constexpr int kHostAssignment = 2;
// The listener dialog re-reads its channels once the channel switch has settled.
constexpr int kChannelRefreshDelayMs = 500;
// The interpreter's language switch sits this far above the bottom of its container.
constexpr int kPassViewBottom = 76;

// Makes a std::string so that == against a literal compares characters, not pointers.
std::string text(const PyxaSDK::KyString &value)
{
    return std::string(value.c_str());
}

// "#RRGGBB" with the alpha put in front ("#AARRGGBB") and read back as one number, then the alpha set again.
QColor backgroundWithAlpha(const QString &hex, int alpha)
{
    QString digits = hex.trimmed();
    if (digits.startsWith(QLatin1Char('#')))
        digits.remove(0, 1);
    // Alpha 127 and "#336699" give "7F336699".
    const QString argb = QString::number(alpha, 16).toUpper().rightJustified(2, QLatin1Char('0')) + digits;
    bool ok = false;
    const uint value = argb.toUInt(&ok, 16);
    // fromRgba keeps the alpha byte, which fromRgb would ignore. Text that is not a hex number
    // falls back to black, which starts opaque, so the alpha has to be set again below.
    QColor color = ok ? QColor::fromRgba(value) : QColor(Qt::black);
    color.setAlpha(alpha);
    return color;
}
} // namespace

MeetingCaptions::MeetingCaptions(WindowParts parts, QObject *parent) : QObject(parent), _parts(std::move(parts)) {}

MeetingCaptions::~MeetingCaptions() = default;

// Call it once: another call would build a second bar and connect the caption signal again, so one
// push would be handled twice.
void MeetingCaptions::initSubtitleBar()
{
    MeetingNotifyWidget *notice = _parts.noticeBar();
    _subtitleBar = new SubtitleBar(notice);
    _subtitleBar->stackUnder(notice);
    _subtitleBar->move(0, 0);
    _subtitleBar->hide();
    // A queued connection finds its argument type by name, so the type is registered under its
    // short name before the connect. The check skips a name that is already known.
    if (QMetaType::type("KyConfCaption") == QMetaType::UnknownType)
        qRegisterMetaType<PyxaSdkAdaptor::KyConfCaption>("KyConfCaption");
    connect(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigConfCaptionChanged, this,
            &MeetingCaptions::onConfCaptionChanged);
    // The AI panel may be anchored to this bar, and the choice depends on the bar's visibility and
    // position, so a change of either picks the anchor again.
    connect(_subtitleBar, &SubtitleBar::visibleChanged, this, [this] { refreshAICaptionViewAnchor(); });
    connect(_subtitleBar, &SubtitleBar::positionChanged, this, [this] { refreshAICaptionViewAnchor(); });
}

void MeetingCaptions::attachTranslateAdapter()
{
    // Until this has run, call states are not passed on and the caption button is judged by a
    // default-constructed source.
    _translateAdapter = Translate::TransLateAdapator::getInstance();
}

void MeetingCaptions::initAICaptionHandler()
{
    _aiCaptionHandler = new KyAICaptionHandler(_parts.window);
    const QMargins margins = _parts.window->contentsMargins();
    const int sideBar = _parts.frame->sideBar->isVisible() ? _parts.frame->sideBar->width() : 0;
    // A visible side bar is added to the right margin: a margin of 8 and a side bar of 300 keep
    // the panel 308 away from the right edge.
    _aiCaptionHandler->setDisplayArea(margins.left(), margins.top(), margins.right() + sideBar, margins.bottom());

    // In share-join mode the language-support answer is not connected, so it does not change the
    // tool bar's caption button.
    if (!_parts.shareJoinMode())
        connect(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigAICaptionLanguageSupportResult, this,
                &MeetingCaptions::onRefreshAISubtitleView);
}

SubtitleBar *MeetingCaptions::subtitleBar() const
{
    return _subtitleBar;
}

TranslationDialog *MeetingCaptions::translationDialog() const
{
    return _translationDialog;
}

TranslatorDialog *MeetingCaptions::translatorDialog() const
{
    return _translatorDialog;
}

TranslatePassView *MeetingCaptions::languageSwitch() const
{
    return _translatePassView;
}

QWidget *MeetingCaptions::_overlayParent() const
{
    KyContainerWidget *container = _parts.overlayContainer();
    // The cast gives both branches one type. The window stands in when there is no overlay
    // container, so callers need no null check of their own.
    return container ? static_cast<QWidget *>(container) : _parts.window;
}

// ---------------------------------------------------------------------------------------------------------------------
// AI captions

void MeetingCaptions::onRefreshAISubtitleView(bool support)
{
    // Availability goes to the tool bar first, because the refresh below reads it back from there.
    _parts.toolBar()->setCaptionAvailable(support);
    refreshAICaptionBtnState();
}

// Decides whether AI captions may run: the tool bar must offer them, no interpretation between two
// different languages may be active, and the participant must not be in a group. Source language 1
// with target 2 therefore turns them off, while equal ids leave them allowed outside a group.
void MeetingCaptions::refreshAICaptionBtnState()
{
    const bool visible = _parts.toolBar()->isCaptionAvailable();
    // Stays false when the tool bar offers no captions, so that case ends in the switch-off branch
    // below.
    bool enable = false;
    if (visible) {
        const Translate::TranlationSource source =
            _translateAdapter ? _translateAdapter->translationSource() : Translate::TranlationSource();
        const bool trans = source.sourceLanguageId != source.targetLanguageId;
        const bool inGroup = _parts.inGroup();
        enable = !trans && !inGroup;
        const bool supportEn = _aiCaptionHandler->isEnglishSupported();
        _parts.toolBar()->setCaptionMenuAvailable(supportEn);
        _parts.toolBar()->setCaptionEnabled(enable);
        logMessage(kCaptionTag, 2, "%s trans:%d,inGroup:%d,enable:%d,supportEn:%d",
                   "MeetingWindow::_refreshAICaptionBtnState", trans, inGroup, enable, supportEn);
    }
    const bool opened = _parts.toolBar()->isCaptionOpened();
    logMessage(kCaptionTag, 2, "%s enable:%d, visible:%d, opend:%d", "MeetingWindow::_refreshAICaptionBtnState", enable,
               visible, opened);
    // When allowed, the panel follows the button's open state. Otherwise it is switched off
    // whatever the button says, and the second argument tells whether that is because captions are
    // not offered at all.
    if (enable)
        _aiCaptionHandler->setCaptionEnabled(opened, false);
    else
        _aiCaptionHandler->setCaptionEnabled(false, !visible);
}

void MeetingCaptions::refreshAICaptionViewVisible(bool visible)
{
    // Passing true does not force the panel open; it comes back only if the tool bar still has
    // captions opened.
    _aiCaptionHandler->setCaptionEnabled(_parts.toolBar()->isCaptionOpened() && visible, false);
}

void MeetingCaptions::refreshAICaptionViewAnchor()
{
    // The subtitle bar's signals can arrive before the handler is created, and a disabled panel
    // needs no anchor.
    if (!_aiCaptionHandler || !_aiCaptionHandler->isEnabled())
        return;
    const bool barsShown = _parts.frame->bottomBar->isVisible() || _parts.frame->bottomBarHolder->isVisible();
    // The tool bar anchors the panel only where it lies over the video; below the video area the panel sits at the
    // bottom of the overlay itself.
    QWidget *overlay = _overlayParent();
    QWidget *anchor = overlay->isAncestorOf(_parts.frame->bottomBarHolder) ? _parts.frame->bottomBarHolder : overlay;
    // With subtitles at the bottom, the panel is anchored to them if the bars are hidden or the
    // always-show-toolbar setting is on (the default). If the bars are shown and the setting is
    // off, the anchor chosen above stays. Without bottom subtitles, hidden bars move the anchor to
    // the overlay.
    if (_subtitleBar && _subtitleBar->isVisible() && _subtitleBar->position() == kCaptionBottom) {
        if (!barsShown || KyCache::instance()->getBool(KyCacheKeys::settingAlwaysShowToolbar(), true))
            anchor = _subtitleBar;
    } else if (!barsShown) {
        anchor = overlay;
    }
    _aiCaptionHandler->setAnchor(anchor);
}

void MeetingCaptions::refreshAICaptionViewMargins()
{
    const QMargins margins = _parts.window->contentsMargins();
    // Here live mode, not the side bar's current visibility, decides whether its width is added to
    // the right margin.
    const int side = _parts.liveMode() ? _parts.frame->sideBar->width() : 0;
    _aiCaptionHandler->setDisplayArea(margins.left(), margins.top(), margins.right() + side, margins.bottom());
}

// ---------------------------------------------------------------------------------------------------------------------
// Conference captions

void MeetingCaptions::onConfCaptionChanged(PyxaSdkAdaptor::KyConfCaption caption)
{
    const std::string action = text(caption.action);
    const std::string content = text(caption.content);
    const std::string location = text(caption.location);
    KyStatisticsManager::getInstance()->report(kStatisticsCategory, QStringLiteral("subtitle"));
    logMessage(kCaptionTag, 2, "%s actionstr=%s scroll=%d content=%s %s %s", "MeetingWindow::onConfCaptionChanged",
               action.c_str(), caption.scroll, content.c_str(), caption.fontColor.c_str(), location.c_str());
    if (action == "cancel") {
        // Both the flag and the text are cleared: the flag stops applyConfCaption and
        // refreshSubtitleBar, while followWindowMove decides by the text alone and would show the
        // bar again if the old text stayed.
        _captionShown = false;
        if (_subtitleBar)
            _subtitleBar->hide();
        _captionText.clear();
        return;
    }
    _captionShown = true;
    if (!_subtitleBar)
        initSubtitleBar();
    // A transparency outside 0..100 would wrap the alpha: keep it inside.
    const int transparency = qBound(0, QString::fromUtf8(caption.opacity.c_str()).toInt(), kTransparencyScale);
    // An opacity of "50" gives 127.5, cut to 127; "150" is first limited to 100 and gives 255.
    // Text that is not a number reads as 0, fully transparent.
    const int alpha = int(transparency / double(kTransparencyScale) * kOpaque);
    _captionBackground = backgroundWithAlpha(QString::fromUtf8(caption.backgroundColor.c_str()), alpha);
    _captionTextColor = QColor(QString::fromUtf8(caption.fontColor.c_str()));
    // An unknown location falls back to the bottom, as an unknown size below falls back to large.
    _captionPosition = location == "top" ? kCaptionTop : location == "middle" ? kCaptionMiddle : kCaptionBottom;
    _captionScroll = caption.scroll != 0;
    const std::string size = text(caption.fontSize);
    _captionSize = size == "small" ? kSizeSmall : size == "middle" ? kSizeMiddle : kSizeLarge;
    _captionText = QString::fromStdString(content);
    // Comes last, since the layout reads the members set above.
    applyConfCaption();
}

void MeetingCaptions::followCallState(const PyxaSDK::KyCallStateInfo &state)
{
    if (_translateAdapter)
        _translateAdapter->callStateInfo = state;
}

void MeetingCaptions::onCallConnected()
{
    if (_captionShown)
        applyConfCaption();
}

void MeetingCaptions::refreshSubtitleBar()
{
    SubtitleBar *subtitles = subtitleBar();
    if (!subtitles)
        return;
    // A push with empty content still sets the flag, so the text is tested too and no empty bar
    // appears.
    if (_captionShown && !_captionText.isEmpty()) {
        applyConfCaption();
        subtitles->show();
    } else {
        subtitles->hide();
    }
}

void MeetingCaptions::closeInterpretation()
{
    if (_translateAdapter)
        _translateAdapter->reset();
    closeAndDeleteLater(translationDialog());
    closeAndDeleteLater(translatorDialog());
    closeAndDeleteLater(languageSwitch());
}

// The tool bar's open state is left alone, so resumeAiCaptions can restore the panel from it.
void MeetingCaptions::suspendAiCaptions()
{
    if (_aiCaptionHandler)
        _aiCaptionHandler->setCaptionEnabled(false, false);
}

void MeetingCaptions::resumeAiCaptions()
{
    if (_aiCaptionHandler)
        _aiCaptionHandler->setCaptionEnabled(_parts.toolBar()->isCaptionOpened(), false);
}

void MeetingCaptions::followCaptionView()
{
    refreshAICaptionViewMargins();
    refreshAICaptionViewAnchor();
}

// The bottom bar's visibility affects the AI panel's anchor, and a subtitle bar on screen is laid
// out again with the current video size.
void MeetingCaptions::followBottomBar()
{
    refreshAICaptionViewAnchor();
    SubtitleBar *subtitles = subtitleBar();
    if (subtitles && subtitles->isVisible())
        applyConfCaption();
}

void MeetingCaptions::followWindowMove()
{
    if (SubtitleBar *subtitles = subtitleBar()) {
        applyConfCaption();
        // Visibility follows the text: the bar stays hidden before the first caption and after a
        // cancel.
        subtitles->setVisible(!_captionText.isEmpty());
    }
}

// Reads the video holder's size on every call, which is why callers use it to reflow after a
// resize or move. Does nothing before the first caption or after a cancel.
void MeetingCaptions::applyConfCaption()
{
    if (!_subtitleBar || !_captionShown)
        return;
    _subtitleBar->setCaption(_captionPosition, _captionScroll, _captionSize, _parts.frame->videoHolder->width(),
                             _parts.frame->videoHolder->height(), _captionTextColor, _captionBackground, _captionText,
                             0, 0);
}

// ---------------------------------------------------------------------------------------------------------------------
// Interpretation

// Toasts over the notice bar in the application's language: the Chinese text in Chinese, the English one otherwise.
void MeetingCaptions::_showLanguageToast(const QString &chinese, const QString &english)
{
    // Lower-casing lets "zh_CN" match as well.
    const bool isChinese = BaseLabel::language().toLower() == QLatin1String("zh_cn");
    KyToast::instance()->showToast(isChinese ? chinese : english, _parts.noticeBar());
}

// Sorts a push into four cases, tested in this order: a host assignment, an interpreter (two
// languages and channels), a listener (channels without a full language pair), and no channels.
// The first match returns, so the order matters: a host assignment that also carries channels must
// not reach the later cases.
void MeetingCaptions::onTranslateStateChanged(Translate::TranlationSource source, bool isTranslator)
{
    Translate::TransLateAdapator *adapter = Translate::TransLateAdapator::getInstance();
    PyxaSdkAdaptor *sdk = PyxaSdkAdaptor::getInstance();
    sdk->log("onTranslateStateChanged11111");
    if (_parts.shareJoinMode()) {
        sdk->log("onTranslateStateChanged222222");
        return;
    }
    // Done before the cases because they return early. It reads the languages from the attached
    // adapter, not from the source argument.
    refreshAICaptionBtnState();
    if (source.type == kHostAssignment) {
        sdk->log("onTranslateStateChanged333333");
        closeAndDeleteLater(_translatePassView);
        // Cleared at once, since the object itself is deleted later: the null tests in the
        // interpreter case and in onTranslatorSureConfig decide from these pointers whether to
        // build a new one.
        _translatePassView = nullptr;
        closeAndDeleteLater(_translatorDialog);
        _translatorDialog = nullptr;
        // A positive id, such as 3, names the assigned channel in the toast; 0 or less means the
        // channel was closed.
        if (source.languageId > 0)
            _showLanguageToast(QCoreApplication::translate("MeetingWindow", "管理员已为您指定翻译通道为%1通道")
                                   .arg(KyPlainText::isolated(QString::fromStdString(source.channelNameZh))),
                               QStringLiteral("The administrator has set %1 translation channel for you")
                                   .arg(KyPlainText::isolated(QString::fromStdString(source.channelNameEn))));
        else
            _showLanguageToast(QCoreApplication::translate("MeetingWindow", "管理员已为您关闭翻译通道"),
                               QStringLiteral("The administrator has turned off translation channel for you"));
        if (_translationDialog && _translationDialog->isVisible())
            _translationDialog->refreshChannels();
        return;
    }

    const bool interpreter = source.sourceLanguageId > 0 && source.targetLanguageId > 0 && !source.channels.empty();
    if (interpreter) {
        sdk->log("onTranslateStateChanged4444444");
        closeAndDeleteLater(_translationDialog);
        _translationDialog = nullptr;
        if (_parts.moreMenu()) {
            _parts.moreMenu()->setButtonVisible(kEntryTranslate, true);
            // An interpreter sees the entry but cannot open the listener dialog from it.
            _parts.moreMenu()->updateSettingButtonEnable(kEntryTranslate, false);
        }
        // An existing dialog is reused for repeated pushes, so its confirm signal is connected
        // once per dialog. A new one is centred: 400 wide in a notice bar of 1000 starts at 300.
        if (!_translatorDialog) {
            _translatorDialog = new TranslatorDialog(_parts.noticeBar());
            if (_parts.noticeBar())
                _translatorDialog->move((_parts.noticeBar()->width() - _translatorDialog->width()) / 2,
                                        (_parts.noticeBar()->height() - _translatorDialog->height()) / 2);
            connect(_translatorDialog, &TranslatorDialog::sigSureTranslate, this,
                    &MeetingCaptions::onTranslatorSureConfig);
        }
        if (isTranslator) {
            _translatorDialog->show();
            adapter->openTranslatorChannel(source.targetLanguageId);
        }
        // Passed on whether or not the dialog was just shown, so one already open follows the new
        // source.
        _translatorDialog->setTranslationSource(source);
        return;
    }

    sdk->log("onTranslateStateChanged5555555");
    closeAndDeleteLater(_translatePassView);
    _translatePassView = nullptr;
    closeAndDeleteLater(_translatorDialog);
    _translatorDialog = nullptr;
    if (!source.channels.empty()) {
        sdk->log("onTranslateStateChanged666666");
        if (_parts.moreMenu()) {
            _parts.moreMenu()->setButtonVisible(kEntryTranslate, true);
            _parts.moreMenu()->updateSettingButtonEnable(kEntryTranslate, true);
        }
        if (source.leave) {
            adapter->configLanguage(-1, false, true);
            adapter->resetOriginal();
        } else {
            adapter->openTranslatorChannel(-1);
        }
        // The dialog is tested when the timer fires, because it may have been closed or replaced
        // during the delay. With this as context, the timer does nothing once the object is gone.
        QTimer::singleShot(kChannelRefreshDelayMs, this, [this] {
            if (_translationDialog && _translationDialog->isVisible())
                _translationDialog->refreshChannels();
        });
        return;
    }
    sdk->log("onTranslateStateChanged777777");
    closeAndDeleteLater(_translationDialog);
    _translationDialog = nullptr;
    if (_parts.moreMenu()) {
        _parts.moreMenu()->setButtonVisible(kEntryTranslate, false);
        adapter->configLanguage(-1, false, true);
        adapter->resetOriginal();
    }
    // A language pair without channels, such as 1 and 2 with an empty list, is not an interpreter
    // above and ends here, before the adapter is reset.
    if (source.sourceLanguageId > 0 && source.targetLanguageId > 0) {
        sdk->log("onTranslateStateChanged888888");
        return;
    }
    sdk->log("onTranslateStateChanged9999999");
    adapter->openTranslatorChannel(-1);
    adapter->configLanguage(-1, false, true);
    adapter->reset();
}

void MeetingCaptions::showTranslationDialog()
{
    // An earlier dialog is closed first, so the member refers to the newest one.
    closeAndDeleteLater(_translationDialog);
    _translationDialog = new TranslationDialog(_overlayParent());
    _translationDialog->show();
    connect(_translationDialog, &TranslationDialog::sigTranslateDialogClose, this,
            &MeetingCaptions::onCloseTranslationDialog);
}

void MeetingCaptions::onCloseTranslationDialog()
{
    // Runs from the dialog's own close signal, so deletion has to wait until that signal has
    // returned.
    closeAndDeleteLater(_translationDialog);
    _translationDialog = nullptr;
}

void MeetingCaptions::onConfigTranslationSuccess(int languageid, bool closeOriginal)
{
    onCloseTranslationDialog();
    Translate::TransLateAdapator::getInstance()->configLanguage(languageid, closeOriginal, true);
}

void MeetingCaptions::onTranslationConfigResult(bool success)
{
    if (!success)
        KyToast::instance()->showToast(QCoreApplication::translate("MeetingWindow", "该翻译通道已失效，请重新选择"),
                                       _parts.noticeBar());
}

// The interpreter's language switch sits centred over the notice bar, just above the tool bar.
void MeetingCaptions::placeLanguageSwitch()
{
    // The switch must already exist. With a notice bar 1000 wide, a container 700 high and a
    // switch of 200 by 40, it lands at x = 400 and y = 700 - 40 - 76 = 584.
    QWidget *container = _overlayParent();
    const int noticeWidth = _parts.noticeBar() ? _parts.noticeBar()->width() : container->width();
    _translatePassView->move((noticeWidth - _translatePassView->width()) / 2,
                             container->height() - _translatePassView->height() - kPassViewBottom);
}

void MeetingCaptions::onTranslatorSureConfig(Translate::TranlationSource source)
{
    // The dialog is the sender of this signal, hence the deferred deletion.
    closeAndDeleteLater(_translatorDialog);
    _translatorDialog = nullptr;
    QWidget *container = _overlayParent();
    // A switch that is still there is reused and gets the new source below, so its language signal
    // is not connected twice.
    if (!_translatePassView) {
        _translatePassView = new TranslatePassView(container);
        connect(_translatePassView, &TranslatePassView::sigToLanguageIdChanged, this,
                [](int languageId) { Translate::TransLateAdapator::getInstance()->openTranslatorChannel(languageId); });
    }
    // Placed before it is shown, so it does not appear first at an old position.
    placeLanguageSwitch();
    _translatePassView->show();
    _translatePassView->setTranslationSource(source);
}
