/*
 * Turns a list of shareable sources into pages of reusable tiles and carries the user's pick
 * through up to two confirmations to onShareClick. reloadSources rebuilds _sources and updatePage
 * pours one page of it into the tiles, so a rebuild changes nothing on screen until updatePage
 * runs. A tile reports back to _onSourceSelected, which stores _selected; the start button or a
 * double-click then goes through _checkPCMFormat and _doShare. Windows may arrive later from a
 * pool job, and a generation number decides whether the present list still wants them. Option
 * boxes write single bits of _options, which are announced at once.
 */
#include "kyshareselectionwidget.h"

#include "imagebutton.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kydialog.h"
#include "kymeetingkitservices.h"
#include "kyresourcemanager.h"
#include "kyshareselectioncell.h"
#include "kyshareselectionwidgetdatasource.h"
#include "logmessage.h"
#include "pyxasdkadaptor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace {
// The fixed heights below the title add up to 522 + 47 + 1 (separator) + 51 = 621, which leaves 35
// of the 656 pixels for the title bar. Changing one of them means checking the sum.
constexpr int kWidth = 916;
constexpr int kHeight = 656;
constexpr int kContentHeight = 522;
constexpr int kPageBarHeight = 47;
constexpr int kOptionHeight = 51;
constexpr int kShowEventLine = 79;
constexpr int kMonoDialogHeight = 200;
constexpr int kMonoDialogHeightEnglish = 230;
constexpr int kReplaceDialogHeight = 170;
constexpr int kReplaceDialogHeightEnglish = 180;
// The button sign both dialogs' slots take as consent; with another value nothing is shared.
constexpr int kButtonGoOn = 1;
const char kEnglish[] = "en_US";
// The close image and the option boxes' marks.
const char kPackName[] = "ZuZivezo.rcc";
const QString kScreenIcon = QStringLiteral(":/res/meeting/share_monitor.png");

const QString kCheckBoxStyle =
    QStringLiteral("QCheckBox{\ncolor:rgba(57,57,70,0.8);\nfont-size:12px;\nfont-weight:400;\nspacing:5px;\n}\n"
                   "QCheckBox::indicator{\nwidth:12px;height:12px;\n}\n"
                   "QCheckBox::indicator::checked{\nimage: url(:/res/selected.png);\n}\n"
                   "QCheckBox::indicator::unchecked{\nimage: url(:/res/no_selected.png);\n}");
const QString kShareButtonStyle = QStringLiteral(
    "background-color: qlineargradient(spread:pad, x1:0, y1:0.5, x2:1, y2:0.5, stop:0.5 rgba(105, 174, 255, 255), "
    "stop:1 rgba(56, 118, 255, 255));\n         font-size:12px;\n         font-weight:400;\nborder: none;\n"
    "border-radius:3px;\ncolor:rgb(255,255,255);");

// Holds the installed enumerator in a function-local static, created at first use, and returns a
// reference so the setter can assign through it. An empty function stands for the default.
KyShareSelectionWidget::WindowEnumerator &windowEnumerator()
{
    static KyShareSelectionWidget::WindowEnumerator enumerator;
    return enumerator;
}

// Returns a copy, not a reference: a pool job keeps its own function even if another is installed
// while it runs.
KyShareSelectionWidget::WindowEnumerator currentEnumerator()
{
    const KyShareSelectionWidget::WindowEnumerator &installed = windowEnumerator();
    return installed ? installed : KyShareSelectionWidget::WindowEnumerator(&enumerateShareWindows);
}

// Just the exact code en_US counts; another English locale gets the same sizes and spacing as the
// remaining languages.
bool isEnglish()
{
    return KyMeetingKitServices::language() == QLatin1String(kEnglish);
}

// Builds both confirmations with the cancel button first and the consenting one second. The height
// is a lower limit: with 200 asked for and a size hint of 236, the dialog becomes 236 high.
KyDialog *makeDialog(int height, const QString &subTitle, const QString &message, const QString &cancel,
                     const QString &goOn, int goOnStyle)
{
    // No parent, so Qt does not delete or close the dialog along with the chooser; closeEvent and
    // the destructor have to see to that.
    auto *dialog = new KyDialog(KyDialog::ContentText, KyDialog::BottomButtons, nullptr);
    dialog->hideCloseButton();
    dialog->setSubTitle(subTitle);
    dialog->setMessage(message);
    dialog->addButton(cancel, KyDialogButton::White);
    dialog->addButton(goOn, goOnStyle);
    // The language's height, unless this system's fonts need more for the whole message.
    dialog->setFixedHeight(qMax(height, dialog->sizeHint().height()));
    // Modal for the user, but without a nested event loop: the answer arrives in a slot.
    dialog->setWindowModality(Qt::ApplicationModal);
    return dialog;
}
} // namespace

