/*
 * Lets a person pick a virtual background, a beauty effect or a filter under a live camera
 * preview, embedded in another page or as a tool window. Clicks and slider moves go to
 * KyAIVideoManager; its lists come back through onItemsChanged, which refills the tables and
 * brings the level slider in line. Showing the widget takes a render cell and starts the preview,
 * while hiding or destroying it stops the preview before the cell is given up. The mirror choice
 * is kept in KyCache, and only the embedded form has controls for it.
 */
#include "aivideosetting.h"

#include "baselabel.h"
#include "basetabbartitlewidget.h"
#include "kybubblewidget.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kydialog.h"
#include "kyrendermanager.h"
#include "kyswitchbutton.h"
#include "kytableview.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "kyvideocell.h"
#include "kywindowhelpers.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"
#include "sdkmetatypes.h"
#include "videoeffectitem.h"
#include "virtualbackgrounditem.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// A section number is also the tab index and the index into m_tabPages, m_lists and m_models, so
// these three values must follow the page order in _buildForm.
constexpr int kBackground = 0;
constexpr int kBeauty = 1;
constexpr int kFilter = 2;
constexpr int kCameraAccessRefused = 2;
constexpr int kDialogSignConfirm = 1;
const char kStyleSheet[] = ":/stylesheet/style_setting_aivideo.qss";
// The id that onVideoFrameReady compares with; frames from another source are dropped.
const char kPreviewSource[] = "LocalPreviewID";

// Read from the cache on each call and not kept in a member. A running preview works with the
// value _startPreview took.
bool mirrorStored()
{
    return KyCache::instance()->getBool(KyCacheKeys::settingVideoMirror(), false);
}

void noMargins(QLayout *layout)
{
    layout->setContentsMargins(0, 0, 0, 0);
}
} // namespace

// The order of the steps matters. _buildForm creates the widgets, _applyFigures then chooses the
// sizes, and _prepareLists hands those sizes to the delegates it creates.
AIVideoSetting::AIVideoSetting(bool embedded, bool canUse, bool meetingDisabled, QWidget *parent)
    : KyAIVideoSetting(parent), m_embedded(embedded), m_meetingDisabled(meetingDisabled)
{
    _buildForm();
    KyAIVideoManager *manager = KyAIVideoManager::getInstance();
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();

    if (embedded) {
        setFramelessAttribute(KyFL::Effect, false);
        setFramelessAttribute(KyFL::Moveable, false);
    } else {
        setFramelessAttribute(KyFL::WMCombineStartMoved, true);
    }
    setWindowFlags(windowFlags() | Qt::Tool);
    setFramelessStyleSheet(QString::fromLatin1(kStyleSheet));
    setTitleBar(m_titleView, true);
    _applyFigures();
    // Connected before _prepareLists calls reloadItems, so that a list emitted during that call is
    // not lost.
    connect(manager, &KyAIVideoManager::onItemsChanged, this, &AIVideoSetting::onItemsChanged);
    _prepareVideoArea();
    _prepareLists();
    m_tabs->tabBar()->installEventFilter(this);
    m_slider->installEventFilter(this);
    _prepareMirror();

    // The pages were added with empty tab texts; these widgets carry the titles instead.
    // onItemContainerClicked keeps their selected state, which starts on the background tab that
    // _prepareLists has chosen.
    const QString titles[] = {tr("虚拟背景"), tr("美颜"), tr("滤镜")};
    for (int i = 0; i < 3; ++i) {
        m_tabTitles[i] = new BaseTabBarTitleWidget(m_tabs, titles[i]);
        m_tabs->tabBar()->setTabButton(i, QTabBar::LeftSide, m_tabTitles[i]);
        m_tabTitles[i]->setSelected(i == 0);
    }

    connect(manager, &KyAIVideoManager::onAddItemFail, this, &AIVideoSetting::onAddItemFail);
    connect(adaptor, &PyxaSdkAdaptor::sigDeviceError, this, &AIVideoSetting::onDeviceError);
    connect(m_tabs, &QTabWidget::currentChanged, this, &AIVideoSetting::onItemContainerClicked);
    connect(m_clearBtn, &QToolButton::pressed, this, &AIVideoSetting::onPressClear);
    connect(m_clearBtn, &QToolButton::released, this, &AIVideoSetting::onReleaseClear);
    // valueChanged also fires when code sets the slider, while sliderMoved fires only when a
    // person drags it, so the value label does not pop up during an update from the manager.
    connect(m_slider, &QSlider::valueChanged, this, &AIVideoSetting::onEffectSliderChanged);
    connect(m_slider, &QSlider::sliderMoved, this, [this] { _showValueLabel(); });

    manager->onCanUseVideoVirtualBackground(canUse);
    manager->onMeetingDisableVirtualBackground(meetingDisabled);
}

// The preview has to stop first, since _stopPreview needs the cell's render id and _releaseCell
// clears the pointer. The camera dialog is created without a parent, so nothing else would delete
// it if it is still open here.
AIVideoSetting::~AIVideoSetting()
{
    _stopPreview();
    _releaseCell();
    if (m_cameraDialog)
        m_cameraDialog->deleteLater();
    delete m_uploadHint;
}

