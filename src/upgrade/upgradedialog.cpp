/*
 * Builds one card of labels, a progress bar and two buttons, then changes it to the state asked
 * for by switching texts, visibility and the ok button's connection. setState is the centre: the
 * constructor ends with it, the controller calls it again for later states, and it records
 * m_state, which the click handlers read. An ok press leads to onUpgradeClickAction, which opens
 * the download page or emits the state, or goes straight to reject or close. The later and close
 * buttons keep one slot each for the dialog's life.
 */
#include "upgradedialog.h"

#include "apputils.h"
#include "dialogcontext.h"
#include "dialogparts.h"
#include "imagebutton.h"
#include "kyplaintext.h"
#include "login_upgrade_manager.h"
#include "logmessage.h"
#include "upgradeurl.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char kStyleSheet[] = ":/stylesheet/style_upgrade.qss";

// The name becomes the object name, by which a style sheet can select the button. The minimum
// width of 80 holds only until the first show, when showEvent sets a fixed width. NoFocus keeps
// clicks and the Tab key from giving the button keyboard focus.
QPushButton *dialogButton(const char *name, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(80, 32);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
} // namespace

UpgradeDialog::UpgradeDialog(QWidget *parent) : BaseFramelessDialog(parent)
{
    setObjectName(QStringLiteral("UpgradeDialog"));
    setFixedSize(422, 164);
    setWindowTitle(tr("检查升级"));
    setAttribute(Qt::WA_TranslucentBackground);
    m_trueWidget = DialogParts::addCard(this, 0);
    auto *layout = new QVBoxLayout(m_trueWidget);
    // The right margin is 0 so that the title row can end 3 pixels from the card's edge. The
    // button row makes up for it with a right margin of its own, 20 like the left one here.
    layout->setContentsMargins(20, 0, 0, 10);
    layout->setSpacing(4);

    auto *title = new QWidget(m_trueWidget);
    title->setObjectName(QStringLiteral("title"));
    title->setFixedHeight(30);
    auto *titleLayout = new QHBoxLayout(title);
    titleLayout->setContentsMargins(0, 0, 3, 0);
    titleLayout->addStretch();
    m_close = DialogParts::addCloseButton(title, titleLayout);
    layout->addWidget(title);

    m_title = new QLabel(tr("检测到新版本"), m_trueWidget);
    m_title->setObjectName(QStringLiteral("lb_title"));
    m_title->setFont(DialogParts::pointFont(18));
    m_title->setMaximumHeight(22);
    m_title->setWordWrap(false);
    layout->addWidget(m_title);
    m_version = new QLabel(tr("版本号"), m_trueWidget);
    m_version->setObjectName(QStringLiteral("lb_version"));
    m_version->setFont(DialogParts::pointFont(12));
    m_version->setMaximumHeight(14);
    layout->addWidget(m_version);
    // The stretch takes the spare height, which keeps the labels at the top and the button row at
    // the bottom.
    layout->addStretch();

    auto *row = new QWidget(m_trueWidget);
    row->setObjectName(QStringLiteral("widget_2"));
    row->setFixedHeight(56);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 20, 0);
    m_dlWidget = new QWidget(row);
    m_dlWidget->setObjectName(QStringLiteral("dlWidget"));
    auto *dlLayout = new QHBoxLayout(m_dlWidget);
    dlLayout->setContentsMargins(0, 0, 0, 0);
    m_progress = new QProgressBar(m_dlWidget);
    m_progress->setObjectName(QStringLiteral("downloadProgressBar"));
    m_progress->setFixedHeight(6);
    m_progress->setFormat(QStringLiteral("%p%"));
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    dlLayout->addWidget(m_progress);
    rowLayout->addWidget(m_dlWidget);
    m_btWidget = new QWidget(row);
    m_btWidget->setObjectName(QStringLiteral("btWidget"));
    auto *btLayout = new QHBoxLayout(m_btWidget);
    btLayout->setContentsMargins(0, 0, 0, 0);
    btLayout->setSpacing(10);
    btLayout->addStretch();
    m_cancel = dialogButton("bt_cancel", m_btWidget);
    m_cancel->setText(tr("稍后提示"));
    btLayout->addWidget(m_cancel);
    m_ok = dialogButton("bt_ok", m_btWidget);
    m_ok->setText(tr("立即更新"));
    btLayout->addWidget(m_ok);
    rowLayout->addWidget(m_btWidget);
    layout->addWidget(row);

    setStyleSheet(readStyleSheet(QLatin1String(kStyleSheet)));
    setTitleBar(title);
    connect(m_cancel, &QPushButton::clicked, this, &UpgradeDialog::laterAction);
    connect(m_close, &QPushButton::clicked, this, &UpgradeDialog::closeUpgrade);
    // Must come last: setState uses the labels, the bar and the buttons without null checks. It
    // also makes the first connection of the ok button, which the code above leaves unconnected.
    setState(UpgradeDialogTypeNewVersion, QString());
}

