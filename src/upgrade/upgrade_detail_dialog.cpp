/*
 * Shows one new version with its notes and leads the user through offer, download and outcome in
 * the same window. setState() is the centre: it first restores the full layout and then applies
 * what the given state changes, so states can follow each other in any order. The buttons report
 * the current state through signals and leave the upgrade work to the receivers, except that an
 * offer may open the download page directly. Download progress comes in separately through
 * onDownloadPercent() and is cleared by the close button.
 */
#include "upgrade_detail_dialog.h"

#include "dialogcontext.h"
#include "dialogparts.h"
#include "imagebutton.h"
#include "logmessage.h"
#include "upgradeurl.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
const char kStyleSheet[] = ":/stylesheet/style_detail_upgrade.qss";
// The height is the sum of the parts: 25 for the title bar, 232 for the information area, 75 for
// the button row and 10 for the bottom margin make 342. The width is the 510 of the information
// area plus 5 on each side.
const QSize kDialogSize(520, 342);
constexpr int kDialogMaxHeight = 352;
const QSize kInfoMinimum(510, 232);
// The gap between the separator and the notes.
const QSize kNoteSpacer(20, 30);

// Makes a button for the bottom row with a common height, font and minimum width; a longer
// translated text can still widen it. The caller sets the text and adds it to a layout.
QPushButton *rowButton(const char *name, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedHeight(32);
    button->setMinimumWidth(88);
    button->setFont(DialogParts::pointFont(12));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
} // namespace