// Only beauty and filter have an effect delegate, stored at 0 and 1, hence section - 1. The
// background and any other number give null.
VideoEffectItem *AIVideoSetting::effectDelegate(int section) const
{
    return section == kBeauty || section == kFilter ? m_effectDelegates[section - 1] : nullptr;
}

// ---------------------------------------------------------------------------------------------------------------------
// The form

void AIVideoSetting::_buildForm()
{
    // The sizes set here are those of the embedded form. _applyFigures overrides them for the
    // separate window.
    setObjectName(QStringLiteral("AIVideoSetting"));
    resize(682, 556);
    auto *outer = new QVBoxLayout(this);
    noMargins(outer);
    m_container = new QWidget(this);
    m_container->setObjectName(QStringLiteral("container"));
    outer->addWidget(m_container);
    auto *containerLayout = new QVBoxLayout(m_container);
    containerLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    noMargins(containerLayout);
    containerLayout->setSpacing(0);

    m_titleView = new QWidget(m_container);
    m_titleView->setObjectName(QStringLiteral("titleView"));
    m_titleView->setMinimumHeight(30);
    auto *top = new QHBoxLayout(m_titleView);
    top->setObjectName(QStringLiteral("topLayout"));
    top->setContentsMargins(4, 4, 8, 0);
    top->addStretch();
    m_titleLabel = new QLabel(m_titleView);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    top->addWidget(m_titleLabel);
    top->addStretch();
    auto *closeBtn = new QPushButton(m_titleView);
    closeBtn->setObjectName(QStringLiteral("closeBtn"));
    closeBtn->setFixedSize(16, 16);
    closeBtn->setStyleSheet(QStringLiteral("QPushButton{border:none;image:url(:/res/dialog/ic_close.png);}"
                                           "QPushButton:hover{image:url(:/res/dialog/ic_close_hover.png);}"));
    top->addWidget(closeBtn);
    connect(closeBtn, &QPushButton::clicked, this, &AIVideoSetting::onCloseAction);
    containerLayout->addWidget(m_titleView);

    m_content = new QWidget(m_container);
    m_content->setObjectName(QStringLiteral("content"));
    auto *contentLayout = new QVBoxLayout(m_content);
    contentLayout->setObjectName(QStringLiteral("verticalLayout_6"));
    noMargins(contentLayout);
    contentLayout->setSpacing(0);
    m_videoContainer = new QWidget(m_content);
    m_videoContainer->setObjectName(QStringLiteral("videoContainer"));
    m_videoContainer->setFixedSize(640, 360);
    contentLayout->addWidget(m_videoContainer, 0, Qt::AlignHCenter);
    contentLayout->addSpacing(8);

    m_tabs = new QTabWidget(m_content);
    m_tabs->setObjectName(QStringLiteral("itemContainer"));
    m_tabs->setFixedWidth(642);
    m_tabs->setTabPosition(QTabWidget::North);
    m_tabs->setTabShape(QTabWidget::Rounded);
    m_tabs->setUsesScrollButtons(false);
    const char *pages[] = {"vbTab", "beautyTab", "filterTab"};
    const char *lists[] = {"vbList", "beautyList", "filterList"};
    for (int i = 0; i < 3; ++i) {
        m_tabPages[i] = new QWidget(m_tabs);
        m_tabPages[i]->setObjectName(QLatin1String(pages[i]));
        auto *pageLayout = new QVBoxLayout(m_tabPages[i]);
        noMargins(pageLayout);
        m_lists[i] = new KyTableView(m_tabPages[i]);
        m_lists[i]->setObjectName(QLatin1String(lists[i]));
        m_lists[i]->setShowGrid(false);
        m_lists[i]->setCornerButtonEnabled(false);
        m_lists[i]->horizontalHeader()->setDefaultSectionSize(31);
        m_lists[i]->horizontalHeader()->setHighlightSections(false);
        m_lists[i]->verticalHeader()->setHighlightSections(false);
        pageLayout->addWidget(m_lists[i]);
        m_tabs->addTab(m_tabPages[i], QString());
    }
    contentLayout->addWidget(m_tabs, 1, Qt::AlignHCenter);

    m_widgetCbFlip = new QWidget(m_content);
    m_widgetCbFlip->setObjectName(QStringLiteral("widgetCbFlip"));
    m_widgetCbFlip->setMinimumHeight(32);
    auto *flipLayout = new QHBoxLayout(m_widgetCbFlip);
    flipLayout->setContentsMargins(20, 0, 0, 0);
    m_cbVideoFlip = new QCheckBox(m_widgetCbFlip);
    m_cbVideoFlip->setObjectName(QStringLiteral("cbVideoFlip"));
    flipLayout->addWidget(m_cbVideoFlip);
    flipLayout->addStretch();
    contentLayout->addWidget(m_widgetCbFlip);
    containerLayout->addWidget(m_content);

    // Placed by geometry and kept out of any layout, so that it can lie over the lower part of the
    // preview.
    m_indicator = new QWidget(m_videoContainer);
    m_indicator->setObjectName(QStringLiteral("widgetIndicator"));
    m_indicator->setGeometry(0, 240, 641, 124);
    m_indicator->setMinimumHeight(40);
    auto *indicatorLayout = new QVBoxLayout(m_indicator);
    indicatorLayout->setObjectName(QStringLiteral("verticalLayout_7"));
    indicatorLayout->setSpacing(8);
    indicatorLayout->setContentsMargins(101, 0, 101, 8);
    indicatorLayout->addStretch();
    m_flipContainer = new QWidget(m_indicator);
    m_flipContainer->setObjectName(QStringLiteral("flipContainer"));
    m_flipContainer->setFixedHeight(34);
    auto *flipContainerLayout = new QHBoxLayout(m_flipContainer);
    flipContainerLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
    noMargins(flipContainerLayout);
    indicatorLayout->addWidget(m_flipContainer);
    m_effectLevel = new QWidget(m_indicator);
    m_effectLevel->setObjectName(QStringLiteral("effectLevel"));
    m_effectLevel->setMinimumHeight(40);
    auto *levelLayout = new QHBoxLayout(m_effectLevel);
    levelLayout->setObjectName(QStringLiteral("horizontalLayout"));
    levelLayout->setSpacing(16);
    levelLayout->setContentsMargins(20, 0, 12, 0);
    m_slider = new QSlider(Qt::Horizontal, m_effectLevel);
    m_slider->setObjectName(QStringLiteral("effectSlider"));
    // The minimum stays at Qt's default of 0, so a level runs from 0 to 100.
    m_slider->setMaximum(100);
    m_slider->setPageStep(1);
    levelLayout->addWidget(m_slider);
    m_clearBtn = new QToolButton(m_effectLevel);
    m_clearBtn->setObjectName(QStringLiteral("clearBtn"));
    levelLayout->addWidget(m_clearBtn);
    indicatorLayout->addWidget(m_effectLevel);

    m_tabs->setCurrentIndex(2);
    _retranslateForm();
}

