/*
 * Builds the camera control panel in code and links its controls to the SDK. The pad and both zoom
 * buttons report to one slot, which sends the operation to the call URI stored last. That URI
 * arrives with the capability event, which also decides whether the zoom buttons and the panel
 * itself are shown, so it has to come before any operation can reach the right participant.
 */
#include "kyfeccdialog.h"

#include "kyfeccoperationwidget.h"
#include "kyframelesshelper.h"
#include "kyresourcemanager.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "quickapplication.h"
#include "quickeventnames.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char kPack[] = "KyFECC.rcc";
constexpr int kZoomInDirection = 4;
constexpr int kZoomOutDirection = 5;
// The SDK's speed of a far-end camera movement.
constexpr int kFeccSpeed = 10;

QFont pointFont(const QFont &base, int points)
{
    QFont font = base;
    font.setPointSize(points);
    return font;
}

KyFECCButton *zoomButton(QWidget *parent, const char *name, int direction)
{
    auto *button = new KyFECCButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(36, 36);
    button->setDirection(direction);
    return button;
}
} // namespace

KyFECCDialog::KyFECCDialog(QWidget *parent) : BaseFramelessDialog(parent)
{
    setWindowFlags(windowFlags() | Qt::WindowFlags(0x12));
    setObjectName(QStringLiteral("KyFECCDialog"));
    // Registered before the pictures and the style sheet below are loaded, since a resource path
    // resolves only while its pack is registered.
    KyResourceManager::registerResource(QLatin1String(kPack));

    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("widget_content"));
    outer->addWidget(content);
    auto *column = new QVBoxLayout(content);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);

    auto *topBar = new QWidget(content);
    topBar->setObjectName(QStringLiteral("widget_topbar"));
    topBar->setFixedHeight(30);
    auto *topRow = new QHBoxLayout(topBar);
    topRow->setContentsMargins(20, 0, 10, 0);
    auto *title = new QLabel(tr("遥控摄像头"), topBar);
    title->setObjectName(QStringLiteral("label_title"));
    title->setFont(pointFont(title->font(), 12));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color:rgb(255, 255, 255)"));
    auto *close = new QPushButton(topBar);
    close->setObjectName(QStringLiteral("bt_close"));
    close->setFixedSize(10, 10);
    topRow->addWidget(title, 1);
    topRow->addWidget(close);

    auto *operation = new QWidget(content);
    operation->setObjectName(QStringLiteral("widget_operation"));
    operation->setFixedHeight(156);
    auto *operationRow = new QHBoxLayout(operation);
    operationRow->setSpacing(18);
    operationRow->setContentsMargins(28, 22, 28, 22);
    _zoomIn = zoomButton(operation, "btn_zoomIn", kZoomInDirection);
    _zoomOut = zoomButton(operation, "btn_zoomOut", kZoomOutDirection);
    auto *padArea = new QWidget(operation);
    padArea->setObjectName(QStringLiteral("widget_bg"));
    padArea->setFixedSize(114, 114);
    auto *background = new QLabel(padArea);
    background->setObjectName(QStringLiteral("lb_bg"));
    background->setGeometry(0, 0, 114, 114);
    background->setScaledContents(true);
    background->setPixmap(QPixmap(QStringLiteral(":/icons/fecc_big_circle.png")));
    _pad = new KyFECCOperationWidget(padArea);
    _pad->resize(114, 114);
    // The picture and the pad lie on top of each other in padArea without a layout; the pad must
    // be in front to receive the mouse.
    _pad->raise();
    operationRow->addWidget(_zoomIn);
    operationRow->addWidget(padArea);
    operationRow->addWidget(_zoomOut);

    auto *note = new QWidget(content);
    note->setObjectName(QStringLiteral("widget_note"));
    auto *noteRow = new QHBoxLayout(note);
    noteRow->setContentsMargins(10, 0, 10, 0);
    auto *noteLabel = new QLabel(note);
    noteLabel->setObjectName(QStringLiteral("label_note"));
    noteLabel->setFont(pointFont(noteLabel->font(), 12));
    noteLabel->setWordWrap(true);
    noteLabel->setTextFormat(Qt::RichText);
    // Rich text is needed for the picture, so the translated sentence is escaped to keep a
    // character such as < from being read as markup.
    noteLabel->setText(
        QStringLiteral("<img src=\":/res/meeting/diableFunction.png\"/>&nbsp;&nbsp;&nbsp;&nbsp;%1")
            .arg(tr("默认控制当前大窗口中的参会终端摄像头；或者双击视频窗口，全屏后再进行遥控").toHtmlEscaped()));
    noteRow->addWidget(noteLabel);

    column->addWidget(topBar);
    column->addWidget(operation);
    column->addWidget(note);

    setTitleBar(topBar);
    setBackgroundColor(QColor(255, 255, 255, 127));
    setMoveToCenterOnShow(false);
    // Without this attribute the half-transparent background colour (alpha 127 of 255) would not
    // let the desktop show through a top-level window.
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(KyFramelessHelper::readStyleSheet(QStringLiteral(":/qss/KyFECCDialog.qss")));
    // The operation row needs 28 + 36 + 18 + 114 + 18 + 36 + 28 = 278 of the 280 pixels in width.
    // Top bar and row take 30 + 156 = 186 in height, which leaves 54 for the note.
    resize(280, 240);

    connect(_pad, &KyFECCOperationWidget::sigFECCOperationOccurred, this, &KyFECCDialog::onFECCOperationOccurred);
    connect(_zoomIn, &KyFECCButton::sigFECCOperationOccurred, this, &KyFECCDialog::onFECCOperationOccurred);
    connect(_zoomOut, &KyFECCButton::sigFECCOperationOccurred, this, &KyFECCDialog::onFECCOperationOccurred);
    connect(close, &QPushButton::clicked, this, &KyFECCDialog::on_bt_close_clicked);
    QuickApplication::connectUnsubscribeOnDestroyed(this);
    QuickApplication::subscibeEvent(this, QuickEventNames::sigFeccSetCapability, -1);
}