// Takes effect at the next enumeration. A null enumerator makes currentEnumerator fall back to
// enumerateShareWindows.
void KyShareSelectionWidget::setWindowEnumerator(WindowEnumerator enumerator)
{
    windowEnumerator() = std::move(enumerator);
}

// The order matters: the image pack is registered before the form uses its images, and the boxes
// exist before refreshOptions sets them. With _windowsLoaded still false, reloadSources lists the
// windows right here and blocks until they are found. The tiles stay unfilled until showEvent
// calls updatePage.
KyShareSelectionWidget::KyShareSelectionWidget(QWidget *parent, KyShareSelectionWidgetDataSource *dataSource,
                                               bool hideForbidOption)
    : BaseFramelessWidget(parent), _dataSource(dataSource)
{
    KyResourceManager::registerResource(QLatin1String(kPackName));
    _buildForm(hideForbidOption);
    refreshOptions();
    // Hidden until updatePage has a page and a count to judge them by.
    _previousBtn->hide();
    _nextBtn->hide();
    connect(&_watcher, &QFutureWatcherBase::finished, this, &KyShareSelectionWidget::_onWindowJobFinished);
    reloadSources();
}

// Delegates first, so width() and height() already have their final values when the position is
// worked out. At 916 by 656, a centre of (960, 540) gives a top left corner of (502, 212).
KyShareSelectionWidget::KyShareSelectionWidget(QWidget *parent, KyShareSelectionWidgetDataSource *dataSource,
                                               int centerX, int centerY, bool contentLive)
    : KyShareSelectionWidget(parent, dataSource, false)
{
    _contentLive = contentLive;
    move(centerX - width() / 2, centerY - height() / 2);
}

// The dialogs have no parent and would outlive the chooser. They are deleted with deleteLater
// because this destructor can run inside a dialog's own button signal, when onShareClick leads to
// the chooser's deletion.
KyShareSelectionWidget::~KyShareSelectionWidget()
{
    // The job keeps running on the pool; without its watcher nobody receives what it finds.
    _watcher.disconnect(this);
    for (KyDialog *dialog : {_replaceDialog.data(), _monoDialog.data()}) {
        if (dialog) {
            dialog->close();
            dialog->deleteLater();
        }
    }
}

// Null before the first warning and again after each answer, since the dialog is not reused.
KyDialog *KyShareSelectionWidget::monoSpeakerDialog() const
{
    return _monoDialog;
}

KyDialog *KyShareSelectionWidget::replaceConfirmDialog() const
{
    return _replaceDialog;
}

