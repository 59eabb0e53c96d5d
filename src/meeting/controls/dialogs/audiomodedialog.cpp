/*
 * Builds a notice card in code, with a title row, a wrapped message and a confirm button, and
 * fills in one of two texts according to a mode number. The constructor ends with mode 0, so the
 * notice has a complete text before a caller picks one. A later mode change only rewrites the two
 * labels, so one notice can serve both messages.
 */
#include "audiomodedialog.h"

#include "kydialogcard.h"
#include "kyframelesshelper.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
constexpr int kAudioOnlyMode = 1;
} // namespace

AudioModeDialog::AudioModeDialog(QWidget *parent) : BaseFramelessDialog(parent)
{
    setObjectName(QStringLiteral("AudioModeDialog"));
    // Both limits have width 420, so only the height can give way, from 146 to 155, when the
    // wrapped message needs more room.
    setMinimumSize(420, 146);
    setMaximumSize(420, 155);
    QVBoxLayout *column = kyAddDialogCard(this, 0, QMargins(0, 0, 0, 14), QColor(QStringLiteral("#4D000000")), 5);
    QWidget *trueWidget = column->parentWidget();

    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 8, 8, 0);
    _title = new QLabel(trueWidget);
    _title->setObjectName(QStringLiteral("lb_title"));
    auto *close = new QPushButton(trueWidget);
    close->setObjectName(QStringLiteral("bt_close"));
    close->setFixedSize(24, 24);
    // The two stretches centre the title in the space left of the close button, not across the
    // whole card.
    top->addStretch();
    top->addWidget(_title);
    top->addStretch();
    top->addWidget(close);

    auto *middle = new QHBoxLayout;
    middle->setContentsMargins(20, 20, 50, 10);
    _description = new QLabel(trueWidget);
    _description->setObjectName(QStringLiteral("lb_des"));
    _description->setWordWrap(true);
    middle->addWidget(_description);

    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 20, 0);
    auto *confirm = new QPushButton(tr("知道了"), trueWidget);
    confirm->setObjectName(QStringLiteral("bt_confirm"));
    confirm->setMinimumSize(80, 32);
    bottom->addStretch();
    bottom->addWidget(confirm);
    column->addLayout(top);
    column->addLayout(middle);
    column->addLayout(bottom);

    // Has to come before the move below, which takes half of this size off the screen's centre.
    resize(420, 146);
    setStyleSheet(KyFramelessHelper::readStyleSheet(QStringLiteral(":/stylesheet/style_audiomodedialog.qss")));
    // Qt::SubWindow's bits on top of the dialog's own flags: on X11 this stays an ordinary frameless top-level.
    setWindowFlags(windowFlags() | Qt::WindowFlags(0x12));
    // Not tied to the meeting window: the notice stands in the middle of the primary screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    setModal(true);
    setAttribute(Qt::WA_TranslucentBackground);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(confirm, &QPushButton::clicked, this, &QWidget::close);
    // Needs both labels to exist, since setMode writes straight into them.
    setMode(0);
}

void AudioModeDialog::setMode(int mode)
{
    _mode = mode;
    // Any number other than 1, even an unknown one, gets the text for the lifted limit, while
    // mode() still returns the number as passed.
    if (mode == kAudioOnlyMode) {
        _title->setText(tr("提示"));
        _description->setText(tr("会议室已超出通话时长上限，转为语音模式，可联系管理员处理"));
    } else {
        _title->setText(tr("退出语音模式"));
        _description->setText(tr("语音模式限制已解除，你可以开启摄像头"));
    }
}