void AIVideoSetting::_retranslateForm()
{
    m_titleLabel->setText(tr("虚拟背景"));
    m_cbVideoFlip->setText(tr("视频镜像"));
    setWindowTitle(tr("虚拟背景"));
}

// Chooses columns, picture sizes and margins for the two forms. It must run before _prepareLists,
// because the delegates receive these figures in their constructors.
void AIVideoSetting::_applyFigures()
{
    if (m_embedded) {
        m_titleView->hide();
        m_vbColumns = 5;
        m_effectColumns = 7;
        m_vbPicture = QSize(112, 63);
        m_vbHMargin = 4;
        m_vbVMargin = 4;
        m_effectIcon = QSize(60, 60);
        m_effectHMargin = 8;
        m_effectVMargin = 4;
        QMargins margins = m_container->layout()->contentsMargins();
        margins.setTop(5);
        m_container->layout()->setContentsMargins(margins);
        return;
    }
    m_vbColumns = 4;
    m_effectColumns = 6;
    m_vbPicture = QSize(80, 45);
    m_vbHMargin = 2;
    m_vbVMargin = 4;
    m_effectIcon = QSize(48, 48);
    m_effectHMargin = 2;
    m_effectVMargin = 8;
    // Preview and background pictures keep 16:9 in both forms: 640 by 360 with 112 by 63 when
    // embedded, 384 by 216 with 80 by 45 here.
    m_videoContainer->setFixedSize(384, 216);
    m_tabs->setFixedWidth(380);
    m_indicator->setFixedWidth(384);
    m_indicator->layout()->setContentsMargins(42, 0, 42, 8);
    m_effectLevel->setFixedHeight(32);
    // The shadow needs room on both sides of the card, so its offset counts twice. With an offset
    // of 10 the window would be 440 by 484.
    const int s = shadowOffset();
    setFixedSize(420 + 2 * s, 464 + 2 * s);
    // Puts the strip back on the lower edge of the smaller preview: 216 - 124 gives a top of 92.
    m_indicator->move(0, m_videoContainer->height() - m_indicator->height());
}

void AIVideoSetting::_prepareVideoArea()
{
    auto *containerLayout = new QHBoxLayout(m_videoContainer);
    containerLayout->setSpacing(0);
    noMargins(containerLayout);
    // The preview is a part of the dialog: the cell paints in the widget tree like any other child, so the slider
    // and the mirror switch simply lie above it.
    m_videoWidget = new QWidget(m_videoContainer);
    m_videoWidget->setObjectName(QStringLiteral("videoWidget"));
    m_videoWidget->setAttribute(Qt::WA_StyledBackground, true);
    m_videoWidget->setStyleSheet(QStringLiteral("background-color:black"));
    m_videoLayout = new QHBoxLayout(m_videoWidget);
    noMargins(m_videoLayout);
    containerLayout->addWidget(m_videoWidget);
    // Stays hidden until the delayed step in showEvent reveals it.
    m_videoWidget->hide();
    // The video widget was created after the indicator and would cover it, since a later child
    // lies on top of its older siblings.
    m_indicator->raise();
    m_indicator->hide();
    // Registers the frame type under the name used in the slot's signature, which Qt needs to
    // carry it through a queued connection.
    qRegisterMetaType<SDKVideoFrameWrapper>("SDKVideoFrameWrapper");
}