// Builds the whole form once; later calls just show, hide or refill its parts. Object names are
// part of the wiring here: the on_..._... slots and the fallback in _tileAt find their widgets by
// them, so a renamed widget loses its slot without a compile error.
void KyShareSelectionWidget::_buildForm(bool hideForbidOption)
{
    setWindowTitle(QStringLiteral(" "));
    resize(kWidth, kHeight);
    setMinimumSize(kWidth, kHeight);
    // A plain QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("KyShareSelectionWidget{background-color:white;}"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *titleWidget = new QWidget(this);
    titleWidget->setObjectName(QStringLiteral("titleWidget"));
    titleWidget->setAttribute(Qt::WA_StyledBackground);
    titleWidget->setStyleSheet(QStringLiteral("background-color: rgb(42, 46, 51);"));
    auto *titleLayout = new QHBoxLayout(titleWidget);
    titleLayout->setSpacing(200);
    titleLayout->setContentsMargins(10, 0, 0, 0);
    auto *label = new QLabel(tr("请选择共享内容"), titleWidget);
    label->setObjectName(QStringLiteral("label"));
    label->setStyleSheet(QStringLiteral("font: 12px;\ncolor:rgb(255, 254, 251);"));
    auto *btClose = new ImageButton(titleWidget);
    btClose->setObjectName(QStringLiteral("btClose"));
    btClose->setFixedSize(32, 32);
    btClose->setIconSize(QSize(12, 12));
    btClose->setIcon(QStringLiteral(":/res/meeting/meeting_close.png"));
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
    contentWidget->setMinimumSize(kWidth, kContentHeight);
    _grid = new QGridLayout(contentWidget);
    _grid->setObjectName(QStringLiteral("gridLayout"));
    _grid->setContentsMargins(20, 20, 20, 5);
    _grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // The twelve tiles are made once and serve all pages. Index 6 lands in row 6 / 4 = 1, column 6
    // % 4 = 2 and is named shareItem1_2.
    for (int i = 0; i < kTilesPerPage; ++i) {
        auto *tile = new KyShareSelectionCell(contentWidget);
        tile->setObjectName(QStringLiteral("shareItem%1_%2").arg(i / kColumns).arg(i % kColumns));
        _grid->addWidget(tile, i / kColumns, i % kColumns, Qt::AlignTop | Qt::AlignLeft);
    }
    layout->addWidget(contentWidget);

    auto *pageBar = new QWidget(this);
    pageBar->setObjectName(QStringLiteral("widget"));
    pageBar->setMinimumSize(kWidth, kPageBarHeight);
    auto *pageLayout = new QHBoxLayout(pageBar);
    pageLayout->setObjectName(QStringLiteral("horizontalLayout_5"));
    pageLayout->setSpacing(30);
    pageLayout->setContentsMargins(0, 0, 0, 15);
    const QString pageStyle = QStringLiteral("border-color: rgb(217, 217, 217);\ncolor: rgb(57, 57, 70);");
    _previousBtn = new QPushButton(tr("上一页"), pageBar);
    _previousBtn->setObjectName(QStringLiteral("previousBtn"));
    _nextBtn = new QPushButton(tr("下一页"), pageBar);
    _nextBtn->setObjectName(QStringLiteral("nextBtn"));
    for (QPushButton *button : {_previousBtn, _nextBtn}) {
        button->setFixedHeight(32);
        button->setStyleSheet(pageStyle);
    }
    pageLayout->addStretch();
    pageLayout->addWidget(_previousBtn);
    pageLayout->addWidget(_nextBtn);
    pageLayout->addStretch();
    layout->addWidget(pageBar);

    auto *separator = new QWidget(this);
    separator->setObjectName(QStringLiteral("separator"));
    separator->setFixedSize(kWidth, 1);
    separator->setAttribute(Qt::WA_StyledBackground);
    separator->setStyleSheet(QStringLiteral("background-color: rgb(217, 217, 217);"));
    layout->addWidget(separator);

    auto *optionWidget = new QWidget(this);
    optionWidget->setObjectName(QStringLiteral("optionWidget"));
    auto *optionLayout1 = new QHBoxLayout(optionWidget);
    optionLayout1->setObjectName(QStringLiteral("optionWidget_1"));
    optionLayout1->setSpacing(36);
    optionLayout1->setContentsMargins(0, 0, 21, 0);
    auto *optionWidget2 = new QWidget(optionWidget);
    optionWidget2->setObjectName(QStringLiteral("optionWidget_2"));
    optionWidget2->setFixedHeight(kOptionHeight);
    auto *optionLayout2 = new QHBoxLayout(optionWidget2);
    optionLayout2->setContentsMargins(20, 0, 20, 0);
    optionLayout2->setSpacing(isEnglish() ? 12 : 24);
    // The name given here must match the middle part of an on_<name>_stateChanged slot, or the box
    // changes without touching _options.
    auto makeBox = [optionWidget2, optionLayout2](const char *name, const QString &text, int minimumWidth) {
        auto *box = new QCheckBox(text, optionWidget2);
        box->setObjectName(QString::fromLatin1(name));
        box->setMinimumWidth(minimumWidth);
        box->setStyleSheet(kCheckBoxStyle);
        optionLayout2->addWidget(box);
        return box;
    };
    _checkBoxAudio = makeBox("checkBox_audio", tr("共享时采集电脑声音"), 127);
    _checkBoxForbid = makeBox("checkBox_forbid", tr("共享内容时禁止他人批注"), 151);
    _checkBoxHideWin = makeBox("checkBox_hideWin", tr("隐藏视频小窗口"), 103);
    _checkBoxFluent = makeBox("checkBox_fluent", tr("优先保障共享视频流畅度"), 151);
    optionLayout1->addWidget(optionWidget2);
    optionLayout1->addStretch();
    auto *shareButton = new QToolButton(optionWidget);
    shareButton->setObjectName(QStringLiteral("shareButton"));
    shareButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    shareButton->setText(tr("开始共享"));
    shareButton->setFixedSize(101, 32);
    shareButton->setStyleSheet(kShareButtonStyle);
    QLinearGradient gradient(0, 0.5, 1, 0.5);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0.5, QColor(105, 174, 255));
    gradient.setColorAt(1, QColor(56, 118, 255));
    QPalette palette = shareButton->palette();
    palette.setBrush(QPalette::Button, QBrush(gradient));
    shareButton->setPalette(palette);
    optionLayout1->addWidget(shareButton);
    layout->addWidget(optionWidget);
    // Hides the box alone; its bit in _options is still read from the data source and reported.
    if (hideForbidOption)
        _checkBoxForbid->hide();

    // Connects the on_<objectName>_<signal> slots, so it has to follow the creation of all named
    // children and precede the first refreshOptions. Connecting one of these slots by hand as well
    // would run it twice per signal.
    QMetaObject::connectSlotsByName(this);
}

