#include "videosettingspage.h"

#include "kycache.h"
#include "kycachekeys.h"
#include <QCheckBox>
#include <QPushButton>

VideoSettingsPage::VideoSettingsPage(QWidget *parent)
    : SettingsStandInPage("VideoSettingsPage", QT_TRANSLATE_NOOP("VideoSettingsPage", "视频"), parent)
{
    setObjectName(QStringLiteral("VideoSettingsPage"));
    m_mirror = new QCheckBox(tr("视频镜像"), this);
    m_mirror->setObjectName(QStringLiteral("cb_mirror"));
    connect(m_mirror, &QCheckBox::clicked, this, [this](bool checked) {
        KyCache::instance()->set(checked, KyCacheKeys::settingVideoMirror());
        emit isFlip(checked);
    });
    addRow(m_mirror);
    m_cameraMute = new QCheckBox(tr("入会时关闭摄像头"), this);
    m_cameraMute->setObjectName(QStringLiteral("checkBox_camera"));
    connect(m_cameraMute, &QCheckBox::clicked, this,
            [](bool checked) { KyCache::instance()->set(checked, KyCacheKeys::settingCameraMuteDefault()); });
    addRow(m_cameraMute);
    auto *manual = new QPushButton(tr("专业调试模式"), this);
    manual->setObjectName(QStringLiteral("bt_media_manual"));
    manual->setCursor(Qt::PointingHandCursor);
    connect(manual, &QPushButton::clicked, this, [this] { emit clickMediaManual(KyMediaManualVideo); });
    addRow(manual);
    reloadVideoDefault();
}

void VideoSettingsPage::reloadVideoDefault()
{
    KyCache *cache = KyCache::instance();
    m_mirror->setChecked(cache->getBool(KyCacheKeys::settingVideoMirror(), false));
    m_cameraMute->setChecked(cache->getBool(KyCacheKeys::settingCameraMuteDefault(), false));
}