void UpgradeDialog::setState(UpgradeDialogType type, const QString &version)
{
    // Each call starts from the same base, with the bar hidden and at 0 and both buttons shown, so
    // a case states only what differs. Going from downloading (3) to downloaded (4) thus brings
    // the buttons back without the case doing it.
    m_state = type;
    m_dlWidget->hide();
    m_btWidget->show();
    m_progress->setValue(0);
    // An empty version falls back to the application's own version text.
    m_version->setText(tr("版本号：") + (version.isEmpty() ? AppUtils::userDefineVersion() : version));
    m_cancel->show();
    // Drops whatever the previous state connected to the ok button. Without this the connections
    // would add up: setting the new-version state twice would run onUpgradeClickAction twice for
    // one click.
    disconnect(m_ok, &QPushButton::clicked, nullptr, nullptr);

    switch (type) {
    case UpgradeDialogTypeLatest:
        m_title->setText(tr("您的应用已是新版本"));
        m_ok->setText(tr("知道了"));
        // There is nothing to upgrade, so the button just ends the dialog and neither signal of
        // this class is sent.
        connect(m_ok, &QPushButton::clicked, this, &QDialog::reject);
        m_cancel->hide();
        break;
    case UpgradeDialogTypeNewVersion:
        m_title->setText(tr("检测到新版本"));
        m_ok->setText(tr("立即更新"));
        connect(m_ok, &QPushButton::clicked, this, &UpgradeDialog::onUpgradeClickAction);
        m_cancel->setText(tr("稍后提示"));
        m_cancel->show();
        break;
    case UpgradeDialogTypeForce:
        m_title->setText(tr("您当前版本过低，请安装新版本"));
        m_ok->setText(tr("立即更新"));
        connect(m_ok, &QPushButton::clicked, this, &UpgradeDialog::onUpgradeClickAction);
        m_cancel->show();
        break;
    case UpgradeDialogTypeDownLoading:
        m_title->setText(tr("下载中..."));
        // The bar and the buttons share one row, so one is hidden when the other shows.
        m_btWidget->hide();
        m_dlWidget->show();
        m_dlWidget->resize(380, 56);
        m_progress->resize(340, 24);
        break;
    case UpgradeDialogTypeDownLoaded:
        m_title->setText(tr("下载完成"));
        m_ok->setText(tr("确定"));
        connect(m_ok, &QPushButton::clicked, this, &UpgradeDialog::onUpgradeClickAction);
        m_cancel->hide();
        break;
    case UpgradeDialogTypeDownLoadFailed:
        m_title->setText(tr("下载失败"));
        m_ok->setText(tr("确定"));
        connect(m_ok, &QPushButton::clicked, this, &QDialog::close);
        m_cancel->setText(tr("重试"));
        m_cancel->hide();
        break;
    default:
        break;
    }

    // A forced upgrade offers no later button.
    if (login_upgrade_manager::instance()->isForceUpgrade())
        m_cancel->hide();
}

void UpgradeDialog::setTitleText(const QString &text)
{
    // States that have their own title write over this text, so call it after setState.
    KyPlainText::set(m_title, AppUtils::elideForWidget(m_title, text));
}

void UpgradeDialog::setDownloadPercent(int percent)
{
    // The bar keeps Qt's default range of 0 to 100 and ignores values outside it: 101 leaves it
    // where it was.
    m_progress->setValue(percent);
}

void UpgradeDialog::onUpgradeClickAction()
{
    logMessage("UI", 2, "%s, upgradeType:%d", "UpgradeDialog::onUpgradeClickAction", int(m_state));
    // With internal upgrades switched off, the two offering states lead to the browser, and the
    // dialog closes without emitting sgUpgradeClick. A downloaded package (state 4) fails this
    // test and is reported by the signal whatever the setting.
    if ((m_state == UpgradeDialogTypeNewVersion || m_state == UpgradeDialogTypeForce) &&
        !DialogContext::instance()->isEnableInternalAppUpgrade()) {
        openUpgradeDownloadPage();
        close();
        return;
    }
    emit sgUpgradeClick(m_state);
}

void UpgradeDialog::closeUpgrade()
{
    // The copy is needed because setState overwrites m_state. Closing during a download emits 3,
    // while state() already returns 1 in the slots that receive it.
    const UpgradeDialogType shown = m_state;
    setState(UpgradeDialogTypeNewVersion, QString());
    emit sgCloseUpgrade(shown);
}

void UpgradeDialog::laterAction()
{
    logMessage("UI", 2, "Upgrade: %s ", "UpgradeDialog::laterAction");
    // Slots connected directly to rejected() run inside this call, before the flag below is set. A
    // caller waiting in exec() resumes only after this slot returns, so it finds the flag set.
    reject();
    DialogContext::instance()->hideUpdateDialog = true;
}

void UpgradeDialog::showEvent(QShowEvent *event)
{
    BaseFramelessDialog::showEvent(event);
    for (QPushButton *button : {m_ok, m_cancel}) {
        const QFontMetrics metrics = button->fontMetrics();
        // The width is the text plus one line height as padding: a text of 56 pixels with a line
        // spacing of 20 gives 76, which also replaces the minimum of 80. Measuring on show picks
        // up the texts that the last setState left.
        button->setFixedWidth(AppUtils::textWidth(metrics, button->text()) + metrics.lineSpacing());
    }
}

void UpgradeDialog::hideEvent(QHideEvent *event)
{
    logMessage("UI", 2, "Upgrade: %s", "UpgradeDialog::hideEvent");
    BaseFramelessDialog::hideEvent(event);
}