// Maps slot 0 to 11 to its tile, first by grid position, then by object name. Returns null when
// neither finds one, which callers must check.
KyShareSelectionCell *KyShareSelectionWidget::_tileAt(int slot) const
{
    const int row = slot / kColumns;
    const int column = slot % kColumns;
    if (QLayoutItem *item = _grid->itemAtPosition(row, column)) {
        if (auto *tile = qobject_cast<KyShareSelectionCell *>(item->widget()))
            return tile;
    }
    return findChild<KyShareSelectionCell *>(QStringLiteral("shareItem%1_%2").arg(row).arg(column));
}

// The reload raises the generation, so windows from a job still running are dropped when only the
// fixed items are wanted.
void KyShareSelectionWidget::setOnlyOtherSources(bool only)
{
    _onlyOtherSources = only;
    reloadSources();
}

// Lists the screens in Qt's order, with the name as the key by which a tile finds its screen
// again. The number in a title is the list index, with 1 in place of 0: with the primary screen
// first, the next two are numbered 1 and 2.
QVector<ShareSource> KyShareSelectionWidget::_screenSources() const
{
    QVector<ShareSource> screens;
    const QList<QScreen *> all = QGuiApplication::screens();
    const QScreen *primary = QGuiApplication::primaryScreen();
    for (int i = 0; i < all.size(); ++i) {
        ShareSource source(ShareSource::Screen);
        source.name = QString::fromUtf8(all.at(i)->name().toUtf8());
        source.iconPath = kScreenIcon;
        source.title =
            (primary && source.name == primary->name()) ? tr("当前屏幕") : tr("共享屏幕%1").arg(i == 0 ? 1 : i);
        screens.append(source);
    }
    return screens;
}

// Fills the list in a fixed order: screens, fixed items, windows. The windows come in one of three
// ways: left out, listed at once on the first load, or awaited from a pool job on later loads.
// While they are awaited, _page is not clamped, so the user keeps the page until the list is
// whole.
void KyShareSelectionWidget::reloadSources()
{
    // Keeps the old size for the page buttons, so the next button does not vanish during the short
    // time the list lacks its windows.
    _pagingCount = _sources.size();
    _sources.clear();
    // Generations start at 1 after this increment, so the 0 set below can never equal one and
    // means that no list is waiting.
    ++_generation;
    _windowsWantedBy = 0;
    if (!_onlyOtherSources) {
        _screens = _screenSources();
        _sources += _screens;
    }
    if (_dataSource)
        _sources += _dataSource->fixedSources();

    // This is the one branch that refills the tiles itself; after the others the tiles are
    // refilled by the caller, by showEvent or when the job finishes.
    if (_onlyOtherSources) {
        _pagingCount = _sources.size();
        _clampPage();
        updatePage();
    } else if (!_windowsLoaded) {
        QVector<ShareSource> windows;
        currentEnumerator()(windows);
        _sources += windows;
        _pagingCount = _sources.size();
        _windowsLoaded = true;
        _clampPage();
    } else {
        // This list waits for the windows of the job that runs now, or of the one started here.
        _windowsWantedBy = _generation;
        // No second job is started: the running one delivers to this newer list, because
        // _windowsWantedBy now names it. _finishReload then runs when that job ends.
        if (_watcher.isRunning())
            return;
        _startWindowJob();
    }
    _finishReload();
}

