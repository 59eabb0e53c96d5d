/*
 * Keeps the avatar, its profile pop-up and the picture editor in step. The adaptor's picture
 * address goes through updateAvatar to the image view, whose finish signal sets m_loaded;
 * paintEvent then chooses between disc and ring, drawn in the square that resizeEvent worked out.
 * An upload in the editor runs updateAvatar again and refreshes the pop-up. While the widget
 * shows, it filters the whole application's events so that a press elsewhere can close the pop-up.
 */
#include "homeavaterwidget.h"

#include "edituserheadwidget.h"
#include "framelayout.h"
#include "kyimageview.h"
#include "profilewidget.h"
#include "pyxasdkadaptor.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {
const char kDefaultPicture[] = ":/res/home/contact_big.png";
// The pop-up opens this far right of the module bar and this far below its top.
constexpr int kPopupGap = 2;
constexpr int kPopupTop = 24;
} // namespace

HomeAvaterWidget::HomeAvaterWidget(QWidget *parent) : QWidget(parent)
{
    m_layout = new FrameLayout(nullptr, 2 * m_ringWidth, 0, 0);
    m_layout->setAlignment(Qt::AlignCenter);
    setLayout(m_layout);

    m_image = new KyImageView(this);
    m_image->setObjectName(QStringLiteral("avatarImage"));
    m_image->setCircle();
    m_layout->addWidget(m_image);
    // Runs before the pop-up exists; the test of m_profile in updateAvatar allows for that.
    updateAvatar();

    m_cover = new QPushButton(this);
    m_cover->setObjectName(QStringLiteral("avatarCover"));
    m_cover->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    m_cover->setCursor(Qt::PointingHandCursor);
    m_layout->addWidget(m_cover);
    m_cover->raise();
    connect(m_cover, &QPushButton::clicked, this, &HomeAvaterWidget::_togglePopup);

    // In the home window: the area that holds the window body, which holds the module bar.
    QWidget *area = parentWidget();
    // parentWidget() is the first step up and the loop adds two more. A shorter chain ends in
    // null, which leaves the pop-up without a parent.
    for (int level = 0; area && level < 2; ++level)
        area = area->parentWidget();
    m_profile = new ProfileWidget(area);
    m_profile->hide();

    connect(m_profile, &ProfileWidget::on_edit_user_info_clicked, this, &HomeAvaterWidget::_openEditor);
    connect(m_profile, &ProfileWidget::on_profile_create_clicked, this, &HomeAvaterWidget::onProfileCreateClicked);
    connect(m_profile, &ProfileWidget::onEditedUserPhotoError, this, &HomeAvaterWidget::onEditedUserPhotoError);
    connect(m_image, &KyImageView::sigImageLoadFinished, this, [this] {
        m_loaded = true;
        update();
    });
}

HomeAvaterWidget::~HomeAvaterWidget()
{
    qApp->removeEventFilter(this);
    // The pop-up belongs to the area and not to this widget, so it would outlive the avatar. The
    // QPointer reads null where the area has deleted it already, which prevents a second delete;
    // the editor, a child of the window, is handled alike.
    if (m_profile) {
        m_profile->hide();
        delete m_profile;
    }
    if (m_editor) {
        if (m_editor->isVisible())
            m_editor->close();
        delete m_editor;
    }
}

ProfileWidget *HomeAvaterWidget::profileWidget() const
{
    return m_profile;
}

EditUserHeadWidget *HomeAvaterWidget::editor() const
{
    return m_editor;
}

void HomeAvaterWidget::updateAvatar()
{
    m_loaded = false;
    m_image->setFailedPixmap(QLatin1String(kDefaultPicture));
    QString picture = PyxaSdkAdaptor::getInstance()->userAvatarUrl();
    if (picture.isEmpty())
        picture = QLatin1String(kDefaultPicture);
    m_image->setUrl(picture, false, false);
    // A closed pop-up is skipped here because _togglePopup refreshes it on opening.
    if (m_profile && !m_profile->isHidden())
        m_profile->updateUserInfo();
    update();
}

void HomeAvaterWidget::_togglePopup()
{
    if (!m_profile)
        return;
    if (m_profile->isHidden()) {
        // With a bar at (0, 40) and 60 wide, the pop-up goes to x = 0 + 60 + 2 = 62 and y = 40 +
        // 24 = 64.
        if (QWidget *bar = parentWidget()) {
            // The bar's position within its own parent; the offset clears the title row above the window body.
            m_profile->move(bar->x() + bar->width() + kPopupGap, bar->y() + kPopupTop);
        }
        m_profile->updateUserInfo();
        m_profile->show();
        m_profile->raise();
    } else {
        m_profile->hide();
    }
}

void HomeAvaterWidget::_openEditor(const QString &path)
{
    // The editor is kept after its first use, so these connections are made once; a second set
    // would run updateAvatar twice for one upload.
    if (!m_editor) {
        m_editor = new EditUserHeadWidget(window());
        connect(m_editor, &EditUserHeadWidget::sig_upload_user_photo_clicked, this, &HomeAvaterWidget::updateAvatar);
        connect(m_editor, &EditUserHeadWidget::sig_upload_user_photo_clicked, m_profile,
                &ProfileWidget::updateUserPhoto);
        connect(m_editor, &EditUserHeadWidget::onEditedUserPhotoError, this, &HomeAvaterWidget::onEditedUserPhotoError);
    }
    // As the editor is reused, an empty path has to replace the picture of an earlier opening.
    if (!path.isEmpty())
        m_editor->setImagePath(path);
    else
        m_editor->resetToDefaultPicture();
    m_editor->show();
}

bool HomeAvaterWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends a press to the native QWidgetWindow before the widget under the mouse; taking it
    // there would leave isShouldIntercept without the real target. If a press on the cover button
    // is taken, no click follows and _togglePopup does not reopen the pop-up.
    if (event->type() == QEvent::MouseButtonPress && watched != this && watched != m_profile &&
        !watched->inherits("QWidgetWindow") && m_profile && m_profile->isVisible() &&
        m_profile->isShouldIntercept(watched)) {
        m_profile->hide();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void HomeAvaterWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    if (!m_loaded) {
        painter.setPen(QPen(Qt::white, m_ringWidth));
        painter.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, so 360 * 16 is a full turn.
        painter.drawArc(m_circle, 0, 360 * 16);
    } else {
        painter.setPen(Qt::white);
        painter.setBrush(Qt::white);
        painter.drawEllipse(m_circle);
    }
}

void HomeAvaterWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The square is centred on (0, 0) because paintEvent moves the origin to the middle. A 40 by
    // 40 widget with a ring of 1 gives r = 20 and a square from -19 to 19, which leaves room for
    // the pen's outer half.
    const qreal r = qMin(width(), height()) / 2.0;
    const qreal w = m_ringWidth;
    m_circle = QRectF(w - r, w - r, 2 * (r - w), 2 * (r - w));
}

void HomeAvaterWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Installing the same filter again does not double it in Qt, so repeated show events do no
    // harm.
    qApp->installEventFilter(this);
}

void HomeAvaterWidget::hideEvent(QHideEvent *event)
{
    qApp->removeEventFilter(this);
    QWidget::hideEvent(event);
}
