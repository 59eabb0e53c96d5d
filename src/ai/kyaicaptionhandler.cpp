/*
 * Sits between the SDK, which is told the spoken language and sends captions back, the caption
 * panel and the language menu. The panel and the menu are created on demand and can be gone at any
 * time, so their guarded pointers are tested before use. Enabling captions does not show the
 * panel: a caption does, and the hide timer or switching off empties it again. m_hidden is true
 * from such a clearing until the next caption, and m_stopped is never reset.
 */
#include "kyaicaptionhandler.h"

#include "baselabel.h"
#include "kyaicaptionmenu.h"
#include "kyaicaptionview.h"
#include "pyxasdkadaptor.h"
#include "quickapplication.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {
constexpr int kHideAfterMs = 5000;
constexpr int kViewHeight = 77;
// A switch through the tool bar's state waits this long before the SDK hears the language.
constexpr int kDeferredApplyMs = 2000;
} // namespace

KyAICaptionHandler::KyAICaptionHandler(QWidget *parent) : QObject(parent)
{
    // Lets the caption record travel through queued connections.
    qRegisterMetaType<PyxaSDK::KyAICaptionInfo>("KyAICaptionInfo");
    connect(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigAICaptionInfoChanged, this,
            &KyAICaptionHandler::onAICaptionInfoChanged);
}

KyAICaptionHandler::~KyAICaptionHandler()
{
    if (m_hideTimer) {
        m_hideTimer->stop();
        m_hideTimer->deleteLater();
    }
}

void KyAICaptionHandler::attachTo(QWidget *widget)
{
    // Works only after showView has made the panel; an earlier call returns without installing the
    // filter. stackUnder also needs the panel and widget to share a parent.
    if (!m_view || !widget)
        return;
    m_view->stackUnder(widget);
    widget->installEventFilter(this);
}

void KyAICaptionHandler::showMenu(QWidget *parent, QWidget *anchor)
{
    if (!m_menu) {
        m_menu = new KyAICaptionMenu(parent);
        m_menu->hide();
        m_menu->setLanguages(defaultLanguageIndex(), defaultLanguageIndex());
        connect(m_menu, &KyAICaptionMenu::speakerLanguageChanged, this, &KyAICaptionHandler::applySpeakerLanguage);
        // The caption language is a display choice and goes to the panel alone, while the speaker
        // language goes to the SDK.
        connect(m_menu, &KyAICaptionMenu::captionLanguageChanged, this, [this] {
            if (m_view)
                m_view->setAICaptionLanguage(m_menu->captionLanguage());
        });
        connect(m_menu, &KyAICaptionMenu::sigVisibleChanged, this, &KyAICaptionHandler::onAICaptionMenuVisibleChanged);
    }
    if (!anchor)
        return;
    if (m_menu->isVisible()) {
        m_menu->hide();
        return;
    }
    // placeAbove computes from the menu's width and height, so the size has to be settled first.
    m_menu->adjustSize();
    m_menu->placeAbove(anchor);
    m_menu->show();
    m_menu->raise();
}

void KyAICaptionHandler::showView(QWidget *parent, QWidget *anchor, bool enabled)
{
    if (!m_view) {
        m_view = new KyAICaptionView(parent);
        m_view->hide();
        m_hideTimer = new QTimer(this);
        m_hideTimer->setInterval(kHideAfterMs);
        connect(m_hideTimer, &QTimer::timeout, this, &KyAICaptionHandler::onHideTimeout);
    }
    m_view->lower();
    if (parent)
        m_view->resize(parent->width(), kViewHeight);
    m_view->setMargins(m_left, 0, m_right, m_bottom);
    m_view->setAnchorWidget(anchor);
    m_view->setAICaptionLanguage(m_menu ? m_menu->captionLanguage() : defaultLanguageIndex());
    // Clears the delay for this start, so applyCaptionState uses 0 ms; setCaptionEnabled sets the
    // flag again for its 2000 ms.
    m_deferred = false;
    m_enabled = enabled;
    applyCaptionState();
}

bool KyAICaptionHandler::isMenuVisible() const
{
    return m_menu && m_menu->isVisible();
}

bool KyAICaptionHandler::isEnglishSupported() const
{
    return !PyxaSdkAdaptor::getInstance()->isEnglishCaptionRestricted();
}

KyAICaptionView *KyAICaptionHandler::view() const
{
    return m_view;
}

KyAICaptionMenu *KyAICaptionHandler::menu() const
{
    return m_menu;
}

void KyAICaptionHandler::stop()
{
    if (!m_enabled)
        return;
    m_stopped = true;
    if (m_view)
        hideAndClearView();
}

void KyAICaptionHandler::setAnchor(QWidget *widget)
{
    if (m_view)
        m_view->setAnchorWidget(widget);
}

void KyAICaptionHandler::setDisplayArea(int left, int top, int right, int bottom)
{
    // Stored as well as applied, so margins given before the panel exists still take effect in
    // showView.
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
    if (m_view)
        m_view->setMargins(left, 0, right, bottom);
}

