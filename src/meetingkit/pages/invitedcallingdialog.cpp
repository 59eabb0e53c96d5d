#include "invitedcallingdialog.h"

#include "kyplaintext.h"
#include "ui_invitedcallingdialog.h"
#include "uiconfig.h"

#include <QCloseEvent>
#include <QFontMetrics>

namespace {
const char kStyleSheet[] = ":/stylesheet/style_invited_call_dialog.qss";
const char kDefaultAvatar[] = ":/res/home/contact_big.png";
constexpr int kNameLines = 2;
} // namespace

InvitedCallingDialog::InvitedCallingDialog(QWidget *parent)
    : BaseFramelessDialog(parent), ui(new Ui::InvitedCallingDialog)
{
    ui->setupUi(this);
    setStyleSheet(readStyleSheet(QLatin1String(kStyleSheet)));
    setWindowFlag(Qt::FramelessWindowHint);
    setWindowTitle(UIConfig::instance()->appName());
    ui->avatarWidget->setCircle();
    ui->avatarWidget->setUrl(QLatin1String(kDefaultAvatar));
    connect(ui->buttonClose, &QPushButton::clicked, this, &InvitedCallingDialog::reject);
    connect(ui->btInviteDrop, &QPushButton::clicked, this, &InvitedCallingDialog::reject);
    connect(ui->btInviteAccept, &QPushButton::clicked, this, &InvitedCallingDialog::accept);
}

InvitedCallingDialog::~InvitedCallingDialog()
{
    delete ui;
}

void InvitedCallingDialog::setInviterName(const QString &name)
{
    KyPlainText::set(ui->invitedCallName,
                     cutText(name, ui->invitedCallName->font(), ui->invitedCallName->width(), kNameLines));
}

void InvitedCallingDialog::setInviterAvatar(const QString &url)
{
    const QString address = url.isEmpty() ? QString::fromLatin1(kDefaultAvatar) : url;
    ui->avatarWidget->setDisplayName(ui->invitedCallName->text());
    ui->avatarWidget->setFailedPixmap(QLatin1String(kDefaultAvatar));
    ui->avatarWidget->setUrl(address);
}

QString InvitedCallingDialog::cutText(const QString &text, const QFont &font, int width, int lines)
{
    if (lines <= 0)
        return QString();
    // Before the label is laid out its width is unknown; cutting to it would never end.
    if (width <= 0)
        return text;
    const QFontMetrics metrics(font);
    if (lines == 1)
        return metrics.elidedText(text, Qt::ElideRight, width);

    QStringList result;
    QString remaining = text;
    bool full = false;
    for (int i = 0; i <= remaining.size() && !full; ++i) {
        if (metrics.horizontalAdvance(remaining.left(i)) < width)
            continue;
        const QString line = remaining.left(i - 1);
        // A character wider than the label gives no line: stop rather than take nothing forever.
        if (line.isEmpty())
            break;
        result.append(line);
        if (result.size() == lines) {
            // The remaining text still starts with the last line: it decides the ellipsis below.
            full = true;
        } else {
            remaining = remaining.mid(i - 1);
            i = -1;
        }
    }
    if (!full && !remaining.isEmpty())
        result.append(remaining);
    if (metrics.horizontalAdvance(remaining) > width && !result.isEmpty()) {
        QString last = result.takeLast() + QStringLiteral("...");
        while (!last.isEmpty() && metrics.horizontalAdvance(last) >= width)
            last.remove(0, 1);
        result.append(last);
    }
    return result.join(QLatin1Char('\n'));
}

void InvitedCallingDialog::accept()
{
    _answered = true;
    BaseFramelessDialog::accept();
}

void InvitedCallingDialog::reject()
{
    _answered = true;
    BaseFramelessDialog::reject();
}

void InvitedCallingDialog::closeEvent(QCloseEvent *event)
{
    BaseFramelessDialog::closeEvent(event);
    if (!_answered)
        reject();
}
