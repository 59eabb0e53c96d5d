#include "kyshareselectionwidget.h"

#include "kyshareselectionwidgetdatasource.h"
#include "logmessage.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kWidth = 916;
constexpr int kHeight = 656;
constexpr int kTileWidth = 216;
constexpr int kTileHeight = 159;
constexpr int kIconSize = 64;
constexpr int kShowEventLine = 79;
const char kTileIndexProperty[] = "ky.share.tile";
const QString kScreenIcon = QStringLiteral(":/res/meeting/share_monitor.png");
const QString kTileStyle = QStringLiteral("QToolButton{border:1px solid #D8D8D8;border-radius:3px;color:#393946;}"
                                          "QToolButton:checked{border:2px solid #3876FF;}");
} // namespace

KyShareSelectionWidget::KyShareSelectionWidget(QWidget *parent, KyShareSelectionWidgetDataSource *dataSource,
                                               bool hideForbidOption)
    : BaseFramelessWidget(parent), _dataSource(dataSource)
{
    _buildForm(hideForbidOption);
    refreshOptions();
    reloadSources();
}

KyShareSelectionWidget::KyShareSelectionWidget(QWidget *parent, KyShareSelectionWidgetDataSource *dataSource,
                                               int centerX, int centerY, bool contentLive)
    : KyShareSelectionWidget(parent, dataSource, false)
{
    _contentLive = contentLive;
    move(centerX - width() / 2, centerY - height() / 2);
}

KyShareSelectionWidget::~KyShareSelectionWidget() = default;

