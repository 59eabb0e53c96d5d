#pragma once

#include <QString>
#include <QWidget>

class QFrame;
namespace Ui {
class AudioNameView;
}

// The name tag in a video cell's bottom-left corner: the microphone picture, whose capsule fills with blue by the
// microphone level, and the participant's name elided to the cell's width.
class AudioNameView : public QWidget
{
    Q_OBJECT

public:
    explicit AudioNameView(QWidget *parent = nullptr);
    ~AudioNameView() override;

    void setName(const QString &name);
    // Elides the stored full name to the width the parent leaves for it.
    void elideName();
    void setMicMuted(bool muted);
    void setMicIconVisible(bool visible);
    // Level in percent, clamped to 0-100 so the bar never leaves its capsule.
    void setMicLevel(int percent);

    QString name() const { return _name; }
    QFrame *levelBar() const { return _level; }
    QFrame *capsule() const { return _volumeBg; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutCapsule();

    Ui::AudioNameView *_ui;
    QString _name;
    // What the label's text was last elided for.
    struct Elided
    {
        QString name;
        int width = -1;
        QFont font;
    } _elided;
    QFrame *_volumeBg = nullptr;
    QFrame *_level = nullptr;
    // The microphone picture last set: -1 none yet, else 0 unmuted, 1 muted.
    int _shownMuted = -1;
};
