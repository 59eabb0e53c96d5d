#pragma once

#include <QPixmap>
#include <QWidget>

class QTimer;

// The media-file player's picture while an audio-only file is shared: a record player whose disc turns and whose
// tone arm rests on the disc while the file plays, and swings out (to -30 degrees, one degree a frame) while it does
// not, with a caption below. One step of the animation per painted frame; a frame is asked for every 15 ms while
// the picture is shown.
class ZuZivezoAudioBackground : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kFrameMs = 15;
    static constexpr int kArmRestAngle = -30;

    explicit ZuZivezoAudioBackground(QWidget *parent = nullptr);

    // The next frames show the change.
    void setPlaying(bool playing);
    bool isPlaying() const { return _playing; }
    int armAngle() const { return _armAngle; }
    int discAngle() const { return _discAngle; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTimer *_timer;
    int _armAngle = 0;
    int _discAngle = 0;
    QPixmap _arm;
    QPixmap _disc;
    QPixmap _background; // scaled to the widget's size, redone when the size changes
    bool _playing = true;
};