void KyShareSelectionWidget::_buildForm(bool hideForbidOption)
{
    setWindowTitle(QStringLiteral(" "));
    resize(kWidth, kHeight);
    setMinimumSize(kWidth, kHeight);
    setStyleSheet(QStringLiteral("KyShareSelectionWidget{background-color:white;}"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *titleWidget = new QWidget(this);
    titleWidget->setObjectName(QStringLiteral("titleWidget"));
    titleWidget->setAttribute(Qt::WA_StyledBackground);
    titleWidget->setStyleSheet(QStringLiteral("background-color: rgb(42, 46, 51);"));
    auto *titleLayout = new QHBoxLayout(titleWidget);
    titleLayout->setContentsMargins(10, 0, 0, 0);
    auto *label = new QLabel(tr("请选择共享内容"), titleWidget);
    label->setObjectName(QStringLiteral("label"));
    label->setStyleSheet(QStringLiteral("font: 12px;\ncolor:rgb(255, 254, 251);"));
    auto *btClose = new QPushButton(titleWidget);
    btClose->setObjectName(QStringLiteral("btClose"));
    btClose->setFixedSize(32, 32);
    btClose->setIcon(QIcon(QStringLiteral(":/res/meeting/meeting_close.png")));
    btClose->setStyleSheet(QStringLiteral("#btClose{border:none;}  #btClose:hover{background-color:#CCFF6666;} "
                                          "#btClose:pressed{background-color:#FF6666;}"));
    titleLayout->addWidget(label);
    titleLayout->addStretch();
    titleLayout->addWidget(btClose);
    layout->addWidget(titleWidget);
    setTitleBar(titleWidget, true);
    connect(btClose, &QPushButton::clicked, this, &KyShareSelectionWidget::onCloseClicked);

    auto *contentWidget = new QWidget(this);
    contentWidget->setObjectName(QStringLiteral("contentWidget"));
    contentWidget->setMinimumSize(kWidth, 522);
    _grid = new QGridLayout(contentWidget);
    _grid->setObjectName(QStringLiteral("gridLayout"));
    _grid->setContentsMargins(20, 20, 20, 5);
    _grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    for (int i = 0; i < kTilesPerPage; ++i) {
        auto *tile = new QToolButton(contentWidget);
        tile->setObjectName(QStringLiteral("shareItem%1_%2").arg(i / kColumns).arg(i % kColumns));
        tile->setFixedSize(kTileWidth, kTileHeight);
        tile->setCheckable(true);
        tile->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        tile->setIconSize(QSize(kIconSize, kIconSize));
        tile->setStyleSheet(kTileStyle);
        tile->setProperty(kTileIndexProperty, i);
        tile->installEventFilter(this);
        connect(tile, &QToolButton::clicked, this, [this, i] {
            if (_tileSources.value(i, -1) >= 0)
                _onSourceSelected(_tileSources.at(i), false);
        });
        _grid->addWidget(tile, i / kColumns, i % kColumns, Qt::AlignTop | Qt::AlignLeft);
        _tiles.append(tile);
    }
    _tileSources.fill(-1, kTilesPerPage);
    layout->addWidget(contentWidget);

    auto *pageBar = new QWidget(this);
    pageBar->setObjectName(QStringLiteral("widget"));
    pageBar->setMinimumSize(kWidth, 47);
    auto *pageLayout = new QHBoxLayout(pageBar);
    pageLayout->setSpacing(30);
    pageLayout->setContentsMargins(0, 0, 0, 15);
    _previousBtn = new QPushButton(tr("上一页"), pageBar);
    _previousBtn->setObjectName(QStringLiteral("previousBtn"));
    _nextBtn = new QPushButton(tr("下一页"), pageBar);
    _nextBtn->setObjectName(QStringLiteral("nextBtn"));
    pageLayout->addStretch();
    pageLayout->addWidget(_previousBtn);
    pageLayout->addWidget(_nextBtn);
    pageLayout->addStretch();
    _previousBtn->hide();
    _nextBtn->hide();
    layout->addWidget(pageBar);

    auto *separator = new QWidget(this);
    separator->setObjectName(QStringLiteral("separator"));
    separator->setFixedHeight(1);
    separator->setAttribute(Qt::WA_StyledBackground);
    separator->setStyleSheet(QStringLiteral("background-color: rgb(217, 217, 217);"));
    layout->addWidget(separator);

    auto *optionWidget = new QWidget(this);
    optionWidget->setObjectName(QStringLiteral("optionWidget"));
    optionWidget->setFixedHeight(51);
    auto *optionLayout = new QHBoxLayout(optionWidget);
    optionLayout->setContentsMargins(20, 0, 21, 0);
    optionLayout->setSpacing(24);
    auto makeBox = [optionWidget, optionLayout](const char *name, const QString &text) {
        auto *box = new QCheckBox(text, optionWidget);
        box->setObjectName(QString::fromLatin1(name));
        optionLayout->addWidget(box);
        return box;
    };
    _checkBoxAudio = makeBox("checkBox_audio", tr("共享时采集电脑声音"));
    _checkBoxForbid = makeBox("checkBox_forbid", tr("共享内容时禁止他人批注"));
    _checkBoxHideWin = makeBox("checkBox_hideWin", tr("隐藏视频小窗口"));
    _checkBoxFluent = makeBox("checkBox_fluent", tr("优先保障共享视频流畅度"));
    optionLayout->addStretch();
    auto *shareButton = new QToolButton(optionWidget);
    shareButton->setObjectName(QStringLiteral("shareButton"));
    shareButton->setText(tr("开始共享"));
    shareButton->setFixedSize(101, 32);
    shareButton->setStyleSheet(QStringLiteral("background-color: #3876FF; font-size:12px; border: none; "
                                              "border-radius:3px; color:rgb(255,255,255);"));
    optionLayout->addWidget(shareButton);
    layout->addWidget(optionWidget);
    if (hideForbidOption)
        _checkBoxForbid->hide();

    QMetaObject::connectSlotsByName(this);
}

void KyShareSelectionWidget::setOnlyOtherSources(bool only)
{
    _onlyOtherSources = only;
    reloadSources();
}

QVector<ShareSource> KyShareSelectionWidget::_screenSources() const
{
    QVector<ShareSource> screens;
    const QList<QScreen *> all = QGuiApplication::screens();
    const QScreen *primary = QGuiApplication::primaryScreen();
    for (int i = 0; i < all.size(); ++i) {
        ShareSource source(ShareSource::Screen);
        source.name = all.at(i)->name();
        source.iconPath = kScreenIcon;
        source.title =
            (primary && source.name == primary->name()) ? tr("当前屏幕") : tr("共享屏幕%1").arg(i == 0 ? 1 : i);
        screens.append(source);
    }
    return screens;
}

void KyShareSelectionWidget::reloadSources()
{
    _sources.clear();
    if (!_onlyOtherSources)
        _sources += _screenSources();
    if (_dataSource)
        _sources += _dataSource->fixedSources();
    if (_onlyOtherSources) {
        updatePage();
    } else {
        QVector<ShareSource> windows;
        enumerateShareWindows(windows);
        _sources += windows;
    }
    if (_sources.isEmpty())
        hide();
}

void KyShareSelectionWidget::updatePage()
{
    const int count = _sources.size();
    _previousBtn->setVisible(_page >= 1);
    _nextBtn->setVisible(count > (_page + 1) * kTilesPerPage);
    for (int slot = 0; slot < kTilesPerPage; ++slot) {
        const int index = _page * kTilesPerPage + slot;
        QToolButton *tile = _tiles.at(slot);
        if (index >= count) {
            _tileSources[slot] = -1;
            tile->setChecked(false);
            tile->hide();
            continue;
        }
        const ShareSource &source = _sources.at(index);
        _tileSources[slot] = index;
        const QString text = source.title.isEmpty() ? QCoreApplication::translate("KyShareSelectionWidget",
                                                                                  source.name.toUtf8().constData())
                                                    : source.title;
        tile->setText(text);
        tile->setIcon(source.iconPath.isEmpty() ? QIcon() : QIcon(source.iconPath));
        tile->show();
        if (_selected.kind == 0 && index == 0)
            _onSourceSelected(0, false);
    }
    _refreshSelection();
}

void KyShareSelectionWidget::refreshOptions()
{
    if (_dataSource)
        _options = _dataSource->shareOptions();
    logMessage("UI", 2, "track audio capture value, fresh option value:%d", _options);
    const int options = _options;
    _checkBoxAudio->setChecked(options & kOptionAudio);
    _checkBoxFluent->setChecked(options & kOptionFluent);
    _checkBoxForbid->setChecked(options & kOptionForbid);
    _checkBoxHideWin->setChecked(options & kOptionHideWin);
}

void KyShareSelectionWidget::_onSourceSelected(int index, bool doubleClick)
{
    if (index < 0 || index >= _sources.size())
        return;
    _selected = _sources.at(index);
    _refreshSelection();
    if (doubleClick)
        on_shareButton_clicked();
}

void KyShareSelectionWidget::_refreshSelection()
{
    for (int slot = 0; slot < kTilesPerPage; ++slot) {
        const int index = _tileSources.at(slot);
        bool selected = false;
        // A tile not yet refilled after a reload may still point past the list.
        if (index >= 0 && index < _sources.size() && _selected.kind != 0) {
            const ShareSource &source = _sources.at(index);
            selected = source.kind == _selected.kind && source.name == _selected.name &&
                       (source.kind != ShareSource::AppWindow || source.processId == _selected.processId);
        }
        _tiles.at(slot)->setChecked(selected);
    }
}

void KyShareSelectionWidget::on_shareButton_clicked()
{
    if (_selected.kind == 0)
        return;
    emit onShareClick(_selected);
}

void KyShareSelectionWidget::onCloseClicked()
{
    emit onCloseClick();
}

void KyShareSelectionWidget::_setOption(int bit, int state, const char *format)
{
    if (state)
        _options |= bit;
    else
        _options &= ~bit;
    logMessage("UI", 2, format, _options);
    emit onShareOptionChanged(_options);
}

void KyShareSelectionWidget::on_checkBox_audio_stateChanged(int state)
{
    _setOption(kOptionAudio, state, "track audio capture value, selection widget value changed:%d");
}

void KyShareSelectionWidget::on_checkBox_fluent_stateChanged(int state)
{
    _setOption(kOptionFluent, state, "track audio capture value, fluent value changed:%d");
}

void KyShareSelectionWidget::on_checkBox_forbid_stateChanged(int state)
{
    _setOption(kOptionForbid, state, "track audio capture value, forbid value changed:%d");
}

void KyShareSelectionWidget::on_checkBox_hideWin_stateChanged(int state)
{
    _setOption(kOptionHideWin, state, "track audio capture value, hide value changed:%d");
}

void KyShareSelectionWidget::on_previousBtn_clicked()
{
    _page = qMax(_page - 1, 0);
    updatePage();
}

void KyShareSelectionWidget::on_nextBtn_clicked()
{
    _page = qMin(_page + 1, int(_sources.size()) / kTilesPerPage);
    updatePage();
}

void KyShareSelectionWidget::showEvent(QShowEvent *event)
{
    BaseFramelessWidget::showEvent(event);
    logMessage("UI", 2, "line: %d, func: %s", kShowEventLine, "KyShareSelectionWidget::showEvent");
    refreshOptions();
    updatePage();
}

bool KyShareSelectionWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        const QVariant slot = watched->property(kTileIndexProperty);
        if (slot.isValid() && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            const int index = _tileSources.value(slot.toInt(), -1);
            if (index >= 0) {
                _onSourceSelected(index, true);
                return true;
            }
        }
    }
    return BaseFramelessWidget::eventFilter(watched, event);
}