KyFECCDialog::~KyFECCDialog()
{
    KyResourceManager::unregisterResource(QLatin1String(kPack));
}

bool KyFECCDialog::event(QEvent *event)
{
    // Bus events are offered to the dispatcher first; the base class sees only what it did not
    // handle.
    return dispatchQuickEvent(this, event) || BaseFramelessDialog::event(event);
}

void KyFECCDialog::onFECCOperationOccurred(KyFECCButton::UIFeccOperation op)
{
    // A button without a valid direction sends FeccNone, which is logged and kept from the SDK.
    if (op == KyFECCButton::FeccNone) {
        logMessage("UI", 2, "%s unknown FECC operation", "KyFECCDialog::onFECCOperationOccurred");
        return;
    }
    // The cast passes the number on as it is, so renumbering UIFeccOperation would send other
    // commands. The UTF-8 buffer is a temporary that lives only until this call returns.
    PyxaSdkAdaptor::getInstance()->farEndHardwareControlForUri(_callUri.toUtf8().constData(),
                                                               static_cast<PyxaSDK::KyFECCCommand>(op), kFeccSpeed);
}

void KyFECCDialog::on_sigFeccSetCapability(int capability, int participantId, QString callUri)
{
    Q_UNUSED(participantId)
    _callUri = callUri;
    // The bit test affects the zoom buttons alone: 0x13 shows the panel with zoom, 0x03 shows it
    // without, and 0 closes it.
    const bool zoom = capability & kZoomBit;
    _zoomIn->setVisible(zoom);
    _zoomOut->setVisible(zoom);
    if (capability != 0) {
        show();
        raise();
    } else {
        close();
    }
}

void KyFECCDialog::on_bt_close_clicked()
{
    // Only the user's own closing emits this signal; a close caused by capability 0 does not.
    emit closeRemoteCamera();
    close();
}
