// The option boxes of the general settings page: auto login, dual monitor, the call options, the electronic
// nameplate, the sharing options and the energy-saving mode, with the hover tips of three of them.

#include "aifacemanager.h"
#include "buttonhoverwatcher.h"
#include "commonsettingsform.h"
#include "commonsettingspage.h"
#include "kybubblewidget.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {
constexpr int kBubbleArrowBottom = 2;
const char *const kTipIcon = ":/res/SettingsPage/waitcomment.png";
const char *const kTipIconHover = ":/res/SettingsPage/iwaitcomment.png";
// The login window reads only "TRUE"; the other text is kept as every earlier client wrote it.
const char *const kAutoLoginOn = "TRUE";
const char *const kAutoLoginOff = "FLASE";
} // namespace

void CommonSettingsPage::_loadAutoLogin()
{
    m_form->cb_auto_login->setChecked(KyCache::instance()->getString(KyCacheKeys::loginAutoLoginStatus()) ==
                                      QLatin1String(kAutoLoginOn));
    connect(m_form->cb_auto_login, &QCheckBox::clicked, this, &CommonSettingsPage::updateAutoLoginToDB,
            Qt::UniqueConnection);
}

void CommonSettingsPage::updateAutoLoginToDB()
{
    KyCache::instance()->set(QString::fromLatin1(m_form->cb_auto_login->isChecked() ? kAutoLoginOn : kAutoLoginOff),
                             KyCacheKeys::loginAutoLoginStatus());
}

void CommonSettingsPage::on_cb_alwaysShowToolbar_stateChanged(int state)
{
    m_alwaysShowToolbar = state != Qt::Unchecked;
    KyCache::instance()->set(m_alwaysShowToolbar, KyCacheKeys::settingAlwaysShowToolbar());
}

void CommonSettingsPage::on_cb_enter_sound_stateChanged(int state)
{
    KyCache::instance()->set(state == Qt::Checked, KyCacheKeys::settingEnterSound());
}

void CommonSettingsPage::on_cb_no_disturb_in_call_stateChanged(int state)
{
    PyxaSdkAdaptor::getInstance()->setNoDisturbInCall(state == Qt::Checked);
}

void CommonSettingsPage::on_cb_hostMeeting_noDisturb_stateChanged(int state)
{
    PyxaSdkAdaptor::getInstance()->setNoDisturbInHosting(state == Qt::Checked);
}

void CommonSettingsPage::on_cb_recall_stateChanged(int state)
{
    PyxaSdkAdaptor::getInstance()->setEnableCallRecovery(state == Qt::Checked);
}

void CommonSettingsPage::_initDualWindow()
{
    m_form->cb_dual_window->setChecked(KyCache::instance()->getBool(KyCacheKeys::settingDualWindow(), false));
    connect(m_form->cb_dual_window, &QCheckBox::clicked, this,
            [](bool checked) { KyCache::instance()->set(checked, KyCacheKeys::settingDualWindow()); });
    _watchTip(m_form->bt_dual_tips, &m_dualTipBubble,
              QT_TRANSLATE_NOOP("CommonSettingsPage", "在两个显示器上分别显示参会者的视频和屏幕共享内容"));
}

void CommonSettingsPage::_initFaceSwitch()
{
    AIFaceManager *face = AIFaceManager::getInstance();
    m_form->face_view->setVisible(face->isAuth());
    m_form->eb_check->setChecked(face->isEBSwitchOn());
    connect(face, &AIFaceManager::sigFaceAuthChanged, this, &CommonSettingsPage::onFaceAuthChanged);
    connect(face, &AIFaceManager::sigFaceEBChanged, this, &CommonSettingsPage::onEBChanged);
    connect(m_form->eb_check, &QCheckBox::clicked, face, &AIFaceManager::switchEB);
}

void CommonSettingsPage::onFaceAuthChanged(bool authorised)
{
    m_form->face_view->setVisible(authorised);
}

void CommonSettingsPage::onEBChanged(bool on)
{
    m_form->eb_check->setChecked(on);
}

void CommonSettingsPage::_initContentEnhance()
{
    KyCache *cache = KyCache::instance();
    const bool value = cache->getBool(KyCacheKeys::settingVideoContentEnhance(), false);
    connect(m_form->cb_share_enhance, &QCheckBox::clicked, this, [](bool checked) {
        KyCache::instance()->set(checked, KyCacheKeys::settingVideoContentEnhance());
        PyxaSdkAdaptor::getInstance()->setRemoteContentSharpenEnabled(checked);
    });
    m_form->cb_share_enhance->setChecked(value);
    // The SDK gets the stored choice once, when the page is built.
    cache->set(value, KyCacheKeys::settingVideoContentEnhance());
    PyxaSdkAdaptor::getInstance()->setRemoteContentSharpenEnabled(value);
}