void KyAICaptionHandler::setCaptionEnabled(bool enabled, bool resetMenu)
{
    if (m_stopped) {
        if (m_view)
            hideAndClearView();
        return;
    }
    // Without a panel neither the flag nor the SDK changes; the call can then only reset the menu.
    if (m_view) {
        m_enabled = enabled;
        m_deferred = true;
        applyCaptionState();
    }
    // setLanguages emits nothing, yet the SDK still gets the reset language: the delayed call
    // started above reads the menu when it fires, after this reset.
    if (resetMenu && m_menu)
        m_menu->setLanguages(defaultLanguageIndex(), defaultLanguageIndex());
}

void KyAICaptionHandler::setViewHidden(bool hide)
{
    if (!m_view)
        return;
    if (hide) {
        m_view->hide();
        return;
    }
    m_view->setMargins(m_left, 0, m_right, m_bottom);
    // The hide timer keeps running while the panel is hidden from outside. If it fires meanwhile,
    // m_hidden is true and the panel stays hidden instead of coming back empty.
    if (m_enabled && !m_hidden) {
        m_view->show();
        reapplyGeometry();
        m_view->raise();
    }
}

void KyAICaptionHandler::onAICaptionInfoChanged(const PyxaSDK::KyAICaptionInfo &info)
{
    if (!m_view || !m_enabled || m_stopped)
        return;
    // The timer is created together with the panel, so a live panel means that the timer exists.
    // If the parent is hidden it stays stopped, m_hidden stays false, and setViewHidden(false) can
    // still show this caption later.
    m_hideTimer->stop();
    m_hidden = false;
    // Captions that arrive while the window's content is hidden only update the rows. The panel shows before it
    // takes the caption, so the rows measure the caption against the width they show it in.
    QWidget *parent = m_view->parentWidget();
    const bool shown = parent && parent->isVisible();
    if (shown) {
        m_view->setVisible(true);
        reapplyGeometry();
    }
    m_view->showCaptionInfo(info);
    if (shown)
        m_hideTimer->start(kHideAfterMs);
}

void KyAICaptionHandler::onAICaptionMenuVisibleChanged()
{
    if (m_menu)
        QuickApplication::publishEvent("sigAICaptionMenuVisible", Qt::AutoConnection, m_menu->isVisible());
}

bool KyAICaptionHandler::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends this event to the widget that was restacked, so raising the panel does not come
    // back through the filter on the watched widget.
    if (event->type() == QEvent::ZOrderChange && m_view) {
        m_view->raise();
        QuickApplication::publishEvent("sigAICaptionViewRaised", Qt::AutoConnection, true);
    }
    return QObject::eventFilter(watched, event);
}

// English needs both an English interface and unrestricted English captions; otherwise the default
// is Chinese.
int KyAICaptionHandler::defaultLanguageIndex() const
{
    return BaseLabel::language() == QLatin1String("en_US") && isEnglishSupported() ? KyAICaptionMenu::EN
                                                                                   : KyAICaptionMenu::CN;
}

void KyAICaptionHandler::applySpeakerLanguage()
{
    if (!m_enabled)
        return;
    const int speaker = m_menu ? m_menu->speakerLanguage() : defaultLanguageIndex();
    if (speaker == KyAICaptionMenu::CN)
        PyxaSdkAdaptor::getInstance()->setAICaptionLanguage(PyxaSDK::KyAICaptionLanguage_CHINESE);
    else if (speaker == KyAICaptionMenu::EN)
        PyxaSdkAdaptor::getInstance()->setAICaptionLanguage(PyxaSDK::KyAICaptionLanguage_ENGLISH);
}

void KyAICaptionHandler::applyCaptionState()
{
    if (m_view) {
        if (m_enabled) {
            // The switch is tested again when the shot fires: captions turned off 500 ms into the
            // 2000 ms wait would otherwise be turned on again at its end. With this as context,
            // the shot is dropped if the handler dies first.
            QTimer::singleShot(m_deferred ? kDeferredApplyMs : 0, this, [this] {
                if (m_enabled)
                    applySpeakerLanguage();
                if (m_view)
                    m_view->raise();
            });
        } else {
            PyxaSdkAdaptor::getInstance()->setAICaptionLanguage(PyxaSDK::KyAICaptionLanguage_OFF);
            hideAndClearView();
        }
    }
    if (m_menu && !m_enabled && m_menu->isVisible())
        m_menu->hide();
}

void KyAICaptionHandler::onHideTimeout()
{
    if (m_view)
        hideAndClearView();
}

// Beside the native video surfaces the panel gets a native window of its own (siblings of native widgets become
// native), and while hidden it can take back the first size of that window from the window system: its size is
// applied again once it shows.
void KyAICaptionHandler::reapplyGeometry()
{
    QWidget *parent = m_view->parentWidget();
    // With a parent 1000 wide and side margins of 10 and 20 the expected size is 970 by 77; a
    // panel that has it is left alone. Otherwise the full width is set first and the margins after
    // it, as in showView.
    if (!parent || m_view->size() == QSize(parent->width() - m_left - m_right, kViewHeight))
        return;
    m_view->resize(parent->width(), kViewHeight);
    m_view->setMargins(m_left, 0, m_right, m_bottom);
}

// Callers must have checked m_view; the timer was made with it.
void KyAICaptionHandler::hideAndClearView()
{
    m_hideTimer->stop();
    m_hidden = true;
    m_view->hide();
    m_view->clear();
}