// An empty list hides the window; otherwise an open replace confirmation is checked against the
// new list.
void KyShareSelectionWidget::_finishReload()
{
    if (_sources.isEmpty())
        hide();
    else
        _dismissStaleReplaceConfirm();
}

// The job captures the enumerator by value and not the chooser, so it can finish after the chooser
// is gone. The finished signal brings the result back to the GUI thread.
void KyShareSelectionWidget::_startWindowJob()
{
    const WindowEnumerator enumerate = currentEnumerator();
    _watcher.setFuture(QtConcurrent::run(QThreadPool::globalInstance(), [enumerate] {
        QVector<ShareSource> windows;
        enumerate(windows);
        return windows;
    }));
}

// Example: a reload makes generation 5 and waits; setOnlyOtherSources then makes generation 6 with
// nobody waiting, so the result is ignored. The result count is checked because asking a future
// without a result for one is not allowed.
void KyShareSelectionWidget::_onWindowJobFinished()
{
    if (_windowsWantedBy != _generation || _watcher.future().resultCount() < 1)
        return;
    // Cleared before merging, so the same generation cannot get its windows twice.
    _windowsWantedBy = 0;
    _sources += _watcher.future().result();
    _pagingCount = _sources.size();
    _clampPage();
    updatePage();
    _finishReload();
}

// Pulls the page back when the list has shrunk. 25 sources give (25 - 1) / 12 = 2 as the last
// page, 24 give 1, and an empty list gives 0.
void KyShareSelectionWidget::_clampPage()
{
    const int lastPage = qMax(0, (int(_sources.size()) - 1) / kTilesPerPage);
    _page = qBound(0, _page, lastPage);
}

// Refills the twelve tiles from _sources, while the next button goes by _pagingCount. With 25
// counted, page 1 shows the button (25 > 24) and page 2 does not (25 > 36 fails).
void KyShareSelectionWidget::updatePage()
{
    _previousBtn->setVisible(_page >= 1);
    _nextBtn->setVisible(_pagingCount > (_page + 1) * kTilesPerPage);
    for (int slot = 0; slot < kTilesPerPage; ++slot) {
        const int index = _page * kTilesPerPage + slot;
        KyShareSelectionCell *tile = _tileAt(slot);
        if (!tile)
            continue;
        if (index >= _sources.size()) {
            // An empty source has kind 0, which makes _refreshSelection skip this unused tile.
            tile->setSource(ShareSource());
            tile->hide();
            continue;
        }
        tile->setOwner(this);
        tile->setSource(_sources.at(index));
        // Made anew at each refill; the tile drops its previous connection, so one pick does not
        // reach the handler several times. It must come before select() below, whose report
        // travels through it.
        tile->setSelectionConnection(
            connect(tile, &KyShareSelectionCell::selectedSource, this, &KyShareSelectionWidget::_onSourceSelected));
        tile->show();
        // The first source is picked by default, which happens on page 0 alone. Once that pick has
        // set _selected, the remaining tiles of this loop take the other branch.
        if (_selected.kind == 0) {
            if (index == 0)
                tile->select();
        } else {
            tile->updateSelected(_selected);
        }
    }
}

// Without a data source the present bits are shown again. A value of 5 checks the audio (1) and
// forbid (4) boxes. A box that changes here also emits onShareOptionChanged, so listeners hear of
// values that came from the data source.
void KyShareSelectionWidget::refreshOptions()
{
    if (_dataSource)
        _options = _dataSource->shareOptions();
    logMessage("UI", 2, "track audio capture value, fresh option value:%d", _options);
    // Setting a box runs its slot; the bits already hold the whole set read, so they stay as read.
    const int options = _options;
    _checkBoxAudio->setChecked(options & kOptionAudio);
    _checkBoxFluent->setChecked(options & kOptionFluent);
    _checkBoxForbid->setChecked(options & kOptionForbid);
    _checkBoxHideWin->setChecked(options & kOptionHideWin);
}