void AIVideoSetting::_prepareLists()
{
    for (int i = 0; i < 3; ++i) {
        KyTableView *view = m_lists[i];
        view->setShowGrid(false);
        view->horizontalHeader()->hide();
        view->verticalHeader()->hide();
        view->setSelectionBehavior(QAbstractItemView::SelectItems);
        view->setSelectionMode(QAbstractItemView::NoSelection);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        view->viewport()->setAttribute(Qt::WA_Hover, true);
        // Rows and columns take their size from the delegates' size hints, so the figures given to
        // the delegates decide the grid.
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        view->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        m_models[i] = new QStandardItemModel(this);
        view->setModel(m_models[i]);
    }
    m_vbDelegate = new VirtualBackgroundItem(m_vbPicture, m_vbHMargin, m_vbVMargin, m_lists[kBackground], m_embedded);
    m_lists[kBackground]->setItemDelegate(m_vbDelegate);
    connect(m_vbDelegate, &VirtualBackgroundItem::onDidClick, this, &AIVideoSetting::onDidClick);
    connect(m_vbDelegate, &VirtualBackgroundItem::onDidClickCloseBtn, this, &AIVideoSetting::onDidClickCloseBtn);
    for (int section : {kBeauty, kFilter}) {
        auto *delegate =
            new VideoEffectItem(m_effectIcon, m_effectHMargin, m_effectVMargin, section == kBeauty, m_lists[section]);
        m_effectDelegates[section - 1] = delegate;
        m_lists[section]->setItemDelegate(delegate);
        connect(delegate, &VideoEffectItem::onDidClick, this, &AIVideoSetting::onDidClick);
    }
    connect(m_lists[kBackground], &KyTableView::onHoverEnter, this, &AIVideoSetting::onHoverEnter);
    connect(m_lists[kBackground], &KyTableView::onHoverLeave, this, &AIVideoSetting::onHoverLeave);

    m_uploadHint = new KyBubbleWidget(QString(), m_tabPages[kBackground], KyBubbleWidget::ArrowBottom);
    m_uploadHint->hide();
    // currentChanged is not connected yet, so leaving the filter tab chosen in _buildForm does not
    // reach onItemContainerClicked. That is why the first list is requested by hand below.
    m_tabs->setCurrentIndex(kBackground);
    KyAIVideoManager::getInstance()->reloadItems(kBackground);
}

// The separate window leaves here early, and m_mirrorSwitch stays null for its whole life. Code
// that uses the switch must test the pointer or m_embedded first.
void AIVideoSetting::_prepareMirror()
{
    if (!m_embedded) {
        m_widgetCbFlip->hide();
        m_flipContainer->hide();
        return;
    }
    m_mirrorSwitch = new KySwitchButton(m_flipContainer);
    m_mirrorSwitch->setObjectName(QStringLiteral("mirrorSwitch"));
    m_flipContainer->layout()->addWidget(m_mirrorSwitch);
    if (BaseLabel::language() == QLatin1String("en_US"))
        m_mirrorSwitch->setFixedSize(200, 32);
    else
        m_mirrorSwitch->setFixedSize(144, 32);
    m_mirrorSwitch->setTextOn(tr("我看自己"));
    m_mirrorSwitch->setTextOff(tr("他人看我"));
    // Set before the signal is connected, so the starting position sends no flip request to the
    // adaptor.
    m_mirrorSwitch->setChecked(true);
    connect(m_mirrorSwitch, &KySwitchButton::sigCheckedChanged, this, &AIVideoSetting::_onVideoFlipStateChanged);
    // Uses clicked and not toggled: setChecked in _applyMirrorState emits only toggled, so
    // bringing the box in line with the cache does not store the value again.
    connect(m_cbVideoFlip, &QCheckBox::clicked, this, &AIVideoSetting::_onFlipCheckedChanged);
}

// ---------------------------------------------------------------------------------------------------------------------
// Lists

void AIVideoSetting::onItemsChanged(QList<AIItem> list, int section)
{
    if (section == kBeauty || section == kFilter) {
        // Two more columns than the backgrounds gives 7 when embedded and 6 in the window, the
        // same as m_effectColumns.
        _fillModel(m_models[section], list, m_vbColumns + 2);
    } else if (section == kBackground) {
        // When the meeting rules backgrounds out, the table is hidden and a notice takes its
        // place; the incoming list is not put into the model. The label is created once and
        // reused.
        if (m_meetingDisabled) {
            m_lists[kBackground]->hide();
            if (!m_disabledNotice) {
                m_disabledNotice = new QLabel(m_tabPages[kBackground]);
                m_disabledNotice->setStyleSheet(
                    QStringLiteral("QLabel{font: 12px \"Microsoft YaHei\";color:rgba(57, 57, 70, 0.4);}"));
            }
            m_disabledNotice->setText(tr("该会议不支持虚拟背景"));
            m_disabledNotice->adjustSize();
            // adjustSize has to come first, as the centring uses the label's width. For tabs 642
            // wide and a label of 142, x is 250.
            m_disabledNotice->move((m_tabs->width() - m_disabledNotice->width()) / 2, kNoticeTop);
            m_disabledNotice->show();
        } else {
            m_lists[kBackground]->show();
            _fillModel(m_models[kBackground], list, m_vbColumns);
        }
    } else {
        return;
    }
    _updateEffectLevel(section);
}

