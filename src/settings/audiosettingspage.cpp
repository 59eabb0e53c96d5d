#include "audiosettingspage.h"

#include "kycache.h"
#include "kycachekeys.h"
#include <QCheckBox>
#include <QPushButton>

AudioSettingsPage::AudioSettingsPage(QWidget *parent)
    : SettingsStandInPage("AudioSettingsPage", QT_TRANSLATE_NOOP("AudioSettingsPage", "音频"), parent)
{
    setObjectName(QStringLiteral("AudioSettingsPage"));
    m_micMute = new QCheckBox(tr("入会时静音"), this);
    m_micMute->setObjectName(QStringLiteral("checkBox_mic"));
    connect(m_micMute, &QCheckBox::clicked, this,
            [](bool checked) { KyCache::instance()->set(checked, KyCacheKeys::settingMicMuteDefault()); });
    addRow(m_micMute);
    auto *manual = new QPushButton(tr("高级设置"), this);
    manual->setObjectName(QStringLiteral("bt_media_manual"));
    manual->setCursor(Qt::PointingHandCursor);
    connect(manual, &QPushButton::clicked, this, [this] { emit clickMediaManual(KyMediaManualAudio); });
    addRow(manual);
    loadMeetingOptions();
}

void AudioSettingsPage::loadMeetingOptions()
{
    m_micMute->setChecked(KyCache::instance()->getBool(KyCacheKeys::settingMicMuteDefault(), false));
}

void AudioSettingsPage::stopTests() {}
