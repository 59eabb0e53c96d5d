#include "mediamanualsettingpage.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

MediaManualSettingPage::MediaManualSettingPage(QWidget *parent)
    : SettingsStandInPage("MediaManualSettingPage", QT_TRANSLATE_NOOP("MediaManualSettingPage", "专业调试模式"), parent)
{
    setObjectName(QStringLiteral("MediaManualSettingPage"));
    m_kind = new QLabel(this);
    m_kind->setObjectName(QStringLiteral("lb_media_kind"));
    addRow(m_kind);
    auto *back = new QPushButton(tr("返回"), this);
    back->setObjectName(QStringLiteral("bt_back"));
    back->setCursor(Qt::PointingHandCursor);
    connect(back, &QPushButton::clicked, this, [this] { emit mediaManualBack(m_type); });
    addRow(back);
    _showKind();
}

void MediaManualSettingPage::setMediaManualType(KyMediaManualType type)
{
    m_type = type;
    _showKind();
}

void MediaManualSettingPage::changeEvent(QEvent *event)
{
    SettingsStandInPage::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        _showKind();
}

void MediaManualSettingPage::_showKind()
{
    m_kind->setText(m_type == KyMediaManualVideo ? tr("视频选项") : tr("音频选项"));
}