// Lays the list out row by row and trims what an earlier, longer list left behind. With 7 items in
// 5 columns, item 6 lands in row 1, column 1, lastRow is 1, and the last three cells of that row
// are blank. setItem adds rows as needed and deletes the item it replaces.
void AIVideoSetting::_fillModel(QStandardItemModel *model, const QList<AIItem> &list, int columns)
{
    if (model->columnCount() < columns)
        model->setColumnCount(columns);
    for (int i = 0; i < list.size(); ++i) {
        auto *cell = new QStandardItem(list.at(i).name);
        cell->setData(QVariant::fromValue(list.at(i)), VirtualBackgroundItem::kItemRole);
        cell->setEditable(false);
        model->setItem(i / columns, i % columns, cell);
    }
    // An empty list gives -1, so every row is removed and the loop below does not run.
    const int lastRow = list.isEmpty() ? -1 : (list.size() - 1) / columns;
    if (model->rowCount() > lastRow + 1)
        model->removeRows(lastRow + 1, model->rowCount() - lastRow - 1);
    // Cells after the last item stay in place, blank.
    for (int i = list.size(); i < (lastRow + 1) * columns; ++i) {
        // An old tile is swapped for an empty item, which drops its AIItem data as well. A cell
        // that holds no item needs no change.
        if (model->item(i / columns, i % columns))
            model->setItem(i / columns, i % columns, new QStandardItem());
    }
}

// Asks the manager for the list of the tab now in view. The answer arrives in onItemsChanged,
// which also updates the slider for that tab.
void AIVideoSetting::onItemContainerClicked(int index)
{
    KyAIVideoManager::getInstance()->reloadItems(index);
    for (int i = 0; i < 3; ++i) {
        if (m_tabTitles[i])
            m_tabTitles[i]->setSelected(i == index);
    }
}

// Brings slider, clear button and indicator strip in line with the selected effect. A list for a
// tab that is not in view changes nothing here, because all tabs share one slider.
void AIVideoSetting::_updateEffectLevel(int section)
{
    if (section != m_tabs->currentIndex())
        return;
    if (section == kBackground) {
        m_effectLevel->hide();
        // isHidden tells whether the switch itself was hidden. isVisible would not do, as it is
        // also false whenever the surrounding indicator is hidden.
        m_indicator->setVisible(!m_flipContainer->isHidden());
        return;
    }
    // Must be fetched before the slider moves. A changed setValue runs onEffectSliderChanged,
    // which writes the value into m_currentEffect and sends that item to the manager, so the
    // member has to describe the new selection already.
    m_currentEffect = KyAIVideoManager::getInstance()->selectedItem(section);
    // An index below 1 has no level to adjust, so the slider goes to 0 and its row is hidden. The
    // strip then stays only if the mirror switch needs it.
    if (m_currentEffect.index < 1) {
        m_slider->setValue(0);
        m_effectLevel->hide();
        m_indicator->setVisible(!m_flipContainer->isHidden());
    } else {
        m_slider->setValue(m_currentEffect.level);
        m_indicator->show();
        m_effectLevel->show();
    }
    m_clearBtn->setEnabled(m_currentEffect.level >= 1);
}

// Opens the picture picker for the add tile and selects any other tile. The add tile is known by
// its section, its index and a name that is not empty. A blank cell has no stored item and yields
// a default AIItem.
void AIVideoSetting::onDidClick(QModelIndex index)
{
    const AIItem item = index.data(VirtualBackgroundItem::kItemRole).value<AIItem>();
    logMessage("UI", 0, "%s-1 %d %d", "AIVideoSetting::onDidClick", item.section, item.index);
    KyAIVideoManager *manager = KyAIVideoManager::getInstance();
    if (item.section == kBackground && item.index == AIItem::kAddIndex && !item.name.isEmpty()) {
        manager->addItem(this);
        return;
    }
    logMessage("UI", 0, "%s-2 %d %d", "AIVideoSetting::onDidClick", item.section, item.index);
    manager->selectItem(item);
}

