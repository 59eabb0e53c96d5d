/*
 * Builds the name tag and keeps it current while stream records repeat the same values: the name,
 * its elided form and the microphone picture are remembered and redone only on a change. New names
 * and resizes both end in elideName, which measures the parent cell and does nothing without one.
 * The level bar sits inside a masked capsule on the microphone label; muting hides the capsule,
 * and levels are ignored while it is hidden.
 */
#include "audionameview.h"

#include "ui_audionameview.h"

#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

AudioNameView::AudioNameView(QWidget *parent) : QWidget(parent), _ui(new Ui::AudioNameView)
{
    _ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlag(Qt::FramelessWindowHint);
    _ui->wgt_container->setStyleSheet(
        QStringLiteral("background-color: rgba(0, 0, 0, 0.6);border-top-right-radius: 2px;"));
    _ui->lb_audio->setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 0, 0.1);"));
    _ui->lb_name->setStyleSheet(QStringLiteral("color: white;background-color: rgba(0, 0, 0, 0.1); font-size: 12px;"));
    _volumeBg = new QFrame(_ui->lb_audio);
    _volumeBg->setObjectName(QStringLiteral("volume_bg"));
    _volumeBg->setStyleSheet(QStringLiteral("#volume_bg{ background-color: transparent;}"));
    _level = new QFrame(_volumeBg);
    _level->setStyleSheet(QStringLiteral("background-color: rgba(20, 131, 235, 255); border-radius: 0px;"));
    layoutCapsule();
}

AudioNameView::~AudioNameView()
{
    // The bar is a child of the capsule, so it must go first: deleting the capsule would delete it
    // too, and this line would then free it twice.
    delete _level;
    delete _volumeBg;
    delete _ui;
}

void AudioNameView::setName(const QString &name)
{
    // Given again with every stream record: the label keeps its elided text until the name or the width changes.
    if (name == _name && !_ui->lb_name->text().isEmpty())
        return;
    _name = name;
    _ui->lb_name->setText(name);
    _ui->gridLayout->setSizeConstraint(QLayout::SetFixedSize);
    // The label now holds the full text, so the remembered width is made invalid. Otherwise the
    // same name set on an emptied label would match the record and stay unelided.
    _elided.width = -1;
    elideName();
}

void AudioNameView::elideName()
{
    const QWidget *cell = parentWidget();
    if (!cell)
        return;
    const QMargins margins = _ui->horizontalLayout->contentsMargins();
    // The microphone label's width is taken off even when the label is hidden. For example, a 200
    // pixel cell with margins of 4 and 4, a 16 pixel label and a spacing of 4 leaves 172.
    const int available =
        cell->width() - margins.left() - margins.right() - _ui->lb_audio->width() - _ui->horizontalLayout->spacing();
    // Asked on every layout pass; eliding measures the whole text, so it is done again only when something changed.
    const QFont font = _ui->lb_name->font();
    if (_elided.width == available && _elided.name == _name && _elided.font == font)
        return;
    _elided = {_name, available, font};
    const QFontMetrics metrics(font);
    _ui->lb_name->setText(metrics.elidedText(_name, Qt::ElideRight, qMax(0, available)));
}

void AudioNameView::setMicMuted(bool muted)
{
    _volumeBg->setVisible(!muted);
    // Every stream record repeats the microphone state: the picture is read once per process and set on a change.
    if (_shownMuted == int(muted))
        return;
    _shownMuted = int(muted);
    static const QPixmap mutedPicture =
        QPixmap::fromImage(QImage(QStringLiteral(":/res/meeting/meeting_audio_mute.png")));
    static const QPixmap unmutedPicture =
        QPixmap::fromImage(QImage(QStringLiteral(":/res/meeting/meeting_audio_unmute.png")));
    _ui->lb_audio->setPixmap(muted ? mutedPicture : unmutedPicture);
}

void AudioNameView::setMicIconVisible(bool visible)
{
    _ui->lb_audio->setVisible(visible);
}

void AudioNameView::setMicLevel(int percent)
{
    // isHidden is true only for an explicit hide, so levels still apply while just a parent is
    // invisible.
    if (_volumeBg->isHidden())
        return;
    const int height = _volumeBg->height();
    // Whole-number division rounds down: in the 9 pixel capsule 50 percent gives 4, placed at y 5,
    // and anything below 12 percent gives 0.
    const int fill = height * qBound(0, percent, 100) / 100;
    _level->resize(_volumeBg->width(), fill);
    _level->move(0, height - fill);
}

void AudioNameView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutCapsule();
    elideName();
}

void AudioNameView::layoutCapsule()
{
    _volumeBg->move(5, 1);
    _volumeBg->resize(6, 9);
    // Empties the bar, so after a resize it stays empty until the next level arrives.
    _level->resize(_volumeBg->width(), 0);
    _level->move(0, _volumeBg->height());
    QPainterPath path;
    path.addEllipse(QRectF(_volumeBg->rect()));
    // The mask cuts the square bar to the capsule's oval. It is taken from the capsule's
    // rectangle, so it has to follow the resize.
    _volumeBg->setMask(QRegion(path.toFillPolygon().toPolygon()));
}