upgrade_detail_dialog::upgrade_detail_dialog(QWidget *parent) : BaseFramelessDialog(parent)
{
    setObjectName(QStringLiteral("upgrade_detail_dialog"));
    setWindowTitle(tr("检查升级"));
    setAttribute(Qt::WA_TranslucentBackground);
    resize(kDialogSize);
    setMinimumSize(kDialogSize);
    setMaximumHeight(kDialogMaxHeight);

    QGridLayout *grid = nullptr;
    // The margin is 0 here, so the card reaches the window's edge. The grid is asked for because
    // _setCompact() has to switch its size constraint too.
    m_trueWidget = DialogParts::addCard(this, 0, &grid);
    auto *card = new QVBoxLayout(m_trueWidget);
    card->setContentsMargins(5, 0, 5, 10);
    card->setSpacing(0);

    auto *titleWidget = new QWidget(m_trueWidget);
    titleWidget->setObjectName(QStringLiteral("titleWidget"));
    titleWidget->setFixedHeight(25);
    auto *titleLayout = new QHBoxLayout(titleWidget);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->addStretch();
    m_close = DialogParts::addCloseButton(titleWidget, titleLayout);
    card->addWidget(titleWidget);

    auto *infoWidget = new QWidget(m_trueWidget);
    // _setCompact() looks this widget up by name and uses the result without a null check, so both
    // places must change together.
    infoWidget->setObjectName(QStringLiteral("infoWidget"));
    infoWidget->setMinimumSize(kInfoMinimum);
    auto *infoLayout = new QVBoxLayout(infoWidget);
    infoLayout->setContentsMargins(0, 0, 0, 0);
    auto *contentWidget = new QWidget(infoWidget);
    contentWidget->setObjectName(QStringLiteral("contentWidget"));
    infoLayout->addWidget(contentWidget);
    auto *content = new QVBoxLayout(contentWidget);
    content->setContentsMargins(35, 6, 35, 0);
    content->setSpacing(8);

    m_title = new QLabel(tr("新版本"), contentWidget);
    m_title->setObjectName(QStringLiteral("lb_title"));
    m_title->setFont(DialogParts::pointFont(18));
    m_title->setMinimumHeight(22);
    m_title->setMaximumHeight(24);
    content->addWidget(m_title);
    m_version = new QLabel(tr("版本号"), contentWidget);
    m_version->setObjectName(QStringLiteral("lb_version"));
    m_version->setFont(DialogParts::pointFont(12));
    m_version->setFixedHeight(16);
    content->addWidget(m_version);
    m_separator = new QWidget(contentWidget);
    m_separator->setObjectName(QStringLiteral("horizontalSlider"));
    // 440 is the 510 of the information area less the content margins of 35 on each side.
    m_separator->setFixedSize(440, 1);
    m_separator->setAttribute(Qt::WA_StyledBackground);
    m_separator->setStyleSheet(QStringLiteral("background-color: rgb(235, 235, 235);"));
    content->addWidget(m_separator);
    // Kept in a member because _setCompact() resizes the gap; the layout owns it once added.
    m_noteSpacer =
        new QSpacerItem(kNoteSpacer.width(), kNoteSpacer.height(), QSizePolicy::Preferred, QSizePolicy::Fixed);
    content->addItem(m_noteSpacer);
    m_notes = new QPlainTextEdit(contentWidget);
    m_notes->setObjectName(QStringLiteral("pl_note"));
    m_notes->setFont(DialogParts::pointFont(12));
    m_notes->setPlaceholderText(QString());
    // Display only: the notes are the service's text.
    m_notes->setEnabled(false);
    content->addWidget(m_notes, 1);
    card->addWidget(infoWidget, 1);

    auto *btnWidget = new QWidget(m_trueWidget);
    btnWidget->setObjectName(QStringLiteral("btnWidget"));
    btnWidget->setFixedSize(510, 75);
    auto *btnLayout = new QHBoxLayout(btnWidget);
    btnLayout->setContentsMargins(35, 0, 35, 0);
    m_dlWidget = new QWidget(btnWidget);
    m_dlWidget->setObjectName(QStringLiteral("dlWidget"));
    m_dlWidget->setMinimumHeight(75);
    auto *dlLayout = new QHBoxLayout(m_dlWidget);
    dlLayout->setContentsMargins(0, 0, 0, 0);
    m_progress = new QProgressBar(m_dlWidget);
    m_progress->setObjectName(QStringLiteral("dlProgressBar"));
    m_progress->setFixedHeight(6);
    m_progress->setValue(0);
    dlLayout->addWidget(m_progress);
    btnLayout->addWidget(m_dlWidget, 1);
    m_upgradeBtnWidget = new QWidget(btnWidget);
    m_upgradeBtnWidget->setObjectName(QStringLiteral("upgradeBtnWidget"));
    auto *buttons = new QHBoxLayout(m_upgradeBtnWidget);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(10);
    m_later = rowButton("bt_later", m_upgradeBtnWidget);
    m_later->setText(tr("稍后提示"));
    buttons->addWidget(m_later);
    m_ok = rowButton("bt_ok", m_upgradeBtnWidget);
    m_ok->setText(tr("立即更新"));
    buttons->addWidget(m_ok);
    btnLayout->addWidget(m_upgradeBtnWidget);
    card->addWidget(btnWidget);

    // The layouts of the dialog, the information area and the content, nested in that order. All
    // three have to change their constraint together, or an outer one would keep the room that an
    // inner one gave up.
    m_layouts = {grid, infoLayout, content};

    setStyleSheet(readStyleSheet(QLatin1String(kStyleSheet)));
    setTitleBar(titleWidget);
    // The frame's shadow has grown the window round the card by now: these are the sizes to come back to.
    m_fullMinimum = minimumSize();
    // These sizes have to be stored before a compact state can pin the window, since
    // _setCompact(false) restores exactly these values.
    m_fullMaximum = maximumSize();
    m_fullSize = size();
    connect(m_close, &QPushButton::clicked, this, &upgrade_detail_dialog::btCloseAction);
    connect(m_ok, &QPushButton::clicked, this, &upgrade_detail_dialog::btOKClickAction);
    connect(m_later, &QPushButton::clicked, this, &upgrade_detail_dialog::btLaterClickAction);
    m_progress->setTextVisible(false);
    // Gives the dialog a complete first state, so it can be shown before real data arrives.
    setState(UpgradeDialogTypeNewVersion, QString(), QString());
    QSizePolicy retained = m_dlWidget->sizePolicy();
    // The hidden progress area keeps its place in the row, so the buttons stay at the right
    // instead of moving when it comes and goes.
    retained.setRetainSizeWhenHidden(true);
    m_dlWidget->setSizePolicy(retained);
}