// Runs at construction and for every client configuration: the row shows once the service allows separate windows.
void CommonSettingsPage::_initShareWindows()
{
    const bool allowed = PyxaSdkAdaptor::getInstance()->isMultiContent();
    m_form->widget_share->setVisible(allowed);
    m_form->cb_share_echo_local_content->hide();
    if (!allowed)
        return;
    KyCache *cache = KyCache::instance();
    m_form->cb_share_multi_window->setChecked(cache->getBool(KyCacheKeys::settingMultiShareWindow(), false));
    if (!m_shareWindowsConnected) {
        m_shareWindowsConnected = true;
        connect(m_form->cb_share_multi_window, &QCheckBox::clicked, this, [this](bool checked) {
            KyCache::instance()->set(checked, KyCacheKeys::settingMultiShareWindow());
            m_form->cb_share_echo_local_content->setVisible(checked);
            if (!checked) {
                m_form->cb_share_echo_local_content->setChecked(false);
                KyCache::instance()->set(false, KyCacheKeys::settingEchoLocalShareWindow());
            }
        });
        _watchTip(m_form->bt_share_multi_window_tips, &m_shareTipBubble,
                  QT_TRANSLATE_NOOP("CommonSettingsPage", "会议中共享内容以独立窗口弹出"));
        connect(m_form->cb_share_echo_local_content, &QCheckBox::clicked, this, [](bool checked) {
            KyCache::instance()->set(checked, KyCacheKeys::settingEchoLocalShareWindow());
        });
    }
    m_form->cb_share_echo_local_content->setVisible(m_form->cb_share_multi_window->isChecked());
    m_form->cb_share_echo_local_content->setChecked(
        cache->getBool(KyCacheKeys::settingEchoLocalShareWindow(), false));
}

void CommonSettingsPage::_initLowPerfMode()
{
    m_form->cb_lowPerMode->setChecked(KyCache::instance()->getBool(KyCacheKeys::settingPerModeState(), false));
    _applyLowPerfLater();
    connect(m_form->cb_lowPerMode, &QCheckBox::clicked, this, &CommonSettingsPage::_onLowPerfClicked);
    _watchTip(m_form->bt_lowPerModeInfo, &m_lowPerfTipBubble,
              QT_TRANSLATE_NOOP("CommonSettingsPage", "当前设备性能不足时，优先保障音视频不卡顿"));
}

// The SDK gets the mode stored when the call fires, so the last value written wins.
void CommonSettingsPage::_applyLowPerfLater()
{
    QTimer::singleShot(kLowPerfDelayMs, this, [] {
        PyxaSdkAdaptor::getInstance()->setLowPerfMode(
            KyCache::instance()->getBool(KyCacheKeys::settingPerModeState(), false));
    });
}

void CommonSettingsPage::_onLowPerfClicked(bool checked)
{
    KyCache *cache = KyCache::instance();
    cache->set(checked, KyCacheKeys::settingPerModeState());
    // The user has decided: the adaptor's own performance check leaves the mode alone from now on.
    cache->set(true, KyCacheKeys::settingPerModeUserHaveBeenChecked());
    PyxaSdkAdaptor::getInstance()->setLowPerfMode(checked);
}

void CommonSettingsPage::on_sigLowPerfMode(bool on)
{
    logMessage("UI", 2, "line: %d, func: %s", __LINE__, "CommonSettingsPage::on_sigLowPerfMode");
    m_form->cb_lowPerMode->setChecked(on);
    KyCache::instance()->set(on, KyCacheKeys::settingPerModeState());
    _applyLowPerfLater();
}

void CommonSettingsPage::_loadShareSound()
{
    const qint32 options = KyCache::instance()->getInt32(KyCacheKeys::shareContentOptions(), 0);
    m_form->cb_share_capture_audio->setChecked(options & 1);
    connect(m_form->cb_share_capture_audio, &QCheckBox::clicked, this, &CommonSettingsPage::_onShareSoundClicked,
            Qt::UniqueConnection);
}

// Bit 0 is the share-sound choice; the other bits belong to other options and are kept.
void CommonSettingsPage::_onShareSoundClicked(bool checked)
{
    KyCache *cache = KyCache::instance();
    qint32 options = cache->getInt32(KyCacheKeys::shareContentOptions(), 0);
    options = checked ? (options | 1) : (options & ~1);
    cache->set(options, KyCacheKeys::shareContentOptions());
}

void CommonSettingsPage::showEvent(QShowEvent *event)
{
    // Other windows (the in-meeting device dialog) write these keys too.
    KyCache *cache = KyCache::instance();
    m_form->cb_dual_window->setChecked(cache->getBool(KyCacheKeys::settingDualWindow(), false));
    m_form->cb_lowPerMode->setChecked(cache->getBool(KyCacheKeys::settingPerModeState(), false));
    m_alwaysShowToolbar = cache->getBool(KyCacheKeys::settingAlwaysShowToolbar(), true);
    m_form->cb_alwaysShowToolbar->setChecked(m_alwaysShowToolbar);
    BasePagerWidget::showEvent(event);
}

// The bubble sits centred above the button while the pointer is over it.
void CommonSettingsPage::_watchTip(QPushButton *button, KyBubbleWidget **bubble, const char *text)
{
    button->setIcon(QIcon(QLatin1String(kTipIcon)));
    button->setIconSize(QSize(12, 12));
    auto *watcher = new ButtonHoverWatcher(button);
    watcher->setEnterAction([this, button, bubble, text] {
        // Qt also reports an enter to a button that is not on screen (its page hidden, as while a meeting runs, when
        // the share options appear): no tip then, or it would float at a place computed from no place.
        if (!button->isVisible())
            return;
        button->setIcon(QIcon(QLatin1String(kTipIconHover)));
        if (!*bubble)
            *bubble = new KyBubbleWidget(QString(), this, kBubbleArrowBottom);
        (*bubble)->setText(QCoreApplication::translate("CommonSettingsPage", text));
        (*bubble)->show();
        const QPoint topLeft = button->mapToGlobal(QPoint(0, 0));
        (*bubble)->move(topLeft.x() + button->width() / 2 - (*bubble)->width() / 2, topLeft.y() - (*bubble)->height());
    });
    watcher->setLeaveAction([button, bubble] {
        if (*bubble)
            (*bubble)->hide();
        button->setIcon(QIcon(QLatin1String(kTipIcon)));
    });
    button->installEventFilter(watcher);
}
