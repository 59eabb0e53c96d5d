#include "aboutcontent.h"

#include "aboutrules.h"
#include "apputils.h"
#include "imagebutton.h"
#include "kycloudconfigpresenter.h"
#include "kyimageview.h"
#include "kytextbrowser.h"
#include "logmessage.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char kQtLogo[] = ":/res/qt/Qt_3x.png";
const char kLicense[] = ":/res/LICENSE.LGPLv3.txt";

bool isTrue(const QString &value)
{
    return value == QLatin1String("true");
}

QLabel *namedLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}
} // namespace

AboutContent::AboutContent(Host host, QWidget *parent, QVBoxLayout *layout) : QObject(parent)
{
    const bool dialog = host == Host::Dialog;
    logo = new KyImageView(parent);
    logo->setObjectName(QLatin1String(dialog ? "label_pic" : "logo_view"));
    if (!dialog)
        logo->setFixedSize(168, 35);
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    version = namedLabel("label_ver", parent);
    version->setAlignment(Qt::AlignCenter);
    version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(version);
    up = new QPushButton(parent);
    up->setObjectName(QStringLiteral("bt_up"));
    up->setFixedSize(dialog ? 150 : 80, 30);
    up->setFocusPolicy(Qt::NoFocus);
    if (!dialog)
        up->setCursor(Qt::PointingHandCursor);
    layout->addWidget(up, 0, Qt::AlignHCenter);
    upStatus = namedLabel("lb_up", parent);
    upStatus->setAlignment(Qt::AlignCenter);
    if (dialog) {
        upStatus->setFixedWidth(481);
        upStatus->setMinimumHeight(29);
        layout->addWidget(upStatus, 0, Qt::AlignHCenter);
    } else {
        upStatus->setMinimumHeight(24);
        layout->addWidget(upStatus);
    }
    layout->addStretch(1);

    auto *powered = new QHBoxLayout;
    powered->setSpacing(2);
    powered->addStretch();
    poweredBy = namedLabel(dialog ? "label_powerdBy" : "label_poweredBy", parent);
    powered->addWidget(poweredBy);
    qtIcon = new KyImageView(parent);
    qtIcon->setObjectName(QStringLiteral("qt_icon"));
    qtIcon->setFixedSize(24, 18);
    powered->addWidget(qtIcon);
    labelAbout = namedLabel("label_about", parent);
    labelAbout->setCursor(Qt::PointingHandCursor);
    powered->addWidget(labelAbout);
    rightArrow = new ImageButton(parent);
    rightArrow->setObjectName(QStringLiteral("bt_rightArrow"));
    rightArrow->setMaximumSize(24, 24);
    rightArrow->setIconSize(QSize(12, 13));
    rightArrow->setFocusPolicy(Qt::NoFocus);
    rightArrow->setIcon(QStringLiteral(":/res/about/ic_right_arrow.png"));
    powered->addWidget(rightArrow);
    powered->addStretch();
    layout->addLayout(powered);

    line = new QFrame(parent);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);

    auto *links = new QHBoxLayout;
    links->setSpacing(0);
    links->addStretch();
    linkServer = namedLabel(dialog ? "link_server" : "link_server_2", parent);
    links->addWidget(linkServer);
    linkAnd = namedLabel(dialog ? "label_6" : "label_7", parent);
    links->addWidget(linkAnd);
    linkPrivate = namedLabel(dialog ? "link_private" : "link_private_2", parent);
    links->addWidget(linkPrivate);
    links->addStretch();
    layout->addLayout(links);
    company = namedLabel("label_company", parent);
    company->setAlignment(Qt::AlignCenter);
    layout->addWidget(company);

    QPalette palette = line->palette();
    palette.setColor(QPalette::All, QPalette::Dark, QColor(235, 235, 235));
    line->setPalette(palette);
    labelAbout->installEventFilter(this);
    connect(rightArrow, &QPushButton::clicked, this, &AboutContent::licenseRequested);
}

