/*
 * Asks the user for another video source to share: a camera from a combo box or a stream address
 * typed into a line edit. The constructor builds the form, fills the combo box from the capture
 * manager's list and wires the buttons. The two radio buttons decide which input is enabled and
 * which one OK reads. OK sends the choice out through sendSiginal and then closes the window,
 * while the exit buttons close it with no signal. Closing also destroys the object, so a receiver
 * has to take what it needs from the message.
 */
#include "shareothersourceselect.h"

#include "imagebutton.h"
#include "kyresourcemanager.h"
#include "pyxasdkadaptor.h"
#include "videocapturemanager.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
const char kPackName[] = "ZuZivezo.rcc";
// The second video device the SDK captures the shared camera from.
const char kSecondDeviceName[] = "second device";

// The # selectors match the object names given in _setupUi, so renaming a widget there silently
// drops its style. The first rule matches the class name instead.
const char kStyleSheet[] = R"(
ShareOtherSourceSelect { background-color: white; }
#title { background-color: rgb(42, 46, 51); border-top-left-radius: 4px; border-top-right-radius: 4px; }
#Truewidget { background-color: white; border-bottom-left-radius: 4px; border-bottom-right-radius: 4px; }
#rtButton_videoInput, #rtButton_onlinteSource { font-size: 9pt; color: #393946; }
QComboBox, QLineEdit {
    border: 1px solid #D8D8D8; border-radius: 3px; font-size: 12px; color: #393946; padding-left: 6px;
    min-height: 28px; background: white;
}
QComboBox:hover, QLineEdit:hover { border: 1px solid #3876FF; }
QComboBox:disabled, QLineEdit:disabled { color: #B0B0B8; background: #F5F5F7; }
QComboBox QAbstractItemView {
    border: 1px solid #D8D8D8; selection-background-color: #3876FF; selection-color: white; outline: none;
}
#pushButton_OK {
    color: white; font-size: 12px; border: none; border-radius: 3px; min-width: 72px; min-height: 28px;
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0.5 rgba(105, 174, 255, 255), stop:1 rgba(56, 118, 255, 255));
}
)";
const char kExitStyle[] = "#pushButton_exit { background-color: white; color: #393946; font-size: 12px; "
                          "border: 1px solid #D8D8D8; border-radius: 3px; min-width: 72px; min-height: 28px; }";
// Qt reads eight-digit colours as #AARRGGBB: the hover colour is FF6666 with alpha CC, 204 of 255
// or 80% opaque, and pressing makes it solid.
const char kCloseStyle[] = "#toolButton_exit2 { background-color: rgb(42, 46, 51); border: none; } "
                           "#toolButton_exit2:hover { background-color: #CCFF6666; } "
                           "#toolButton_exit2:pressed { background-color: #FF6666; }";
const char kCloseIcon[] = ":/res/meeting/meeting_close.png";

// The layout is returned without a parent; the caller owns it until addLayout hands it to another
// layout.
QVBoxLayout *column(int bottomMargin)
{
    auto *layout = new QVBoxLayout;
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, bottomMargin);
    return layout;
}
} // namespace

// _setupUi has to run before the rest, because the later lines dereference the widgets it creates.
ShareOtherSourceSelect::ShareOtherSourceSelect(bool offerSelectedCamera, QWidget *parent)
    : BaseFramelessWidget(parent), _offerSelectedCamera(offerSelectedCamera)
{
    // Lets the message travel through queued connections, which look the argument type up by this
    // name.
    qRegisterMetaType<shareOtherSourceMsg>("shareOtherSourceMsg");
    _setupUi();
    KyResourceManager::registerResource(QLatin1String(kPackName));
    // close() also schedules the deletion of the dialog, so it must be created with new and not be
    // used by its creator after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" "));

    moveToScreenCenter(nullptr);
    setTitleBar(title);
    addExcludeItem(toolButton_exit2);
    toolButton_exit2->setStyleSheet(QLatin1String(kCloseStyle));
    toolButton_exit2->setIcon(QLatin1String(kCloseIcon));

    // A list view of our own, so that the style sheet reaches the pop-up list.
    comboBox_deviceChoose->setView(new QListView(comboBox_deviceChoose));
    // setChecked does not emit clicked, so the radio button's slot won't run here and the line
    // edit is disabled by hand to match.
    rtButton_videoInput->setChecked(true);
    lineEdit_onlineUrl->setEnabled(false);
    pushButton_exit->setStyleSheet(QLatin1String(kExitStyle));

    _cameras = VideoCaptureManager::instance()->captureList();
    for (const KyVideoCapture &camera : qAsConst(_cameras)) {
        // Nameless devices are skipped, as they would show up as blank rows.
        if (camera.name.isEmpty())
            continue;
        // Unselected cameras keep their order, and the selected one goes to the top or is left
        // out. With A, B (selected), C the box shows B, A, C when _offerSelectedCamera is set,
        // otherwise A, C. The id is stored as the item's user data, which OK reads back.
        if (!camera.isSelected)
            comboBox_deviceChoose->addItem(camera.name, camera.id);
        else if (_offerSelectedCamera)
            comboBox_deviceChoose->insertItem(0, camera.name, camera.id);
    }
    // Inserting at row 0 moves the current index along with its old item: after A, then B on top,
    // A is still current at index 1. This brings the choice back to the first row; an empty box
    // stays at -1.
    comboBox_deviceChoose->setCurrentIndex(0);

    connect(pushButton_exit, &QPushButton::clicked, this, &QWidget::close);
    connect(toolButton_exit2, &QPushButton::clicked, this, &QWidget::close);
    // Connects the on_<object name>_clicked slots by the children's object names, so the widgets
    // must already exist and keep those names.
    QMetaObject::connectSlotsByName(this);
}

