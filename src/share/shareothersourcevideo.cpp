/*
 * Builds the local window of a running share: a 32-pixel title bar with a close button above a
 * label naming the kind of source. Both ways of closing lead to closeSiginal. The title bar's
 * button emits it directly and leaves the window open, while a close of the window itself passes
 * through closeEvent, which guards its report with _closeReported.
 */
#include "shareothersourcevideo.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ShareOtherSourceVideo::ShareOtherSourceVideo(int kind, QWidget *parent, const QString &text)
    : BaseFramelessWidget(parent), _kind(kind), _text(text)
{
    setWindowTitle(tr("播放"));
    resize(831, 507);
    // A QWidget subclass paints a style sheet background only with this attribute; without it the
    // dark colour below would be missing.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("ShareOtherSourceVideo{background-color: rgb(36, 41, 54);}"
                                 "QLabel{color: rgb(255, 254, 251);font-size:14px;}"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *title = new QWidget(this);
    title->setObjectName(QStringLiteral("title"));
    title->setFixedHeight(32);
    auto *titleLayout = new QHBoxLayout(title);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(tr("共享视频流"), title);
    label->setObjectName(QStringLiteral("title_label"));
    auto *close = new QPushButton(QStringLiteral("×"), title);
    close->setObjectName(QStringLiteral("pushButton_close"));
    close->setFixedSize(32, 32);
    titleLayout->addStretch();
    titleLayout->addWidget(label);
    titleLayout->addStretch();
    titleLayout->addWidget(close);
    layout->addWidget(title);
    auto *preview = new QLabel(kind == 1 ? tr("网络视频设备") : tr("视频输入"), this);
    preview->setObjectName(QStringLiteral("trueWidget"));
    preview->setAlignment(Qt::AlignCenter);
    // The title has a fixed height and no stretch, so the preview takes all the height that a
    // resize adds.
    layout->addWidget(preview, 13);
    setTitleBar(title, true);
    connect(close, &QPushButton::clicked, this, &ShareOtherSourceVideo::closeSiginal);
}

ShareOtherSourceVideo::~ShareOtherSourceVideo() = default;

void ShareOtherSourceVideo::releasePreview() {}

void ShareOtherSourceVideo::closeEvent(QCloseEvent *event)
{
    // Reported once: the meeting window's own close while it ends the share must not ask it again.
    if (!_closeReported) {
        // Set before the signal goes out, so that a slot which closes this window again from
        // inside the emit finds the report already made.
        _closeReported = true;
        emit closeSiginal();
    }
    BaseFramelessWidget::closeEvent(event);
}
