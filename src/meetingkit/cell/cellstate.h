#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

class KyImageView;
namespace Ui {
class CellState;
}

// The background of a video cell without a picture: a round avatar in the middle and, 2 px under it, a row with
// a phone icon and a short state text. The cell drives it; it knows nothing of streams.
class CellState : public QWidget
{
    Q_OBJECT

public:
    explicit CellState(QWidget *parent = nullptr);
    ~CellState() override;

    // Sizes the avatar for a cell of that size (88, 72 or 56 px), centres it and places the state row under it.
    void relayout(const QSize &size);
    void setAvatarVisible(bool visible);
    void setAvatarName(const QString &name);
    // Reloads only when the picture or the fallback changed; an empty fallback keeps the view's failure picture.
    void setAvatar(const QString &picture, const QString &fallback);
    void setStateText(const QString &text, bool top);
    void setStateVisible(bool textVisible, bool iconVisible);

    KyImageView *avatarView() const { return _avatar; }

signals:
    void sigImageLoadFinished();

private:
    void placeStateRow();

    Ui::CellState *_ui;
    KyImageView *_avatar = nullptr;
    QString _picture;
    QString _fallback;
    // The name and overlay size the avatar was last laid out for.
    QString _avatarName;
    QSize _avatarNameSize;
};