// _selected is stored first because the refresh compares the tiles with it. It is a copy, so it
// survives page changes and list rebuilds. A double-click then takes the same path as the start
// button.
void KyShareSelectionWidget::_onSourceSelected(const ShareSource &source, bool doubleClick)
{
    _selected = source;
    _refreshSelection();
    if (doubleClick)
        _checkPCMFormat();
}

// Makes the selection exclusive: the tiles do not know of each other, so each used one is compared
// with _selected again.
void KyShareSelectionWidget::_refreshSelection()
{
    for (int slot = 0; slot < kTilesPerPage; ++slot) {
        KyShareSelectionCell *tile = _tileAt(slot);
        if (tile && tile->source().kind != 0)
            tile->updateSelected(_selected);
    }
}

void KyShareSelectionWidget::on_shareButton_clicked()
{
    _checkPCMFormat();
}

// First gate before a share. The format is asked for just when computer sound is to be captured,
// and a count of exactly 1 stops for the warning; its consent continues at _doShare, not here, so
// the warning is not repeated.
void KyShareSelectionWidget::_checkPCMFormat()
{
    if (_checkBoxAudio->isChecked()) {
        const PyxaSDK::KyAudioPCMFormat format = PyxaSdkAdaptor::getInstance()->getAudioPCMFormat();
        logMessage("UI", 2, "%s pcmFormat.numChannels = %d", "KyShareSelectionWidget::_checkPCMFormat",
                   int(format.numChannels));
        // Computer sound captured through a one-channel speaker echoes into the microphone.
        if (format.numChannels == 1) {
            _showMonoSpeakerDialog();
            return;
        }
    }
    _doShare();
}

// Second gate. Without a data source there is no replace question. The signal is the last thing
// done because its receiver may delete the chooser.
void KyShareSelectionWidget::_doShare()
{
    // Nothing to share: the page had no source to select.
    if (_selected.kind == 0)
        return;
    if (_dataSource && _dataSource->needReplaceConfirm(_selected))
        _showReplaceConfirm();
    else
        emit onShareClick(_selected);
}

// Makes a new warning each time one is needed and discards it after the answer; a second request
// while one is open brings up the same dialog.
void KyShareSelectionWidget::_showMonoSpeakerDialog()
{
    if (!_monoDialog) {
        _monoDialog = makeDialog(
            isEnglish() ? kMonoDialogHeightEnglish : kMonoDialogHeight, tr("建议使用双声道扬声器"),
            tr("检测到您正在使用单声道扬声器，为保证高保真音频分享，需系统支持双声道播放，否则在同时进行共享时采集"
               "电脑声音和语音说话时，可能会产生回声。建议使用支持双声道的扬声器，或者关闭共享时采集电脑声音。"),
            tr("取消"), tr("仍要共享"), KyDialogButton::Blue);
        KyDialog *dialog = _monoDialog;
        // Captures the dialog by value, as _monoDialog may have changed by the time this runs, and
        // clears the member only if it still points to this dialog. deleteLater is needed because
        // the dialog is still emitting the signal that led here.
        auto forget = [this, dialog] {
            dialog->close();
            dialog->deleteLater();
            if (_monoDialog == dialog)
                _monoDialog = nullptr;
        };
        // The dialog is put away before _doShare, which can end in the deletion of the chooser;
        // after that call nothing of it may be used.
        connect(dialog, &KyDialog::clickedButton, this, [this, forget](int sign) {
            forget();
            if (sign == kButtonGoOn)
                _doShare();
        });
        connect(dialog, &KyDialog::sigCloseAction, this, forget);
    }
    _monoDialog->showCenter(this, false);
}

// Unlike the mono warning, this dialog is made once and shown again later.
void KyShareSelectionWidget::_showReplaceConfirm()
{
    if (!_replaceDialog) {
        _replaceDialog = makeDialog(isEnglish() ? kReplaceDialogHeightEnglish : kReplaceDialogHeight, tr("发起共享"),
                                    tr("他人正在共享，发起新共享将替换他人共享，确定继续共享？"), tr("取消"),
                                    tr("确定"), KyDialogButton::Blue);
        KyDialog *dialog = _replaceDialog;
        // Reads _selected at the moment of the click, so a selection changed since the dialog
        // opened is the one shared. The dialog closes first because the signal may delete the
        // chooser.
        connect(dialog, &KyDialog::clickedButton, this, [this, dialog](int sign) {
            dialog->close();
            if (sign == kButtonGoOn)
                emit onShareClick(_selected);
        });
    }
    _replaceDialog->showCenter(this, false);
}