void AIVideoSetting::onDidClickCloseBtn(QModelIndex index)
{
    const AIItem item = index.data(VirtualBackgroundItem::kItemRole).value<AIItem>();
    // The dialog has no parent and deletes itself on closing.
    auto *dialog = new KyDialog(KyDialog::ContentText, KyDialog::BottomButtons, nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->hideCloseButton();
    dialog->setTitle(tr("删除图片"));
    dialog->setSubTitle(tr("背景图片删除后需重新上传，确定删除此图片？"));
    dialog->addButton(tr("取消"), KyDialogButton::White);
    dialog->addButton(tr("确定"), KyDialogButton::Blue);
    // The item is captured by value because a refill of the model may make the index stale before
    // the person answers. With this as context, the answer is ignored once the widget is gone.
    connect(dialog, &KyDialog::clickedButton, this, [item](int sign) {
        if (sign == kDialogSignConfirm)
            KyAIVideoManager::getInstance()->deleteItem(item);
    });
    dialog->showCenter(nullptr, false);
}

// Shows the upload hint over the add tile and hides it over any other. The hint lines up with the
// tile's left edge in the first column, with its right edge in the last, and is centred in
// between, so it does not stick out past the outer tiles.
void AIVideoSetting::onHoverEnter(QModelIndex index)
{
    const AIItem item = index.data(VirtualBackgroundItem::kItemRole).value<AIItem>();
    if (item.index != AIItem::kAddIndex || item.name.isEmpty()) {
        if (m_uploadHint)
            m_uploadHint->hide();
        return;
    }
    if (!m_uploadHint) {
        m_uploadHint = new KyBubbleWidget(QString(), m_tabPages[kBackground], KyBubbleWidget::ArrowBottom);
    }
    m_uploadHint->setSmallStyle(true);
    m_uploadHint->setText(tr("上传16:9比例图片效果最佳"));
    // Sizes the hint to its text before its width and height are read for the position.
    m_uploadHint->adjustSize();
    KyTableView *view = m_lists[kBackground];
    const QRect tile = view->visualRect(index);
    const QPoint global = view->viewport()->mapToGlobal(tile.topLeft());
    const int hintWidth = m_uploadHint->width();
    // Sits above the tile and overlaps its top by 8 pixels.
    const int y = global.y() - m_uploadHint->height() + 8;
    const int lastColumn = m_vbColumns - 1;
    int x = 0;
    if (index.column() == 0) {
        x = global.x();
        // The offset is the distance from the hint's centre to the tile's centre. For a tile of
        // 120 and a hint of 200 it is 60 - 100 = -40 here and 40 in the last column.
        m_uploadHint->setArrowOffset(tile.width() / 2 - hintWidth / 2);
    } else if (index.column() == lastColumn) {
        x = global.x() - hintWidth + tile.width();
        m_uploadHint->setArrowOffset(hintWidth / 2 - tile.width() / 2);
    } else {
        x = global.x() + tile.width() / 2 - hintWidth / 2;
        m_uploadHint->setArrowOffset(0);
    }
    QWidget *parent = m_uploadHint->parentWidget();
    // x and y are screen coordinates. A window moves in those, but a child widget moves in its
    // parent's, so they are mapped back for a child.
    m_uploadHint->move(parent && !m_uploadHint->isWindow() ? parent->mapFromGlobal(QPoint(x, y)) : QPoint(x, y));
    m_uploadHint->raise();
    m_uploadHint->show();
}

void AIVideoSetting::onHoverLeave(QModelIndex)
{
    if (m_uploadHint)
        m_uploadHint->hide();
}

// ---------------------------------------------------------------------------------------------------------------------
// Levels

void AIVideoSetting::onEffectSliderChanged(int value)
{
    // The background tab has no level, so a slider change there must not reach the manager.
    if (m_tabs->currentIndex() == kBackground)
        return;
    const bool enable = value >= 1;
    if (m_clearBtn->isEnabled() != enable)
        m_clearBtn->setEnabled(enable);
    // Stored in the member too, since onReleaseClear later sends this level again.
    m_currentEffect.level = value;
    KyAIVideoManager::getInstance()->setItemLevel(m_currentEffect, true);
}

// Shows the picture without the effect for as long as the button is held. Only a copy is set to 0:
// at level 60, pressing sends 0 and releasing sends 60 again, while the slider stays where it is.
void AIVideoSetting::onPressClear()
{
    AIItem bare = m_currentEffect;
    bare.level = 0;
    KyAIVideoManager::getInstance()->setItemLevel(bare, false);
}

void AIVideoSetting::onReleaseClear()
{
    KyAIVideoManager::getInstance()->setItemLevel(m_currentEffect, false);
}

// Creates the label on first use and moves it along with the handle, showing the slider's position
// as a number.
void AIVideoSetting::_showValueLabel()
{
    if (!m_valueLabel) {
        m_valueLabel = new QLabel(m_effectLevel);
        m_valueLabel->setObjectName(QStringLiteral("sliderValueLabel"));
        m_valueLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
        m_valueLabel->setStyleSheet(QStringLiteral("QLabel{font-size:10px;font-weight:400;"
                                                   "color:rgba(255, 255, 255, 0.8);min-width:16px;max-height:12px;}"));
    }
    // Maps the position to a share of the track and shifts the label 15 pixels in the left half, 5
    // from the middle on. For a slider 208 wide at x 20, position 25 gives 50 + 20 + 15 = 85 and
    // position 50 gives 100 + 20 + 5 = 125.
    const double r = double(m_slider->sliderPosition()) / double(m_slider->maximum());
    const int x = int((m_slider->width() - 8) * r + m_slider->x() + (r < 0.5 ? 15 : 5));
    m_valueLabel->setText(QString::number(m_slider->sliderPosition()));
    m_valueLabel->adjustSize();
    m_valueLabel->move(x, 1);
    m_valueLabel->show();
    m_valueLabel->raise();
}

void AIVideoSetting::onCloseWindow()
{
    close();
}

void AIVideoSetting::onAddItemFail(KyAIVideoManager::FailReason reason)
{
    QString text;
    switch (reason) {
    case KyAIVideoManager::FailImageTooSmall:
        text = tr("添加失败，图片最小支持160*160");
        break;
    case KyAIVideoManager::FailFileTooLarge:
        text = tr("图片尺寸大于10M");
        break;
    case KyAIVideoManager::FailFileError:
        text = tr("添加失败，文件可能已经损坏或编码格式暂不支持");
        break;
    // A cancelled choice and the too-many case end without a toast.
    case KyAIVideoManager::FailCancelled:
    case KyAIVideoManager::FailTooMany:
        return;
    }
    KyToast::instance()->showColorToast(text, QStringLiteral("#ffffff"), QStringLiteral("#000000"), this);
}

// ---------------------------------------------------------------------------------------------------------------------
// Mirroring

void AIVideoSetting::_applyMirrorState()
{
    // The separate window has no mirror switch, so the lines below must not run for it.
    if (!m_embedded)
        return;
    const bool mirror = mirrorStored();
    m_cbVideoFlip->setChecked(mirror);
    m_flipContainer->setVisible(mirror);
    // The strip holds both the switch and the level row, so it stays as long as one of them is
    // wanted. isHidden is used because the row's isVisible would depend on the strip itself.
    m_indicator->setVisible(mirror || !m_effectLevel->isHidden());
    if (mirror)
        PyxaSdkAdaptor::getInstance()->setLocalPreviewFlip(m_mirrorSwitch->isChecked());
    else
        m_mirrorSwitch->setChecked(true);
}

void AIVideoSetting::_onFlipCheckedChanged(bool checked)
{
    // Stored first, because _applyMirrorState reads the choice back from the cache.
    KyCache::instance()->set(checked, KyCacheKeys::settingVideoMirror());
    _applyMirrorState();
    // Comes last: should resetting the switch in _applyMirrorState send a flip request, this one
    // still has the final word.
    if (!checked)
        PyxaSdkAdaptor::getInstance()->setLocalPreviewFlip(false);
}

void AIVideoSetting::_onVideoFlipStateChanged(bool flip)
{
    PyxaSdkAdaptor::getInstance()->setLocalPreviewFlip(flip);
}

// ---------------------------------------------------------------------------------------------------------------------
// Preview and window events

bool AIVideoSetting::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tabs->tabBar() && event->type() == QEvent::Wheel && isVisible())
        return true; // the wheel does not switch tabs
    // Entering the slider shows the value label and leaving hides it. Both events are consumed
    // here; everything else goes on to the base class.
    if (watched == m_slider) {
        if (event->type() == QEvent::Enter) {
            _showValueLabel();
            return true;
        }
        if (event->type() == QEvent::Leave) {
            if (m_valueLabel)
                m_valueLabel->hide();
            return true;
        }
    }
    return KyAIVideoSetting::eventFilter(watched, event);
}

