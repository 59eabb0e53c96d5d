// The meeting window's captions and interpretation: when the AI caption button is usable and where the caption view
// sits, the host's conference caption (its bar, colours, place and size), and the reactions to every
// interpretation state the service pushes, with the listener and interpreter dialogs and the interpreter's
// language switch.
#include "meetingwindow.h"

#include "baselabel.h"
#include "grouphandler.h"
#include "kyaicaptionhandler.h"
#include "kycache.h"
#include "kycontainerwidget.h"
#include "kymeetingdataprovider.h"
#include "kyplaintext.h"
#include "kystatisticsmanager.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "kytoolbarcontroller.h"
#include "logmessage.h"
#include "meetingcontrol.h"
#include "meetingsettings.h"
#include "meetingwindowui.h"
#include "subtitlebar.h"
#include "translateadapator.h"
#include "translatepassview.h"
#include "translationdialog.h"
#include "translatordialog.h"

#include <QTimer>

namespace {
// Handles AI captions, the host's caption and interpretation as three flows that meet in a few
// places. A caption push is turned into the _caption members and then drawn from them, so it can
// be drawn again without a new push. An interpretation push first refreshes the AI caption button,
// then takes one of four paths: host assignment, interpreter, listener, or no channels. An
// interpreter's confirmed dialog gives way to the language switch, whose choices go to the
// adapter. Dialog pointers are set to null on closing because later code tests them to decide
// whether to create or reuse.
constexpr char kCaptionTag[] = "[UAICap]";
constexpr char kAlwaysShowToolbarKey[] = "vantor://qt.user.service/setting/alwaysShowToolbar";
constexpr int kStatisticsCategory = 4;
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

// Copies through the C string, so the result ends at the first null character.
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
    // Alpha is padded to two digits so that the colour digits keep their places: alpha 5 with
    // "102030" gives "05102030", while an unpadded "5102030" would shift the number. Alpha 127
    // gives "7F102030".
    const QString argb = QString::number(alpha, 16).toUpper().rightJustified(2, QLatin1Char('0')) + digits;
    bool ok = false;
    const uint value = argb.toUInt(&ok, 16);
    // Digits that are not hexadecimal, or a number beyond 32 bits, fall back to black.
    QColor color = ok ? QColor::fromRgba(value) : QColor(Qt::black);
    // The black fallback starts opaque, so the alpha has to be set here for it as well.
    color.setAlpha(alpha);
    return color;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------------
// AI captions

void MeetingWindow::_onRefreshAISubtitleView(bool support)
{
    // Store the availability first, because the refresh below reads it back from the tool bar.
    _toolBarController->setCaptionAvailable(support);
    _refreshAICaptionBtnState();
}

// Captions are usable only when the tool bar offers them, no interpretation runs and the user is
// not in a group. The handler is then told to follow the opened state or to switch off, so call
// this after a change to any of these.
void MeetingWindow::_refreshAICaptionBtnState()
{
    const bool visible = _toolBarController->isCaptionAvailable();
    bool enable = false;
    if (visible) {
        const Translate::TranlationSource source =
            _translateAdapter ? _translateAdapter->translationSource() : Translate::TranlationSource();
        // Two different ids mean interpretation between languages: source 1 and target 2 give
        // trans true, which disables the captions. Equal ids count as no interpretation.
        const bool trans = source.sourceLanguageId != source.targetLanguageId;
        const bool inGroup = _control->groupHandler() && _control->groupHandler()->isInGroup();
        enable = !trans && !inGroup;
        const bool supportEn = _aiCaptionHandler->isEnglishSupported();
        _toolBarController->setCaptionMenuAvailable(supportEn);
        _toolBarController->setCaptionEnabled(enable);
        logMessage(kCaptionTag, 2, "%s trans:%d,inGroup:%d,enable:%d,supportEn:%d",
                   "MeetingWindow::_refreshAICaptionBtnState", trans, inGroup, enable, supportEn);
    }
    const bool opened = _toolBarController->isCaptionOpened();
    logMessage(kCaptionTag, 2, "%s enable:%d, visible:%d, opend:%d", "MeetingWindow::_refreshAICaptionBtnState", enable,
               visible, opened);
    // While the button is usable, the handler follows its opened state. Otherwise captions go off
    // whatever that state is, and the second argument is true only when the button is not
    // available at all.
    if (enable)
        _aiCaptionHandler->setCaptionEnabled(opened, false);
    else
        _aiCaptionHandler->setCaptionEnabled(false, !visible);
}

// Leaves the tool bar's opened state alone, so a later call with true brings the captions back
// only if they are still switched on there.
void MeetingWindow::_refreshAICaptionViewVisible(bool visible)
{
    _aiCaptionHandler->setCaptionEnabled(_toolBarController->isCaptionOpened() && visible, false);
}

// Chooses between the tool bar holder, the conference caption bar and the overlay. The choice
// depends on what is visible now, so it has to be made again when one of them appears or goes.
void MeetingWindow::_refreshAICaptionViewAnchor()
{
    if (!_aiCaptionHandler || !_aiCaptionHandler->isEnabled())
        return;
    const bool barsShown = _ui->bottom_bar->isVisible() || _ui->bottom_bar_holder->isVisible();
    // The tool bar anchors the panel only where it lies over the video; below the video area the panel sits at the
    // bottom of the overlay itself.
    QWidget *overlay = _overlayParent();
    QWidget *anchor = overlay->isAncestorOf(_ui->bottom_bar_holder) ? _ui->bottom_bar_holder : overlay;
    // A conference caption at the bottom takes the place next to the tool bar, so the panel
    // attaches to that caption instead. With the bars shown and the setting off, the anchor chosen
    // above stays.
    if (_subtitleBar && _subtitleBar->isVisible() && _subtitleBar->position() == kCaptionBottom) {
        if (!barsShown || KyCache::instance()->getBool(QLatin1String(kAlwaysShowToolbarKey), true))
            anchor = _subtitleBar;
    } else if (!barsShown) {
        anchor = overlay;
    }
    _aiCaptionHandler->setAnchor(anchor);
}

void MeetingWindow::_refreshAICaptionViewMargins()
{
    const QMargins margins = contentsMargins();
    const int side = _liveMode ? _ui->wgt_sidebar->width() : 0;
    // The sidebar's width is added to the right margin in live mode, so a margin of 8 and a
    // sidebar of 300 reserve 308.
    _aiCaptionHandler->setDisplayArea(margins.left(), margins.top(), margins.right() + side, margins.bottom());
}

// ---------------------------------------------------------------------------------------------------------------------
// Conference captions

void MeetingWindow::onConfCaptionChanged(PyxaSdkAdaptor::KyConfCaption caption)
{
    const std::string action = text(caption.action);
    const std::string content = text(caption.content);
    const std::string location = text(caption.location);
    KyStatisticsManager::getInstance()->report(kStatisticsCategory, QStringLiteral("subtitle"));
    logMessage(kCaptionTag, 2, "%s actionstr=%s scroll=%d content=%s %s %s", "MeetingWindow::onConfCaptionChanged",
               action.c_str(), caption.scroll, content.c_str(), caption.fontColor.c_str(), location.c_str());
    // A cancel keeps the bar object for the next caption. Clearing the flag matters as much as
    // hiding the bar, since _applyConfCaption would otherwise draw the old caption again.
    if (action == "cancel") {
        _captionShown = false;
        if (_subtitleBar)
            _subtitleBar->hide();
        _captionText.clear();
        return;
    }
    // Must be set before _applyConfCaption runs, which returns at once while it is false.
    _captionShown = true;
    if (!_subtitleBar)
        _initSubtitleBar();
    // A transparency outside 0..100 would wrap the alpha: keep it inside.
    const int transparency = qBound(0, QString::fromUtf8(caption.opacity.c_str()).toInt(), kTransparencyScale);
    // The higher the value, the more solid the background: 100 gives 255, 50 gives 127.5 cut to
    // 127, and text that is not a number reads as 0, fully transparent. Dividing as double keeps
    // values below 100 from becoming 0.
    const int alpha = int(transparency / double(kTransparencyScale) * kOpaque);
    _captionBackground = backgroundWithAlpha(QString::fromUtf8(caption.backgroundColor.c_str()), alpha);
    _captionTextColor = QColor(QString::fromUtf8(caption.fontColor.c_str()));
    // An unknown or empty location means the bottom.
    _captionPosition = location == "top" ? kCaptionTop : location == "middle" ? kCaptionMiddle : kCaptionBottom;
    _captionScroll = caption.scroll != 0;
    const std::string size = text(caption.fontSize);
    // An unknown or empty size means large.
    _captionSize = size == "small" ? kSizeSmall : size == "middle" ? kSizeMiddle : kSizeLarge;
    _captionText = QString::fromStdString(content);
    _applyConfCaption();
}

// Sends the stored caption with the video area's present width and height, so it can be repeated
// after that area changes size. It does nothing before the first caption or after a cancel.
void MeetingWindow::_applyConfCaption()
{
    if (!_subtitleBar || !_captionShown)
        return;
    _subtitleBar->setCaption(_captionPosition, _captionScroll, _captionSize, _ui->video_holder->width(),
                             _ui->video_holder->height(), _captionTextColor, _captionBackground, _captionText, 0, 0);
}

// ---------------------------------------------------------------------------------------------------------------------
// Interpretation

// Toasts over the notice bar in the application's language: the Chinese text in Chinese, the English one otherwise.
void MeetingWindow::_showLanguageToast(const QString &chinese, const QString &english)
{
    // Lower-casing lets "zh_CN" and "zh_cn" both match.
    const bool isChinese = BaseLabel::language().toLower() == QLatin1String("zh_cn");
    KyToast::instance()->showToast(isChinese ? chinese : english, _notifyWidget);
}

void MeetingWindow::onTranslateStateChanged(Translate::TranlationSource source, bool isTranslator)
{
    Translate::TransLateAdapator *adapter = Translate::TransLateAdapator::getInstance();
    PyxaSdkAdaptor *sdk = PyxaSdkAdaptor::getInstance();
    sdk->log("onTranslateStateChanged11111");
    // In this mode the push is dropped before it touches any dialog, menu entry or channel.
    if (_isShareJoinMode()) {
        sdk->log("onTranslateStateChanged222222");
        return;
    }
    // Done before the branches, as each of them returns on its own. It reads the adapter's source,
    // not the one passed in here.
    _refreshAICaptionBtnState();
    // Tested first, so a host assignment is handled the same way even if the push also carries
    // interpreter languages. The interpreter's switch and dialog are closed.
    if (source.type == kHostAssignment) {
        sdk->log("onTranslateStateChanged333333");
        _closeMember(_translatePassView);
        _translatePassView = nullptr;
        _closeMember(_translatorDialog);
        _translatorDialog = nullptr;
        // A positive id is the assigned channel; zero or less means the host closed it.
        if (source.languageId > 0)
            _showLanguageToast(tr("管理员已为您指定翻译通道为%1通道")
                                   .arg(KyPlainText::isolated(QString::fromStdString(source.channelNameZh))),
                               QStringLiteral("The administrator has set %1 translation channel for you")
                                   .arg(KyPlainText::isolated(QString::fromStdString(source.channelNameEn))));
        else
            _showLanguageToast(tr("管理员已为您关闭翻译通道"),
                               QStringLiteral("The administrator has turned off translation channel for you"));
        if (_translationDialog && _translationDialog->isVisible())
            _translationDialog->refreshChannels();
        return;
    }

    // All three conditions are needed. Languages 1 and 2 with an empty channel list do not count
    // and end in the last branch.
    const bool interpreter = source.sourceLanguageId > 0 && source.targetLanguageId > 0 && !source.channels.empty();
    if (interpreter) {
        sdk->log("onTranslateStateChanged4444444");
        _closeMember(_translationDialog);
        _translationDialog = nullptr;
        if (_meetingSettings) {
            // The entry stays visible but disabled for an interpreter, whose listener dialog has
            // just been closed.
            _meetingSettings->setButtonVisible(kEntryTranslate, true);
            _meetingSettings->updateSettingButtonEnable(kEntryTranslate, false);
        }
        // Later pushes reuse the open dialog, which keeps its position and a single connection;
        // connecting again would run onTranslatorSureConfig twice for one confirmation.
        if (!_translatorDialog) {
            _translatorDialog = new TranslatorDialog(_notifyWidget);
            if (_notifyWidget)
                _translatorDialog->move((_notifyWidget->width() - _translatorDialog->width()) / 2,
                                        (_notifyWidget->height() - _translatorDialog->height()) / 2);
            connect(_translatorDialog, &TranslatorDialog::sigSureTranslate, this,
                    &MeetingWindow::onTranslatorSureConfig);
        }
        // Without isTranslator the dialog is still created and given the source below, but it is
        // not shown and no channel is opened.
        if (isTranslator) {
            _translatorDialog->show();
            adapter->openTranslatorChannel(source.targetLanguageId);
        }
        _translatorDialog->setTranslationSource(source);
        return;
    }

    sdk->log("onTranslateStateChanged5555555");
    // From here on the endpoint is no longer an interpreter, so both interpreter widgets go.
    _closeMember(_translatePassView);
    _translatePassView = nullptr;
    _closeMember(_translatorDialog);
    _translatorDialog = nullptr;
    if (!source.channels.empty()) {
        sdk->log("onTranslateStateChanged666666");
        if (_meetingSettings) {
            _meetingSettings->setButtonVisible(kEntryTranslate, true);
            _meetingSettings->updateSettingButtonEnable(kEntryTranslate, true);
        }
        // Leaving resets the listening language and the original sound; otherwise only the
        // interpreter channel is given -1 in place of a language id.
        if (source.leave) {
            adapter->configLanguage(-1, false, true);
            adapter->resetOriginal();
        } else {
            adapter->openTranslatorChannel(-1);
        }
        // Passing this as context cancels the call if the window is destroyed first. The dialog is
        // tested again when the timer fires, as it may have been closed meanwhile.
        QTimer::singleShot(kChannelRefreshDelayMs, this, [this] {
            if (_translationDialog && _translationDialog->isVisible())
                _translationDialog->refreshChannels();
        });
        return;
    }
    sdk->log("onTranslateStateChanged777777");
    _closeMember(_translationDialog);
    _translationDialog = nullptr;
    if (_meetingSettings) {
        _meetingSettings->setButtonVisible(kEntryTranslate, false);
        adapter->configLanguage(-1, false, true);
        adapter->resetOriginal();
    }
    // Both languages are set but there are no channels: stop before the full reset below.
    if (source.sourceLanguageId > 0 && source.targetLanguageId > 0) {
        sdk->log("onTranslateStateChanged888888");
        return;
    }
    sdk->log("onTranslateStateChanged9999999");
    // Reached only with no channels and at least one language id not positive.
    adapter->openTranslatorChannel(-1);
    adapter->configLanguage(-1, false, true);
    adapter->reset();
}

// Closes the previous dialog first, so only one exists at a time, and connects each new one
// afresh.
void MeetingWindow::showTranslationDialog()
{
    _closeMember(_translationDialog);
    _translationDialog = new TranslationDialog(_overlayParent());
    _translationDialog->show();
    connect(_translationDialog, &TranslationDialog::sigTranslateDialogClose, this,
            &MeetingWindow::onCloseTranslationDialog);
}

void MeetingWindow::onCloseTranslationDialog()
{
    _closeMember(_translationDialog);
    _translationDialog = nullptr;
}

// The listener's choice was accepted: the dialog goes first, then the adapter receives the
// language.
void MeetingWindow::onConfigTranslationSuccess(int languageid, bool closeOriginal)
{
    onCloseTranslationDialog();
    Translate::TransLateAdapator::getInstance()->configLanguage(languageid, closeOriginal, true);
}

void MeetingWindow::onTranslationConfigResult(bool success)
{
    // Success stays silent; only a failure tells the user to choose again.
    if (!success)
        KyToast::instance()->showToast(tr("该翻译通道已失效，请重新选择"), _notifyWidget);
}

// The interpreter's language switch sits centred over the notice bar, just above the tool bar.
void MeetingWindow::_placeLanguageSwitch()
{
    QWidget *container = _overlayParent();
    const int noticeWidth = _notifyWidget ? _notifyWidget->width() : container->width();
    // Needs an existing _translatePassView. With a container 800 high and a view 60 high, the top
    // is 800 - 60 - 76 = 664.
    _translatePassView->move((noticeWidth - _translatePassView->width()) / 2,
                             container->height() - _translatePassView->height() - kPassViewBottom);
}

void MeetingWindow::onTranslatorSureConfig(Translate::TranlationSource source)
{
    _closeMember(_translatorDialog);
    _translatorDialog = nullptr;
    QWidget *container = _overlayParent();
    // The switch is created on the first confirmation and reused afterwards, so its signal is
    // connected once; each language chosen in it opens that channel.
    if (!_translatePassView) {
        _translatePassView = new TranslatePassView(container);
        connect(_translatePassView, &TranslatePassView::sigToLanguageIdChanged, this,
                [](int languageId) { Translate::TransLateAdapator::getInstance()->openTranslatorChannel(languageId); });
    }
    _placeLanguageSwitch();
    _translatePassView->show();
    _translatePassView->setTranslationSource(source);
}
