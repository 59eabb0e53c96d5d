/*
 * Shows a round avatar with a row of state text and icon beneath it, sized in three steps by the
 * cell. The avatar is sized and centred first and the row is then placed from its position, so
 * that order matters. The name and picture setters remember their last values and skip repeats.
 */
#include "cellstate.h"

#include "kyframelesshelper.h"
#include "kyimageview.h"
#include "ui_cellstate.h"

CellState::CellState(QWidget *parent) : QWidget(parent), _ui(new Ui::CellState)
{
    _ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(KyFramelessHelper::readStyleSheet(QStringLiteral(":/stylesheet/style_meeting_cell_state.qss")));
    _avatar = new KyImageView(this);
    relayout(parent ? parent->size() : size());
    _avatar->setCircle();
    connect(_avatar, &KyImageView::sigImageLoadFinished, this, &CellState::sigImageLoadFinished);
    _ui->lb_video_state_icon->hide();
    _ui->lb_video_state->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 0.6); font:"));
    _ui->horizontalLayout->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    _ui->lb_video_state->setText(QString());
}

CellState::~CellState()
{
    delete _ui;
}

// Ends with the avatar shown, so a caller that wants it hidden must call setAvatarVisible(false)
// afterwards.
void CellState::relayout(const QSize &size)
{
    _avatar->hide();
    int side = 56;
    // Both dimensions must reach a step: 1000 by 400 gets 72 because the height is below 540, and
    // 480 by 269 stays at 56.
    if (size.width() >= 960 && size.height() >= 540)
        side = 88;
    else if (size.width() >= 480 && size.height() >= 270)
        side = 72;
    _avatar->setFixedSize(side, side);
    _avatar->updateTextAvatar(QSize(side, side));
    _avatar->move(width() / 2 - _avatar->width() / 2, height() / 2 - _avatar->height() / 2);
    _avatar->update();
    _avatar->show();
    _ui->wgt_video_state->setFixedWidth(size.width());
    placeStateRow();
}

void CellState::placeStateRow()
{
    // The row lives in the overlay, which sits at (0, 0) of the cell: mapping the avatar's top to the cell puts
    // the row right under the avatar.
    const QWidget *cell = parentWidget();
    const int avatarTop = cell ? _avatar->mapTo(cell, QPoint(0, 0)).y() : _avatar->y();
    // An avatar of 56 whose top is at 100 puts the row at 158.
    _ui->wgt_video_state->move(x(), avatarTop + _avatar->height() + 2);
}

void CellState::setAvatarVisible(bool visible)
{
    _avatar->setVisible(visible);
}

// A null name is always applied, since it compares equal to an empty one and could otherwise be
// skipped.
void CellState::setAvatarName(const QString &name)
{
    if (!_avatar)
        return;
    // Every stream record repeats the name: the avatar is laid out and named again only when name or size changed.
    if (name == _avatarName && size() == _avatarNameSize && !name.isNull())
        return;
    _avatarName = name;
    _avatarNameSize = size();
    relayout(size());
    _avatar->setDisplayName(name);
}

// The same pair is not requested again, even if its load failed. The fallback is set before the
// address, so it is in place when loading starts; an empty one leaves the earlier fallback in use.
void CellState::setAvatar(const QString &picture, const QString &fallback)
{
    if (picture == _picture && fallback == _fallback)
        return;
    _picture = picture;
    _fallback = fallback;
    if (!fallback.isEmpty())
        _avatar->setFailedPixmap(fallback);
    _avatar->setUrl(picture);
}

void CellState::setStateText(const QString &text, bool top)
{
    _ui->horizontalLayout->setAlignment(top ? Qt::Alignment(Qt::AlignTop) : Qt::AlignHCenter | Qt::AlignVCenter);
    _ui->lb_video_state->setText(text);
}

void CellState::setStateVisible(bool textVisible, bool iconVisible)
{
    _ui->lb_video_state->setVisible(textVisible);
    placeStateRow();
    _ui->lb_video_state_icon->setVisible(iconVisible);
}