void AIVideoSetting::showEvent(QShowEvent *event)
{
    KyAIVideoSetting::showEvent(event);
    // On the window that opened it (its transient parent), else on its screen.
    if (!m_embedded)
        KyWindowHelpers::centreOnOwner(this);
    // Runs before _updateEffectLevel, which decides on the indicator by whether the mirror switch
    // is hidden.
    _applyMirrorState();
    _updateEffectLevel(m_tabs->currentIndex());
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    adaptor->getClientConfig("all");
    if (!m_videoWidget)
        return;
    // hideEvent gives the cell up, so a new showing has to ask for one again. The manager's answer
    // may be null, and the later steps test for that.
    if (!m_cell) {
        m_cell = KyRenderManager::instance()->getKyVideoCell(0, kPreviewOrigin);
        if (m_cell) {
            m_cell->setLocalPreviewMode(true);
            m_videoLayout->addWidget(m_cell);
        }
    }
    // The widget may be hidden again before the delay is over, hence the visibility test. With
    // this as context, the timer does nothing once the widget is destroyed.
    QTimer::singleShot(kShowCellDelayMs, this, [this] {
        if (!isVisible())
            return;
        m_videoWidget->show();
        if (m_cell)
            m_cell->show();
        m_indicator->raise();
    });
    // Runs after the cell was obtained, since the preview is opened for the cell's render id.
    _startPreview();
}

void AIVideoSetting::hideEvent(QHideEvent *event)
{
    KyAIVideoSetting::hideEvent(event);
    // A mirror switch left off lasts only for one showing: it goes back on here, so the next
    // showing starts from the on position.
    if (m_embedded && mirrorStored() && m_mirrorSwitch && !m_mirrorSwitch->isChecked()) {
        m_mirrorSwitch->setChecked(true);
        KyCache::instance()->set(true, KyCacheKeys::settingVideoMirror());
        _applyMirrorState();
    }
    // Needs the cell's render id, so it must come before _releaseCell.
    _stopPreview();
    if (m_videoWidget)
        m_videoWidget->hide();
    _releaseCell();
}