// Switches between the full layout with notes and a small window that fits the title, version and
// buttons. Compact mode lets the layouts fix their widgets to the size hint; leaving it undoes
// those fixed sizes by hand.
void upgrade_detail_dialog::_setCompact(bool compact)
{
    const QLayout::SizeConstraint constraint = compact ? QLayout::SetFixedSize : QLayout::SetDefaultConstraint;
    for (QLayout *layout : qAsConst(m_layouts))
        layout->setSizeConstraint(constraint);
    if (compact) {
        m_noteSpacer->changeSize(0, 0, QSizePolicy::Preferred, QSizePolicy::Expanding);
    } else {
        m_noteSpacer->changeSize(kNoteSpacer.width(), kNoteSpacer.height(), QSizePolicy::Preferred, QSizePolicy::Fixed);
        // A fixed layout pins its widget's minimum and maximum to its content; going back to the default constraint
        // leaves those pins, so the sizes the dialog is built with come back by hand.
        if (m_compact) {
            // Each layout's widget is freed of its limits first. That also clears the minimum of
            // the information area and the limits of the dialog, which is why both are set again
            // below.
            for (QLayout *layout : qAsConst(m_layouts)) {
                QWidget *owner = layout->parentWidget();
                owner->setMinimumSize(0, 0);
                owner->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            }
            findChild<QWidget *>(QStringLiteral("infoWidget"))->setMinimumSize(kInfoMinimum);
            setMinimumSize(m_fullMinimum);
            setMaximumSize(m_fullMaximum);
            // Comes after the limits are restored; before that, the window could be held to the
            // wrong range.
            resize(m_fullSize);
        }
    }
    // Changing a spacer's size does not make its layout recalculate, so the cached size hints are
    // dropped explicitly.
    for (QLayout *layout : qAsConst(m_layouts))
        layout->invalidate();
    m_compact = compact;
}

// Anything an earlier state may have hidden is shown again before the switch, so each case lists
// only its differences. The version and notes are replaced on every call, so a caller that only
// changes the state must pass them again.
void upgrade_detail_dialog::setState(UpgradeDialogType type, const QString &version, const QString &notes)
{
    m_separator->show();
    m_notes->show();
    _setCompact(false);
    m_state = type;
    m_dlWidget->hide();
    m_later->show();
    m_ok->show();
    // The service's notes go through the translation lookup, which gives them back unchanged when none exists.
    m_notes->setPlainText(tr(notes.toUtf8().constData()));
    m_version->setText(tr("版本号:") + version);
    m_upgradeBtnWidget->show();

    switch (type) {
    case UpgradeDialogTypeNewVersion:
        m_title->setText(tr("新版本"));
        m_later->setText(tr("稍后提示"));
        m_ok->setText(tr("立即更新"));
        break;
    // The whole button group is hidden and the progress bar takes its place. The bar's value is
    // left alone here.
    case UpgradeDialogTypeDownLoading:
        m_title->setText(tr("下载中..."));
        m_dlWidget->show();
        m_upgradeBtnWidget->hide();
        break;
    // Only the title changes, so both buttons keep the texts of the state before.
    case UpgradeDialogTypeDownLoaded:
        m_title->setText(tr("下载完成"));
        break;
    case UpgradeDialogTypeDownLoadFailed:
        m_title->setText(tr("下载失败"));
        m_later->setText(tr("重试"));
        m_later->hide();
        m_ok->setText(tr("确定"));
        // A failure shows no notes, so the line and the notes go before the window shrinks; hidden
        // widgets do not count in the size hint that the compact layout uses.
        m_separator->hide();
        m_notes->hide();
        _setCompact(true);
        break;
    // Other types keep the previous title and button texts, but are still stored and reported by
    // the buttons.
    default:
        break;
    }
}

void upgrade_detail_dialog::onDownloadPercent(int value)
{
    // The bar has its default range of 0 to 100, and Qt ignores a value outside it, so the bar
    // then stays where it was.
    m_progress->setValue(value);
}

void upgrade_detail_dialog::btOKClickAction()
{
    logMessage("UI", 2, "Upgrade: %s type:%d", "upgrade_detail_dialog::btOKClickAction", int(m_state));
    // Only an offer leads to the download page, and only when the client does not upgrade itself.
    // The signal then carries the open-page type instead of the current state, so receivers can
    // tell this case from a download request.
    if (m_state == UpgradeDialogTypeNewVersion && !DialogContext::instance()->isEnableInternalAppUpgrade()) {
        openUpgradeDownloadPage();
        emit sgOKClickAction(UpgradeDialogTypeOpenUrl);
        close();
        return;
    }
    // In the remaining cases the dialog stays open, and the receiver decides what happens next
    // from the state.
    emit sgOKClickAction(m_state);
}

void upgrade_detail_dialog::btLaterClickAction()
{
    logMessage("UI", 2, "Upgrade: %s type:%d", "upgrade_detail_dialog::btLaterClickAction", int(m_state));
    // Set before the signal, so slots called directly already see the upgrade as deferred.
    DialogContext::instance()->hideUpdateDialog = true;
    emit sgLaterClickAction(m_state);
}

void upgrade_detail_dialog::btCloseAction()
{
    // Emits the signal without closing the window here. The progress bar is used afterwards, so a
    // directly connected slot must not delete the dialog at once; deleteLater() is fine.
    emit sgCloseClickAction(m_state);
    // A later download shown in this same dialog starts from an empty bar.
    m_progress->setValue(0);
}
