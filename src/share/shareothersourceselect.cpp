/*
 * Lets the user pick a video source, either a camera from the device list or a network address,
 * and hands the choice over in one signal. The constructor fills the camera list and starts in
 * camera mode; the two radio buttons switch which input is enabled. The OK slot reads the checked
 * mode, selects the camera through PyxaSdkAdaptor if one was picked, emits the message and closes.
 * Cancel and the title button close without a signal.
 */
#include "shareothersourceselect.h"

#include "pyxasdkadaptor.h"
#include "videocapturemanager.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const char kSecondDeviceName[] = "second device";
} // namespace

ShareOtherSourceSelect::ShareOtherSourceSelect(bool offerSelectedCamera, QWidget *parent)
    : BaseFramelessWidget(parent), _offerSelectedCamera(offerSelectedCamera)
{
    qRegisterMetaType<shareOtherSourceMsg>("shareOtherSourceMsg");
    // The dialog deletes itself when closed, so it must live on the heap, and a plain pointer to
    // it is stale afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" "));
    resize(494, 280);
    setStyleSheet(QStringLiteral("ShareOtherSourceSelect{background-color:white;}"));

    auto *layout = new QVBoxLayout(this);
    auto *title = new QWidget(this);
    title->setObjectName(QStringLiteral("title"));
    title->setFixedHeight(25);
    title->setAttribute(Qt::WA_StyledBackground);
    title->setStyleSheet(QStringLiteral("background-color: rgb(42, 46, 51);"));
    auto *titleLayout = new QHBoxLayout(title);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    auto *exit2 = new QPushButton(title);
    exit2->setObjectName(QStringLiteral("toolButton_exit2"));
    exit2->setFixedSize(25, 25);
    exit2->setIcon(QIcon(QStringLiteral(":/res/meeting/meeting_close.png")));
    titleLayout->addStretch();
    titleLayout->addWidget(exit2);
    layout->addWidget(title);
    setTitleBar(title, true);

    _videoInput = new QRadioButton(tr("视频输入"), this);
    _videoInput->setObjectName(QStringLiteral("rtButton_videoInput"));
    _deviceChoose = new QComboBox(this);
    _deviceChoose->setObjectName(QStringLiteral("comboBox_deviceChoose"));
    _deviceChoose->setView(new QListView(_deviceChoose));
    _onlineSource = new QRadioButton(tr("网络视频设备"), this);
    _onlineSource->setObjectName(QStringLiteral("rtButton_onlinteSource"));
    _onlineUrl = new QLineEdit(this);
    _onlineUrl->setObjectName(QStringLiteral("lineEdit_onlineUrl"));
    layout->addWidget(_videoInput);
    layout->addWidget(_deviceChoose);
    layout->addWidget(_onlineSource);
    layout->addWidget(_onlineUrl);
    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(tr("确定"), this);
    ok->setObjectName(QStringLiteral("pushButton_OK"));
    auto *exit = new QPushButton(tr("取消"), this);
    exit->setObjectName(QStringLiteral("pushButton_exit"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(exit);
    layout->addLayout(buttons);

    _videoInput->setChecked(true);
    // setChecked() does not emit clicked, so the slot that would disable the address field does
    // not run here.
    _onlineUrl->setEnabled(false);
    // The list is taken once: a camera plugged in later is offered the next time the dialog opens.
    for (const KyVideoCapture &camera : VideoCaptureManager::instance()->captureList()) {
        if (camera.name.isEmpty())
            continue;
        // With cameras A, B and C, of which B is selected, the list becomes B, A, C when the
        // selected one is offered and A, C otherwise.
        if (!camera.isSelected)
            _deviceChoose->addItem(camera.name, camera.id);
        else if (_offerSelectedCamera)
            _deviceChoose->insertItem(0, camera.name, camera.id);
    }
    // Inserting at the front moves the current item along, so the first entry is chosen
    // explicitly; on an empty list there is still no current item.
    _deviceChoose->setCurrentIndex(0);

    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    connect(exit2, &QPushButton::clicked, this, &QWidget::close);
    QMetaObject::connectSlotsByName(this);
}

ShareOtherSourceSelect::~ShareOtherSourceSelect() = default;

void ShareOtherSourceSelect::on_rtButton_videoInput_clicked()
{
    _deviceChoose->setEnabled(true);
    _onlineUrl->setEnabled(false);
}

void ShareOtherSourceSelect::on_rtButton_onlinteSource_clicked()
{
    _deviceChoose->setEnabled(false);
    _onlineUrl->setEnabled(true);
}

void ShareOtherSourceSelect::on_pushButton_OK_clicked()
{
    shareOtherSourceMsg message;
    if (_onlineSource->isChecked()) {
        message.kind = 1;
        message.value = _onlineUrl->text();
    } else if (_deviceChoose->count() > 0) {
        message.value = _deviceChoose->currentData(Qt::UserRole).toString();
        // The bytes from toUtf8() are a temporary that lasts until this statement ends, so the
        // pointer is good for this call only.
        PyxaSdkAdaptor::getInstance()->chooseDev(PyxaSDK::KyMediaDevType_CAMERA, message.value.toUtf8().constData(),
                                                 kSecondDeviceName, false);
    }
    // Sent before close(), which sets off the deletion of the dialog.
    emit sendSiginal(message);
    close();
}