void AIVideoSetting::_startPreview()
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    // Taken once per start and passed along with each frame. A later change of the check box acts
    // through setLocalPreviewFlip, not through this member.
    m_previewMirror = mirrorStored();
    // A second connection would deliver each frame twice, so the signal is connected only if the
    // preview is not running yet.
    if (!m_previewRunning)
        connect(adaptor, &PyxaSdkAdaptor::sigVideoFrameReady, this, &AIVideoSetting::onVideoFrameReady);
    m_previewRunning = true;
    adaptor->startPreview();
    if (m_cell)
        adaptor->openOtherLocalPreview(m_cell->renderId());
}

void AIVideoSetting::_stopPreview()
{
    // Makes a repeated call harmless, as when the destructor runs after hideEvent has already
    // stopped the preview.
    if (!m_previewRunning)
        return;
    m_previewRunning = false;
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    disconnect(adaptor, &PyxaSdkAdaptor::sigVideoFrameReady, this, &AIVideoSetting::onVideoFrameReady);
    adaptor->stopPreview();
    if (m_cell)
        adaptor->closeOtherLocalPreview(m_cell->renderId());
}

// Marks the cell for recycling and forgets it; it is not deleted here. From then on
// onVideoFrameReady drops frames because the pointer is null.
void AIVideoSetting::_releaseCell()
{
    if (!m_cell)
        return;
    m_cell->setRecycle(true);
    if (m_videoLayout)
        m_videoLayout->removeWidget(m_cell);
    m_cell = nullptr;
}

void AIVideoSetting::onVideoFrameReady(QString dataSourceId, SDKVideoFrameWrapper videoFrame)
{
    if (!m_cell || dataSourceId != QLatin1String(kPreviewSource))
        return;
    m_cell->onVideoFrame(videoFrame, m_previewMirror);
    m_cell->update();
}

void AIVideoSetting::changeEvent(QEvent *event)
{
    KyAIVideoSetting::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    _retranslateForm();
    _retranslateTabs();
    const int current = m_tabs->currentIndex();
    // Selecting the current tab again would not emit currentChanged. The detour over the
    // background tab does, so onItemContainerClicked runs and reloads the tab in view.
    if (current == kBeauty || current == kFilter) {
        // The manager re-emits the list with the display names of the new language.
        m_tabs->setCurrentIndex(kBackground);
        m_tabs->setCurrentIndex(current);
    }
    // Only removed here; onHoverEnter builds it again, with its text in the new language, when the
    // add tile is next hovered.
    delete m_uploadHint;
    m_uploadHint = nullptr;
    if (m_mirrorSwitch) {
        m_mirrorSwitch->setTextOn(tr("我看自己"));
        m_mirrorSwitch->setTextOff(tr("他人看我"));
    }
    if (m_disabledNotice)
        m_disabledNotice->setText(tr("该会议不支持虚拟背景"));
}

void AIVideoSetting::_retranslateTabs()
{
    const QString titles[] = {tr("虚拟背景"), tr("美颜"), tr("滤镜")};
    for (int i = 0; i < 3; ++i) {
        if (m_tabTitles[i])
            m_tabTitles[i]->setTitle(titles[i]);
    }
}

// Asks for camera access when the device reports the refusal, but only while the widget is
// visible. One dialog serves repeated errors: until it is answered, it is shown again and no
// second one is created.
void AIVideoSetting::onDeviceError(PyxaSDK::KyMediaDevErrorParam param)
{
    if (!isVisible() || param.errorKind != kCameraAccessRefused)
        return;
    if (!m_cameraDialog) {
        auto *dialog = new KyDialog(KyDialog::ContentText, KyDialog::BottomButtons, nullptr);
        dialog->hideCloseButton();
        dialog->setSubTitle(tr("允许访问您的摄像头"));
        dialog->setMessage(
            tr("当您入会前预览本地画面，在会议中开启摄像头，使用虚拟背景、美颜时，需要开启视频权限；如果您未授"
               "权视频权限，则无法使用上述功能"));
        dialog->addButton(tr("取消"), KyDialogButton::White);
        dialog->addButton(tr("前往设置"), KyDialogButton::Blue);
        const QString language = BaseLabel::language();
        // The language code is accepted with a hyphen or an underscore; English gets 20 pixels
        // more height than the others.
        dialog->setFixedHeight(language == QLatin1String("en-US") || language == QLatin1String("en_US") ? 196 : 176);
        // Either button closes and deletes the dialog. Clearing the pointer lets the next error
        // build a new one and keeps the destructor from touching the old one.
        connect(dialog, &KyDialog::clickedButton, this, [this, dialog](int sign) {
            if (sign == kDialogSignConfirm) {
                // This platform has no camera-privacy page to open: the request is only logged.
                logMessage("UI", 0, "%s, no camera privacy settings on this platform", "AIVideoSetting::onDeviceError");
            }
            dialog->close();
            dialog->deleteLater();
            m_cameraDialog = nullptr;
        });
        m_cameraDialog = dialog;
    }
    m_cameraDialog->showCenter(this, false);
}