QStringList AboutContent::cloudConfigKeys()
{
    return {QStringLiteral("showAppUpgrade"),       QStringLiteral("softVersion"),
            QStringLiteral("copyRightContentType"), QStringLiteral("copyRightContent"),
            QStringLiteral("serviceLicenseUrl"),    QStringLiteral("serviceLicenseEnUrl"),
            QStringLiteral("privacyLicenseUrl"),    QStringLiteral("privacyLicenseEnUrl"),
            QStringLiteral("showCopyRightInfo"),    QStringLiteral("showLicenseInfo"),
            QStringLiteral("WindowsUpgrade")};
}

void AboutContent::applyCloudConfig(const QMap<QString, QString> &changes)
{
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        const QString &key = it.key();
        if (key == QLatin1String("showAppUpgrade")) {
            up->setVisible(isTrue(KyCloudConfigPresenter::instance()->value(key)));
        } else if (key == QLatin1String("showLicenseInfo")) {
            const bool shown = isTrue(it.value());
            linkServer->setVisible(shown);
            linkAnd->setVisible(shown);
            linkPrivate->setVisible(shown);
        } else if (key == QLatin1String("showCopyRightInfo")) {
            company->setVisible(isTrue(it.value()));
        } else if (key == QLatin1String("copyRightContentType") || key == QLatin1String("copyRightContent")) {
            updateCopyRight();
        } else if (key == QLatin1String("serviceLicenseUrl") || key == QLatin1String("serviceLicenseEnUrl") ||
                   key == QLatin1String("privacyLicenseUrl") || key == QLatin1String("privacyLicenseEnUrl")) {
            updateLicenseLinks();
        }
    }
}

void AboutContent::setupLinks()
{
    AboutRules::setupLinkLabel(linkServer);
    AboutRules::setupLinkLabel(linkPrivate);
    linkServer->setLineWidth(0);
    updateLicenseLinks();
}

void AboutContent::updateLicenseLinks()
{
    AboutRules::updateLicenseLinks(linkServer, linkPrivate);
}

void AboutContent::updateCopyRight()
{
    company->setText(AboutRules::copyRightText());
}

void AboutContent::showBuiltInLogo(const QString &resource)
{
    const QPixmap picture{resource};
    if (picture.isNull())
        return;
    const int height = qRound(double(picture.height()) * kLogoWidth / picture.width());
    const QPixmap scaled = picture.scaled(kLogoWidth, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    logo->setFixedSize(kLogoWidth, height);
    logo->setScaleMode(KyImageView::Stretch);
    logo->setSucceedPixmap(scaled);
    logMessage("UI", 2, "logo view, origin size(%d,%d), scaled size(%d,%d), schale:%f", picture.width(),
               picture.height(), scaled.width(), scaled.height(), double(kLogoWidth) / picture.width());
}

void AboutContent::fitOnShow()
{
    up->setFixedWidth(AppUtils::textWidth(up->fontMetrics(), up->text()) + 50);
    qtIcon->setFixedSize(24, 18);
    qtIcon->setSucceedPixmap(QPixmap(QLatin1String(kQtLogo)));
}

KyTextBrowser *AboutContent::openLicense(QWidget *parent)
{
    auto *viewer = new KyTextBrowser(parent);
    viewer->loadFile(QLatin1String(kLicense));
    viewer->resize(420, 480);
    if (parent) {
        const QPoint origin = parent->mapToGlobal(QPoint(0, 0));
        viewer->move(origin.x() + (parent->width() - viewer->width()) / 2,
                     origin.y() + (parent->height() - viewer->height()) / 2);
    }
    viewer->show();
    return viewer;
}

bool AboutContent::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == labelAbout) {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            emit licenseRequested();
            return true;
        }
        return false;
    }
    return QObject::eventFilter(watched, event);
}