ShareOtherSourceSelect::~ShareOtherSourceSelect() = default;

void ShareOtherSourceSelect::_setupUi()
{
    setObjectName(QStringLiteral("ShareOtherSourceSelect"));
    resize(494, 280);
    // A QWidget subclass needs this attribute to paint the background set by its style sheet.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QLatin1String(kStyleSheet));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    title = new QWidget(this);
    title->setObjectName(QStringLiteral("title"));
    title->setAttribute(Qt::WA_StyledBackground);
    auto *titleRow = new QHBoxLayout(title);
    titleRow->setSpacing(7);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->addItem(new QSpacerItem(446, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    toolButton_exit2 = new ImageButton(title);
    toolButton_exit2->setObjectName(QStringLiteral("toolButton_exit2"));
    toolButton_exit2->setFixedSize(25, 25);
    toolButton_exit2->setIconSize(QSize(12, 12));
    titleRow->addWidget(toolButton_exit2);
    // Title and body share the height 1 to 10: of 280 pixels about 25 go to the title, enough for
    // the 25-pixel close button.
    outer->addWidget(title, 1);

    Truewidget = new QWidget(this);
    Truewidget->setObjectName(QStringLiteral("Truewidget"));
    Truewidget->setAttribute(Qt::WA_StyledBackground);
    auto *verticalLayout_4 = new QVBoxLayout(Truewidget);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    verticalLayout_4->setContentsMargins(20, 0, 20, 9);

    QFont nine = font();
    nine.setPointSize(9);
    auto *cameraColumn = column(0);
    cameraColumn->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    rtButton_videoInput = new QRadioButton(tr("视频输入"), Truewidget);
    rtButton_videoInput->setObjectName(QStringLiteral("rtButton_videoInput"));
    rtButton_videoInput->setFont(nine);
    cameraColumn->addWidget(rtButton_videoInput);
    comboBox_deviceChoose = new QComboBox(Truewidget);
    comboBox_deviceChoose->setObjectName(QStringLiteral("comboBox_deviceChoose"));
    cameraColumn->addWidget(comboBox_deviceChoose);
    // Stretch indexes follow the order of adding: spacer, radio button, combo box. The spacer
    // comes first here and last in the stream column, which keeps the two groups close together.
    cameraColumn->setStretch(0, 1);
    cameraColumn->setStretch(1, 2);
    cameraColumn->setStretch(2, 2);

    auto *streamColumn = column(0);
    // Both radio buttons have Truewidget as parent, and that makes them exclusive although they
    // sit in different layouts.
    rtButton_onlinteSource = new QRadioButton(tr("网络视频设备"), Truewidget);
    rtButton_onlinteSource->setObjectName(QStringLiteral("rtButton_onlinteSource"));
    rtButton_onlinteSource->setFont(nine);
    streamColumn->addWidget(rtButton_onlinteSource);
    lineEdit_onlineUrl = new QLineEdit(Truewidget);
    lineEdit_onlineUrl->setObjectName(QStringLiteral("lineEdit_onlineUrl"));
    streamColumn->addWidget(lineEdit_onlineUrl);
    streamColumn->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    streamColumn->setStretch(0, 2);
    streamColumn->setStretch(1, 2);
    streamColumn->setStretch(2, 1);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pushButton_OK = new QPushButton(tr("确定"), Truewidget);
    pushButton_OK->setObjectName(QStringLiteral("pushButton_OK"));
    buttonRow->addWidget(pushButton_OK);
    pushButton_exit = new QPushButton(tr("取消"), Truewidget);
    pushButton_exit->setObjectName(QStringLiteral("pushButton_exit"));
    buttonRow->addWidget(pushButton_exit);
    buttonRow->setStretch(0, 2);
    buttonRow->setStretch(1, 1);
    buttonRow->setStretch(2, 1);

    verticalLayout_4->addLayout(cameraColumn, 3);
    verticalLayout_4->addLayout(streamColumn, 3);
    verticalLayout_4->addLayout(buttonRow, 1);
    outer->addWidget(Truewidget, 10);
}

// Disabling an input keeps its content, so switching back and forth loses neither the typed
// address nor the chosen camera.
void ShareOtherSourceSelect::on_rtButton_videoInput_clicked()
{
    comboBox_deviceChoose->setEnabled(true);
    lineEdit_onlineUrl->setEnabled(false);
}

void ShareOtherSourceSelect::on_rtButton_onlinteSource_clicked()
{
    comboBox_deviceChoose->setEnabled(false);
    lineEdit_onlineUrl->setEnabled(true);
}

// kind is set only for a stream; a camera leaves it at its default. With the camera option and an
// empty combo box neither branch runs, and the message goes out as constructed.
void ShareOtherSourceSelect::on_pushButton_OK_clicked()
{
    shareOtherSourceMsg message;
    if (rtButton_onlinteSource->isChecked()) {
        // Taken as typed: the meeting window starts nothing for an empty value.
        message.kind = 1;
        message.value = lineEdit_onlineUrl->text();
    } else if (comboBox_deviceChoose->count() > 0) {
        message.value = comboBox_deviceChoose->currentData(Qt::UserRole).toString();
        // The UTF-8 bytes are a temporary that lives only until this call returns. The device is
        // chosen before the signal, so receivers run after the SDK has been told.
        PyxaSdkAdaptor::getInstance()->chooseDev(PyxaSDK::KyMediaDevType_CAMERA, message.value.toUtf8().constData(),
                                                 kSecondDeviceName, false);
    }
    // Emitted before close(), so directly connected receivers finish while the dialog is still
    // open.
    emit sendSiginal(message);
    close();
}
