#include "translationdialog.h"

#include "baselabel.h"
#include "translateadapator.h"
#include "translationdialogframe.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

namespace {
constexpr int kNoChannel = -1;
constexpr float kDefaultVolume = 0.5f;
constexpr int kDefaultSliderValue = 50;

QWidget *line(QWidget *parent, const char *name)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setFixedHeight(1);
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return widget;
}

QLabel *image(QWidget *parent, const char *name, QSize size, const char *path)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFixedSize(size);
    label->setScaledContents(true);
    label->setPixmap(QPixmap(QLatin1String(path)));
    return label;
}
} // namespace

TranslationDialog::TranslationDialog(QWidget *parent) : BaseFramelessDialog(parent)
{
    _buildForm();
    setFramelessStyleSheet(QStringLiteral(":/stylesheet/style_TranslationDialog.qss"));

    Translate::TransLateAdapator *adapter = Translate::TransLateAdapator::getInstance();
    m_languageId = adapter->lastLanguageId();
    m_originalClosed = adapter->isOriginalClosed();

    for (TranslateItemView *row : {m_closeTranslate, m_closeOriginal, m_openOriginal})
        connect(row, &TranslateItemView::checkStateChanged, this, &TranslationDialog::onCheckStateChanged);
    if (m_languageId == kNoChannel)
        _setOriginalRowsInactive(true);
    m_closeOriginal->setChecked(m_originalClosed);
    m_openOriginal->setChecked(!m_originalClosed);
    m_closeTranslate->setChecked(m_languageId == kNoChannel);
    _buildChannels();
    _refreshVolume();

    m_slider->setValue(kDefaultSliderValue);
    connect(m_slider, &QSlider::valueChanged, this, &TranslationDialog::sliderValueChanged);
    // A volume other than the default goes back to the adapter once, as any move of the slider would.
    m_slider->setValue(int(adapter->originalVolume() * 100));
    _retranslate();
}

void TranslationDialog::refreshChannels()
{
    Translate::TransLateAdapator *adapter = Translate::TransLateAdapator::getInstance();
    m_languageId = adapter->lastLanguageId();
    m_originalClosed = adapter->isOriginalClosed();
    if (m_languageId == kNoChannel)
        _setOriginalRowsInactive(true);
    m_closeTranslate->setChecked(m_languageId == kNoChannel);
    _buildChannels();
    if (m_languageId < 1)
        _setOriginalClosed(false);
    else
        _setOriginalClosed(m_originalClosed);
}

void TranslationDialog::onCheckStateChanged(bool ischecked, TranslateItemView::Area area, int languageId)
{
    if (ischecked) {
        switch (area) {
        case TranslateItemView::CloseOriginal:
            _setOriginalClosed(true);
            break;
        case TranslateItemView::OpenOriginal:
            _setOriginalClosed(false);
            break;
        case TranslateItemView::None:
            // The close-channel row, and a channel without a language of its own, leave the channel.
            m_closeTranslate->setChecked(true);
            for (TranslateItemView *row : qAsConst(m_rows))
                row->setChecked(false);
            _setOriginalRowsInactive(true);
            _setOriginalClosed(false);
            m_languageId = kNoChannel;
            break;
        default:
            m_closeTranslate->setChecked(false);
            for (TranslateItemView *row : qAsConst(m_rows))
                row->setChecked(row->area() == area);
            _setOriginalRowsInactive(false);
            m_languageId = languageId;
            break;
        }
    }
    _refreshVolume();
}

void TranslationDialog::on_sure_btn_clicked()
{
    Translate::TransLateAdapator *adapter = Translate::TransLateAdapator::getInstance();
    if (m_languageId < 1 || m_originalClosed)
        adapter->setOriginalVolume(kDefaultVolume);
    adapter->configLanguage(m_languageId, m_originalClosed, true);
    emit sigTranslateDialogClose();
}

void TranslationDialog::sliderValueChanged(int value)
{
    Translate::TransLateAdapator::getInstance()->setOriginalVolume(value / 100.0f);
}

void TranslationDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        _retranslate();
    BaseFramelessDialog::changeEvent(event);
}

void TranslationDialog::_buildForm()
{
    setObjectName(QStringLiteral("TranslationDialog"));
    resize(436, 351);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_4"));
    outer->setSpacing(0);
    outer->setContentsMargins(9, 9, 9, 9);
    auto *frame = new TranslationDialogFrame(this, {"verticalLayout_7", "widget", "verticalLayout", "title", "line"});
    outer->addWidget(frame);
    QVBoxLayout *frameLayout = frame->content();
    QWidget *titleBar = frame->titleBar();
    m_title = frame->title();

    // The channels.
    auto *channels = new QVBoxLayout;
    channels->setObjectName(QStringLiteral("verticalLayout_2"));
    channels->setSpacing(14);
    channels->setContentsMargins(20, 20, 0, 0);
    m_choose = new QLabel(frame);
    m_choose->setObjectName(QStringLiteral("choose_label"));
    QFont bold = m_choose->font();
    bold.setWeight(87);
    m_choose->setFont(bold);
    channels->addWidget(m_choose);
    m_closeTranslate = new TranslateItemView(frame, QString(), TranslateItemView::None, kNoChannel);
    m_closeTranslate->setObjectName(QStringLiteral("close_translate"));
    channels->addWidget(m_closeTranslate);
    auto *area = new QScrollArea(frame);
    area->setObjectName(QStringLiteral("area_scrollArea"));
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setBackgroundRole(QPalette::Base);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    auto *areaContent = new QWidget;
    areaContent->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *areaLayout = new QVBoxLayout(areaContent);
    areaLayout->setObjectName(QStringLiteral("verticalLayout_6"));
    areaLayout->setSpacing(16);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    m_channelLayout = new QVBoxLayout;
    m_channelLayout->setObjectName(QStringLiteral("area_verticalLayout"));
    m_channelLayout->setSpacing(16);
    areaLayout->addLayout(m_channelLayout);
    area->setWidget(areaContent);
    channels->addWidget(area);
    frameLayout->addLayout(channels, 158);
    frameLayout->addWidget(line(frame, "line2"));

    // The original sound and its volume.
    auto *originalBox = new QWidget(frame);
    originalBox->setObjectName(QStringLiteral("widget1"));
    auto *originalBoxLayout = new QVBoxLayout(originalBox);
    originalBoxLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    originalBoxLayout->setSpacing(0);
    originalBoxLayout->setContentsMargins(0, 0, 0, 10);
    auto *original = new QScrollArea(originalBox);
    original->setObjectName(QStringLiteral("original_scrollArea"));
    original->setBackgroundRole(QPalette::Base);
    original->setFrameShape(QFrame::NoFrame);
    original->setWidgetResizable(true);
    auto *originalContent = new QWidget;
    originalContent->setObjectName(QStringLiteral("scrollAreaWidgetContents_3"));
    auto *originalLayout = new QVBoxLayout(originalContent);
    originalLayout->setObjectName(QStringLiteral("verticalLayout_5"));
    originalLayout->setSpacing(16);
    originalLayout->setContentsMargins(20, 25, 20, 0);
    m_closeOriginal = new TranslateItemView(originalContent, QString(), TranslateItemView::CloseOriginal, kNoChannel);
    m_closeOriginal->setObjectName(QStringLiteral("close_original"));
    originalLayout->addWidget(m_closeOriginal);
    auto *openRow = new QWidget(originalContent);
    openRow->setObjectName(QStringLiteral("widget2"));
    auto *openLayout = new QHBoxLayout(openRow);
    openLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    openLayout->setSpacing(0);
    openLayout->setContentsMargins(0, 0, 0, 0);
    m_openOriginal = new TranslateItemView(openRow, QString(), TranslateItemView::OpenOriginal, kNoChannel);
    m_openOriginal->setObjectName(QStringLiteral("open_original"));
    openLayout->addWidget(m_openOriginal);
    openLayout->addSpacerItem(new QSpacerItem(12, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_voiceSmall = image(openRow, "voice_image", QSize(17, 17), ":/res/meeting/tranlate/icon -voicesmall@3x.png");
    openLayout->addWidget(m_voiceSmall);
    m_slider = new QSlider(Qt::Horizontal, openRow);
    m_slider->setObjectName(QStringLiteral("horizontalSlider"));
    m_slider->setFixedWidth(166);
    m_slider->setRange(0, 100);
    m_slider->setStyleSheet(readStyleSheet(QStringLiteral(":/stylesheet/style_tranlationSlider.qss")));
    openLayout->addWidget(m_slider);
    openLayout->addSpacerItem(new QSpacerItem(4, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_voiceBig = image(openRow, "voice_image1", QSize(21, 17), ":/res/meeting/tranlate/icon-voicebig@3x.png");
    openLayout->addWidget(m_voiceBig);
    openLayout->addStretch();
    originalLayout->addWidget(openRow);
    original->setWidget(originalContent);
    // Two rows that always fit: no scroll bar beside them.
    original->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    original->setMinimumHeight(originalContent->sizeHint().height());
    originalBoxLayout->addWidget(original);
    frameLayout->addWidget(originalBox);

    auto *bottom = new QWidget(frame);
    bottom->setObjectName(QStringLiteral("bottom_widget"));
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setObjectName(QStringLiteral("horizontalLayout"));
    bottomLayout->setContentsMargins(0, 0, 20, 0);
    bottomLayout->addStretch();
    m_sure = new QPushButton(bottom);
    m_sure->setObjectName(QStringLiteral("sure_btn"));
    m_sure->setFixedHeight(32);
    m_sure->setMinimumWidth(80);
    m_sure->setMaximumWidth(80);
    bottomLayout->addWidget(m_sure);
    frameLayout->addWidget(bottom);

    setTitleBar(titleBar);
    connect(m_sure, &QPushButton::clicked, this, &TranslationDialog::on_sure_btn_clicked);
}

// One row per channel of the adapter's state, named for the interface language, followed by a stretch.
void TranslationDialog::_buildChannels()
{
    while (QLayoutItem *item = m_channelLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_rows.clear();
    const bool chinese = BaseLabel::language() == QLatin1String("zh_CN");
    for (const Translate::TranslationChannel &channel :
         Translate::TransLateAdapator::getInstance()->translationSource().channels) {
        auto *row = new TranslateItemView(m_channelLayout->parentWidget(),
                                          QString::fromStdString(chinese ? channel.nameZh : channel.nameEn),
                                          TranslateItemView::areaOf(channel.nameEn), channel.languageId);
        row->setChecked(channel.languageId == m_languageId);
        m_channelLayout->addWidget(row);
        connect(row, &TranslateItemView::checkStateChanged, this, &TranslationDialog::onCheckStateChanged);
        m_rows.append(row);
    }
    m_channelLayout->addStretch();
}

void TranslationDialog::_setOriginalClosed(bool closed)
{
    m_originalClosed = closed;
    m_closeOriginal->setChecked(closed);
    m_openOriginal->setChecked(!closed);
    _refreshVolume();
}

void TranslationDialog::_setOriginalRowsInactive(bool inactive)
{
    m_closeOriginal->setInactive(inactive);
    m_openOriginal->setInactive(inactive);
}

// No channel or the original off: no volume to set.
void TranslationDialog::_refreshVolume()
{
    const bool visible = m_languageId >= 1 && !m_originalClosed;
    m_voiceSmall->setVisible(visible);
    m_slider->setVisible(visible);
    m_voiceBig->setVisible(visible);
}

void TranslationDialog::_retranslate()
{
    setWindowTitle(tr("同声传译"));
    m_title->setText(tr("同声传译"));
    m_choose->setText(tr("请选择翻译语言通道"));
    m_closeTranslate->setText(tr("关闭翻译通道"));
    m_closeOriginal->setText(tr("关闭原音"));
    m_openOriginal->setText(tr("开启原音"));
    m_sure->setText(tr("确定"));
}
