#include "h5loadwidget.h"

#include "h5manager.h"
#include "kywebmodule.h"
#include "ui_h5loadwidget.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPushButton>
#include <QScreen>

namespace {
constexpr char kStyleSheet[] = ":/stylesheet/style_h5load.qss";
constexpr char kPopupCloseIcon[] = ":res/meeting/mainCloseNormal.png";
constexpr QSize kPopupSize(520, 310);
constexpr QSize kPopupCloseIconSize(10, 10);
constexpr QSize kPopupCloseSize(20, 20);
// The popup's close button sits this far from the right edge and the top.
constexpr int kPopupCloseRight = 32;
constexpr int kPopupCloseTop = 12;

Q_GLOBAL_STATIC_WITH_ARGS(KyWebSeam<H5LoadWidget::WebPartMaker>, webPartSeam, ("H5LoadWidget::WebPartMaker"))
} // namespace

void H5LoadWidget::setWebPartMaker(WebPartMaker maker)
{
    webPartSeam->set(std::move(maker));
}

H5LoadWidget::H5LoadWidget(QWidget *parent, bool popup)
    : BaseFramelessDialog(parent), ui(new Ui::H5LoadWidget), m_popup(popup)
{
    ui->setupUi(this);
    setFramelessStyleSheet(QString::fromLatin1(kStyleSheet));
    setAttribute(Qt::WA_TranslucentBackground);

    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    setFramelessAttribute(KyFL::Moveable, false);
    setTitleBar(this);
    setShowMask(true);

    if (m_popup) {
        resize(kPopupSize);
        ui->title->hide();
        m_popupClose = new QPushButton(this);
        m_popupClose->setObjectName(QStringLiteral("bt_popupClose"));
        m_popupClose->setIcon(QIcon(QString::fromLatin1(kPopupCloseIcon)));
        m_popupClose->setIconSize(kPopupCloseIconSize);
        m_popupClose->setFixedSize(kPopupCloseSize);
        m_popupClose->move(width() - kPopupCloseRight, kPopupCloseTop);
        m_popupClose->setStyleSheet(QStringLiteral("QPushButton{border:none;}"));
        connect(m_popupClose, &QPushButton::clicked, this, &H5LoadWidget::closeClick);
        ui->trueWidget->setStyleSheet(QStringLiteral("#trueWidget{border:none;border-radius: 3px;}"));
        // Any H5 page of the process that starts a meeting or opens the host console ends the popup.
        H5Manager *manager = H5Manager::getInstance();
        connect(manager, &H5Manager::sigMeetingStart, this, [this] {
            close();
            emit sigH5LoadViewClose();
        });
        connect(manager, &H5Manager::sigCompereStart, this, [this] {
            close();
            emit sigH5LoadViewClose();
        });
    }

    ui->bt_maximize->hide();
    connect(ui->bt_maximize, &QPushButton::clicked, this, &H5LoadWidget::onBTMAXClicked);
    connect(ui->bt_close, &QPushButton::clicked, this, &H5LoadWidget::closeClick);
    connect(ui->bt_minimize, &QPushButton::clicked, this, [this] { showMinimized(); });

    // The web view (and with it the browser) is made when the window is first used: the H5 manager keeps a hidden
    // one from start-up on.
}

H5LoadWidget::~H5LoadWidget()
{
    // The browser part first: its view and page live in the form's widgets.
    m_web.reset();
    delete ui;
}

void H5LoadWidget::load(const QUrl &url)
{
    _ensureWebPart()->load(url);
}

KyWebView *H5LoadWidget::webView()
{
    return _ensureWebPart()->view();
}

bool H5LoadWidget::hasWebView() const
{
    return m_web != nullptr;
}

void H5LoadWidget::showEvent(QShowEvent *event)
{
    _ensureWebPart();
    BaseFramelessDialog::showEvent(event);
}

H5LoadWidget::WebPart *H5LoadWidget::_ensureWebPart()
{
    if (m_web)
        return m_web.get();
    m_web.reset(webPartSeam->get()(this, ui->gridLayout_2));
    // The popup's close button lies over the page's corner: the view, made later, would cover it and take its
    // clicks.
    if (m_popupClose)
        m_popupClose->raise();
    return m_web.get();
}

bool H5LoadWidget::isPopup() const
{
    return m_popup;
}

bool H5LoadWidget::isMaximizedByButton() const
{
    return m_maximized;
}

void H5LoadWidget::onBTMAXClicked()
{
    if (m_maximized)
        showNormal();
    else
        showMaximized();
    m_maximized = !m_maximized;
}

void H5LoadWidget::closeClick()
{
    close();
    emit sigH5LoadViewClose();
}

void H5LoadWidget::onScheduleMeetingFinished()
{
    if (!m_popup)
        return;
    close();
    emit sigH5LoadViewClose();
}