// Withdraws an open confirmation when the new list no longer has anything of the selected sort. It
// compares sorts, whiteboard or other, not single sources: a selected whiteboard with just screens
// listed hides it, while a selected window that has closed does not as long as a screen remains.
void KyShareSelectionWidget::_dismissStaleReplaceConfirm()
{
    if (!_replaceDialog || !_replaceDialog->isVisible())
        return;
    if (_sources.isEmpty() || _selected.kind == 0) {
        _replaceDialog->hide();
        return;
    }
    bool whiteboard = false;
    bool other = false;
    for (const ShareSource &source : qAsConst(_sources)) {
        if (source.kind == ShareSource::Whiteboard)
            whiteboard = true;
        else
            other = true;
        // Both sorts have been seen, so the remaining sources cannot change the outcome.
        if (whiteboard && other)
            break;
    }
    const bool selectedWhiteboard = _selected.kind == ShareSource::Whiteboard;
    if ((selectedWhiteboard && !whiteboard) || (!selectedWhiteboard && !other))
        _replaceDialog->hide();
}

// Changes one bit and leaves the rest: from 5, setting bit 2 gives 7, and clearing bit 1 then
// gives 6. The format must hold exactly one %d, for the new value.
void KyShareSelectionWidget::_setOption(int bit, int state, const char *format)
{
    if (state)
        _options |= bit;
    else
        _options &= ~bit;
    logMessage("UI", 2, format, _options);
    emit onShareOptionChanged(_options);
}

// Connected by name, like the three slots after it. They run for a click and for setChecked alike,
// and a nonzero state counts as checked.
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

// Stops at page 0, so a call on the first page just refills it.
void KyShareSelectionWidget::on_previousBtn_clicked()
{
    _page = qMax(_page - 1, 0);
    updatePage();
}

// The limit comes from the present list: with 25 sources 25 / 12 = 2, so page 2 is the furthest.
void KyShareSelectionWidget::on_nextBtn_clicked()
{
    _page = qMin(_page + 1, int(_sources.size()) / kTilesPerPage);
    updatePage();
}

// Just reports the wish to close; the window stays open until the receiver acts.
void KyShareSelectionWidget::onCloseClicked()
{
    emit onCloseClick();
}

// Options and tiles are read again at each showing, but the source list is not rebuilt: whoever
// wants fresh windows calls reloadSources. The first showing is also where the default selection
// is made.
void KyShareSelectionWidget::showEvent(QShowEvent *event)
{
    BaseFramelessWidget::showEvent(event);
    logMessage("UI", 2, "line: %d, func: %s", kShowEventLine, "KyShareSelectionWidget::showEvent");
    refreshOptions();
    updatePage();
    // Low-performance mode always favours fluency; the box would only mislead.
    if (KyCache::instance()->getBool(KyCacheKeys::settingPerModeState(), false)) {
        // Hides the box without changing the fluent bit, so options() still returns what the data
        // source gave.
        _checkBoxFluent->hide();
        logMessage("UI", 2, "%s lowPerf share chosen fluent mode ", "KyShareSelectionWidget::showEvent");
    } else {
        _checkBoxFluent->show();
    }
}

// Closes both parentless dialogs, which would otherwise stay open and, being application-modal,
// block the rest of the program.
void KyShareSelectionWidget::closeEvent(QCloseEvent *event)
{
    BaseFramelessWidget::closeEvent(event);
    for (KyDialog *dialog : {_replaceDialog.data(), _monoDialog.data()}) {
        if (dialog)
            dialog->close();
    }
}

// The timer has the chooser as its context, so the refill is dropped if the chooser is destroyed
// before the event loop gets to it.
void KyShareSelectionWidget::onScreenChanged(const QScreen *screen)
{
    BaseFramelessWidget::onScreenChanged(screen);
    // Tile pictures and thumbnails are rebuilt for the new screen once the move has settled.
    QTimer::singleShot(0, this, &KyShareSelectionWidget::updatePage);
}
