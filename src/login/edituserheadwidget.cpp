/*
 * Takes the user's avatar from a chosen picture to an upload. An opened picture goes to the crop
 * view, which signals when it opens, zooms or is dragged; the handler grabs what the view paints,
 * encodes it into a file in the profile folder and puts the same pixels into the preview. Save
 * uploads that file, so what is sent is the last capture and not the picture the user chose.
 * Upload answers are listened for between show and close, and closing deletes the profile folder.
 */
#include "edituserheadwidget.h"

#include "apppaths.h"
#include "edituserprofilewidget.h"
#include "imagebutton.h"
#include "kyframelesshelper.h"
#include "kyimageview.h"
#include "logmessage.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QVBoxLayout>

namespace {
const char kStyleSheet[] = ":/stylesheet/style_edituserinfo.qss";
const char kPreviewDefault[] = ":/res/meeting/contact_big.png";
const char kCropDefault[] = ":/res/meeting/contact_edit_profile.png";
const char kLastFolderKey[] = "KyLastFilePath";
constexpr int kAvatarProfileType = PyxaSDK::KyUserProfileType_AVATAR;

// Returns a reference to the one chooser all editors share, so assigning through it also changes
// editors that already exist.
EditUserHeadWidget::FileChooser &fileChooser()
{
    static EditUserHeadWidget::FileChooser chooser = [](QWidget *parent, const QString &caption, const QString &folder,
                                                        const QString &filter) {
        return QFileDialog::getOpenFileName(parent, caption, folder, filter);
    };
    return chooser;
}

// Turns text such as an address into a file name: 32 hex digits whatever the length, without
// slashes or colons, and the same for equal text, so the file can be found again from its source
// text.
QString md5Hex(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

QWidget *namedWidget(const char *name, QWidget *parent)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The name is more than a label: connectSlotsByName pairs btn_save with on_btn_save_clicked
// through it, so renaming a button without its slot leaves the button without effect.
QPushButton *namedButton(const char *name, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    return button;
}
} // namespace

void EditUserHeadWidget::setFileChooser(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

// The folder of the last picture lives in the client's data root: a file beside the working folder would follow
// wherever the client was started from.
QString EditUserHeadWidget::settingsFile()
{
    // cleanPath drops a trailing slash of the folder, so the file name joins with a single
    // separator.
    return QDir::cleanPath(AppPaths::appDataRoot()) + QStringLiteral("/KySetting.ini");
}

EditUserHeadWidget::EditUserHeadWidget(QWidget *parent) : BaseFramelessDialog(parent)
{
    setupForm();
    setWindowFlags(windowFlags() | Qt::SubWindow);

    // Kept as text because showEvent applies it again at each showing.
    styleSheetText = KyFramelessHelper::readStyleSheet(QLatin1String(kStyleSheet));
    setFramelessStyleSheet(QLatin1String(kStyleSheet));
    setTitleBar(truewidget);
    setFramelessAttribute(KyFL::Moveable, false);
    setShowMask(true);

    profileEditShow->setFailedPixmap(QLatin1String(kPreviewDefault));
    profileEditShow->setUrl(PyxaSdkAdaptor::getInstance()->userAvatarUrl());
    // The crop view gets its first picture before the capture is connected below, so construction
    // alone writes no profile file.
    getCachePath();

    // Once the preview has loaded its image, the cached file is looked up again, since it may not
    // have been readable at the first try.
    connect(profileEditShow, &KyImageView::sigImageLoadFinished, this, &EditUserHeadWidget::getCachePath);
    connect(m_zoomSlider, &QSlider::sliderMoved, this, [this](int position) { onZoomValueChanged(position); });
    connect(widget_edit, &EditUserProfileWidget::sigImgFromRect, this, &EditUserHeadWidget::grabImgFromWidget);
}

EditUserHeadWidget::~EditUserHeadWidget() = default;

void EditUserHeadWidget::setupForm()
{
    setObjectName(QStringLiteral("EditUserHeadWidget"));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    truewidget = namedWidget("truewidget", this);
    outer->addWidget(truewidget);
    auto *panel = new QVBoxLayout(truewidget);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(0);

    QWidget *title = namedWidget("widget", truewidget);
    title->setFixedHeight(40);
    auto *titleLayout = new QHBoxLayout(title);
    titleLayout->setContentsMargins(0, 0, 6, 0);
    titleLayout->addStretch();
    m_closeButton = new ImageButton(title);
    m_closeButton->setObjectName(QStringLiteral("btn_close"));
    m_closeButton->setFixedSize(24, 24);
    m_closeButton->setIconSize(QSize(12, 12));
    titleLayout->addWidget(m_closeButton);
    panel->addWidget(title);

    QWidget *editing = namedWidget("widget_2", truewidget);
    auto *editingLayout = new QHBoxLayout(editing);
    editingLayout->setSpacing(20);
    editingLayout->setContentsMargins(40, 0, 40, 0);
    widget_edit = new EditUserProfileWidget(editing);
    widget_edit->setObjectName(QStringLiteral("widget_edit"));
    editingLayout->addWidget(widget_edit);

    QWidget *side = namedWidget("widget_5", editing);
    side->setFixedWidth(48);
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    QWidget *previewBlock = namedWidget("widget_6", side);
    // Picture, spacing and label add up to it: 48 + 10 + 15 = 73.
    previewBlock->setFixedHeight(73);
    auto *previewLayout = new QVBoxLayout(previewBlock);
    previewLayout->setSpacing(10);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    profileEditShow = new KyImageView(previewBlock);
    profileEditShow->setObjectName(QStringLiteral("profileEditShow"));
    profileEditShow->setFixedSize(48, 48);
    m_previewLabel = new QLabel(previewBlock);
    m_previewLabel->setObjectName(QStringLiteral("lb_preview"));
    m_previewLabel->setFixedHeight(15);
    m_previewLabel->setAlignment(Qt::AlignCenter);
    previewLayout->addWidget(profileEditShow);
    previewLayout->addWidget(m_previewLabel);
    sideLayout->addWidget(previewBlock);

    QWidget *zoomBlock = namedWidget("widget_7", side);
    zoomBlock->setFixedWidth(48);
    auto *zoomLayout = new QVBoxLayout(zoomBlock);
    zoomLayout->setSpacing(6);
    // Side margins of 14 leave 48 - 28 = 20, the width of the slider and of both buttons.
    zoomLayout->setContentsMargins(14, 30, 14, 0);
    m_maxButton = namedButton("btn_max", zoomBlock);
    m_maxButton->setFixedSize(20, 20);
    m_zoomSlider = new QSlider(Qt::Vertical, zoomBlock);
    m_zoomSlider->setObjectName(QStringLiteral("zoomSlider"));
    m_zoomSlider->setFixedSize(20, 105);
    // One unit is a hundredth of the scale above 1.0, so 0 stands for 1.0 and 100 for 2.0, the
    // range setZoomPercent accepts. A vertical slider has its maximum at the top, next to the
    // button that enlarges.
    m_zoomSlider->setRange(0, 100);
    m_minButton = namedButton("btn_min", zoomBlock);
    m_minButton->setFixedSize(20, 20);
    zoomLayout->addWidget(m_maxButton);
    zoomLayout->addWidget(m_zoomSlider);
    zoomLayout->addWidget(m_minButton);
    sideLayout->addWidget(zoomBlock);
    sideLayout->addStretch();
    editingLayout->addWidget(side);
    panel->addWidget(editing);

    QWidget *hint = namedWidget("widget_4", truewidget);
    auto *hintLayout = new QHBoxLayout(hint);
    hintLayout->setContentsMargins(40, 7, 40, 0);
    m_tipsLabel = new QLabel(hint);
    m_tipsLabel->setObjectName(QStringLiteral("label_tips"));
    hintLayout->addWidget(m_tipsLabel);
    panel->addWidget(hint);

    QWidget *buttons = namedWidget("widget_3", truewidget);
    buttons->setFixedHeight(88);
    auto *buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->setSpacing(12);
    buttonLayout->setContentsMargins(40, 30, 40, 45);
    m_uploadButton = namedButton("btn_upload", buttons);
    m_uploadButton->setMinimumWidth(82);
    m_uploadButton->setMaximumWidth(117);
    m_uploadButton->setFixedHeight(32);
    m_cancelButton = namedButton("btn_cancel", buttons);
    m_cancelButton->setFixedSize(82, 32);
    m_saveButton = namedButton("btn_save", buttons);
    m_saveButton->setFixedSize(82, 32);
    QFont bold = m_saveButton->font();
    bold.setWeight(75);
    m_saveButton->setFont(bold);
    buttonLayout->addWidget(m_uploadButton);
    buttonLayout->addStretch();
    buttonLayout->addWidget(m_cancelButton);
    buttonLayout->addWidget(m_saveButton);
    panel->addWidget(buttons);

    retranslate();
    // Finds only children that exist by now, so it has to stay behind the creation of the last
    // button.
    QMetaObject::connectSlotsByName(this);
}

void EditUserHeadWidget::retranslate()
{
    m_previewLabel->setText(tr("预览"));
    m_tipsLabel->setText(tr("仅支持jpg/jpeg/png格式的图片"));
    m_uploadButton->setText(tr("重新上传"));
    m_cancelButton->setText(tr("取消"));
    m_saveButton->setText(tr("保存"));
}

void EditUserHeadWidget::setImagePath(const QString &path)
{
    // Stored before opening: openAvatar emits sigImgFromRect before it returns, and the capture
    // running inside that call asks _avatarSuffix for the format of this file.
    chosenFile = path;
    widget_edit->openAvatar(path);
    syncSlider();
}

void EditUserHeadWidget::resetToDefaultPicture()
{
    // The crop view opens first because its capture also sets the preview's pixmap; the preview is
    // given the avatar's address only after that.
    getCachePath();
    profileEditShow->setFailedPixmap(QLatin1String(kPreviewDefault));
    const QString avatar = PyxaSdkAdaptor::getInstance()->userAvatarUrl();
    profileEditShow->setUrl(avatar.isEmpty() ? QLatin1String(kPreviewDefault) : avatar);
    syncSlider();
}

// The slider follows the scale after a button step or a new picture; setValue does not emit sliderMoved.
void EditUserHeadWidget::syncSlider()
{
    // The cast drops the fraction: a scale of 1.5 gives 50, a scale of 1.0 gives 0.
    m_zoomSlider->setValue(int((widget_edit->scale() - 1) * 100));
}

void EditUserHeadWidget::onZoomValueChanged(double value)
{
    widget_edit->setZoomPercent(value);
}

void EditUserHeadWidget::on_btn_max_clicked()
{
    widget_edit->zoomIn();
    syncSlider();
}

void EditUserHeadWidget::on_btn_min_clicked()
{
    widget_edit->zoomOut();
    syncSlider();
}

void EditUserHeadWidget::on_btn_close_clicked()
{
    close();
}

// Goes through closeEvent like the close button, so a running upload loses its listener and the
// captured file is deleted.
void EditUserHeadWidget::on_btn_cancel_clicked()
{
    close();
}

// Looks in the images folder for a file named by the hash of the current avatar address and opens
// it in the crop view. Despite the name, no path is returned.
void EditUserHeadWidget::getCachePath()
{
    QString images = AppPaths::imagesDir();
    QDir().mkpath(images);
    const QString candidate = images + QLatin1Char('/') + md5Hex(PyxaSdkAdaptor::getInstance()->userAvatarUrl());
    // Decoding is the test, so a missing file and one that is no readable image both lead to the
    // default picture.
    if (QImage(candidate).isNull())
        widget_edit->openAvatar(QLatin1String(kCropDefault));
    else
        widget_edit->openAvatar(candidate);
}

QString EditUserHeadWidget::getProfilePath()
{
    // Remembered for closeEvent, which deletes the folder only if this method has run. The folder
    // is made on each call, as an earlier close may have removed it.
    profileDir = AppPaths::profileDir();
    QDir().mkpath(profileDir);
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    // The name depends on the account alone, so successive captures of one user overwrite the same
    // file. It carries no suffix.
    return profileDir + QLatin1Char('/') + md5Hex(adaptor->getCallUri() + QString::number(adaptor->userId()));
}

QString EditUserHeadWidget::_avatarSuffix()
{
    // imageFormat examines the file's content, so a misleading suffix does not matter. Without a
    // chosen file the previous capture is examined, which carries its format over to the next one;
    // if there is none yet, the result is png.
    const QString source = chosenFile.isEmpty() ? getProfilePath() : chosenFile;
    const QByteArray format = QImageReader::imageFormat(source);
    if (!format.isEmpty())
        return QString::fromLatin1(format);
    logMessage("UI", 2, "%s path = %s", "EditUserHeadWidget::_avatarSuffix", source.toUtf8().constData());
    return QStringLiteral("png");
}

void EditUserHeadWidget::grabImgFromWidget()
{
    // grab paints the view at once, so the capture already shows the new zoom or offset although
    // the view's own repaint is still pending.
    const QPixmap grabbed = widget_edit->grab(widget_edit->rect());
    // Determined before the file is opened below: truncating it first could leave _avatarSuffix an
    // empty file to examine.
    const QByteArray format = _avatarSuffix().toLatin1();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Neither the buffer nor the profile file's name tells the format, so it is passed explicitly.
    grabbed.save(&buffer, format.constData(), 100);

    QFile file(getProfilePath());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    else
        logMessage("UI", 2, "%s cannot write %s", "EditUserHeadWidget::grabImgFromWidget",
                   file.fileName().toUtf8().constData());
    // The preview takes the pixels directly and follows the crop even when the file could not be
    // written.
    profileEditShow->setSucceedPixmap(grabbed);
}

void EditUserHeadWidget::on_btn_upload_clicked()
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    const QString folder = settings.value(QLatin1String(kLastFolderKey)).toString();
    const QString answer =
        fileChooser()(this, QStringLiteral("Open Image"), folder, tr("Images (*.png *.xpm *.bmp *.jpg *.jpeg)"));
    // An empty answer means the dialog was cancelled and passes silently; a name that is not a
    // file is reported.
    if (answer.isEmpty() || !QFileInfo(answer).isFile()) {
        if (!answer.isEmpty())
            emit onEditedUserPhotoError();
        return;
    }
    // Remembered before the picture is decoded, so the folder is kept even if the file proves
    // unreadable: /home/a/p.png stores /home/a.
    settings.setValue(QLatin1String(kLastFolderKey), answer.left(answer.lastIndexOf(QLatin1Char('/'))));
    // Tested before chosenFile changes, so a failed choice leaves the current picture and its
    // format in place.
    if (QImage(answer).isNull()) {
        emit onEditedUserPhotoError();
        return;
    }
    chosenFile = answer;
    widget_edit->openAvatar(answer);
    syncSlider();
}

// One upload at a time: Save stays disabled until its answer arrives (or the editor closes), so repeated presses
// do not queue more uploads of the same file.
void EditUserHeadWidget::on_btn_save_clicked()
{
    m_saveButton->setEnabled(false);
    // The UTF-8 bytes are a temporary that ends with this statement, so the pointer is valid only
    // during the call.
    PyxaSdkAdaptor::getInstance()->updateProfile(PyxaSDK::KyUserProfileType_AVATAR,
                                                 getProfilePath().toUtf8().constData());
}

void EditUserHeadWidget::onUpdatePhotoResult(const PyxaSdkAdaptor::KyUpdateProfileResult &result)
{
    // Answers for other profile fields arrive through the same signal. They return before Save is
    // enabled, as the avatar's upload may still be running.
    if (result.profileType != kAvatarProfileType)
        return;
    m_saveButton->setEnabled(true);
    const QString picture = QString::fromUtf8(result.profilePicture.data);
    // After an error the editor stays open with its captured file in place, so Save can be pressed
    // again.
    if (result.code != 0) {
        logMessage("UI", 2, "%s error = %d, profilePicture = %s", "EditUserHeadWidget::onUpdatePhotoResult",
                   result.code, picture.toUtf8().constData());
        emit onEditedUserPhotoError();
        return;
    }
    // The address is stored before the signal so that receivers already read the new one.
    PyxaSdkAdaptor::getInstance()->setUserAvatarUrl(picture);
    emit sig_upload_user_photo_clicked();
    close();
}

void EditUserHeadWidget::showEvent(QShowEvent *event)
{
    // Show events can follow one another without a close, for instance after a hide;
    // UniqueConnection keeps an answer from being handled twice.
    connect(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigUpdateProfileResult, this,
            &EditUserHeadWidget::onUpdatePhotoResult, Qt::UniqueConnection);
    BaseFramelessDialog::showEvent(event);
    setStyleSheet(styleSheetText);
}

void EditUserHeadWidget::closeEvent(QCloseEvent *event)
{
    disconnect(PyxaSdkAdaptor::getInstance(), &PyxaSdkAdaptor::sigUpdateProfileResult, this,
               &EditUserHeadWidget::onUpdatePhotoResult);
    // The answer of a pending upload no longer reaches us: the next showing starts with Save usable.
    m_saveButton->setEnabled(true);
    BaseFramelessDialog::closeEvent(event);
    if (!profileDir.isEmpty() && QDir(profileDir).exists()) {
        QDir(profileDir).removeRecursively();
        logMessage("UI", 2, "%s AppDataLoca isDeleted is True", "EditUserHeadWidget::closeEvent");
    }
}

void EditUserHeadWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    BaseFramelessDialog::changeEvent(event);
}
