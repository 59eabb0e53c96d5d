#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

class QLabel;
class ShareReminder;

// One icon-over-title button of the share toolbar. Its look is the pair (type, sub-state) written by setType plus
// the mouse state rendered by setState. Types: 1 more, 2 annotate, 4 participants, 5 participants as host, 8 share,
// 16 record, 32 camera, 64 mic, 128 raise hand. States: 0 normal, 1 hover, 2 pressed or latched, 3 disabled.
class ShareToolbarButton : public QWidget
{
    Q_OBJECT

public:
    using STBType = int;
    using STBState = int;
    // Map key standing for every state.
    static constexpr int kAnyState = 4;

    explicit ShareToolbarButton(QWidget *parent = nullptr);

    // Stores type and sub-state and rewrites titles, colours and icons; does not repaint.
    void setType(int type, int subState);
    void setState(int state);
    // With notify, a new state 2 also emits click as a press would.
    void setState(int state, bool notify);
    int subState() const { return _subState; }
    int type() const { return _type; }
    int state() const { return _state; }
    void setReminderNumber(int number);
    // Stored for the next setType.
    void updateParticipantsNumber(int count);
    // Only an open, idle mic shows its level.
    void setMicLevel(int energy);

    QString title(int state) const { return _lookup(_titles, state); }
    QString colour(int state) const { return _lookup(_colours, state); }
    QString icon(int state) const { return _lookup(_icons, state); }
    QString shownTitle() const;
    QLabel *iconWidget() const { return _iconWidget; }
    ShareReminder *reminder() const { return _reminder; }

signals:
    void click(int type, int state);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    static QString _lookup(const QMap<int, QString> &map, int state);
    void _emitPress();
    void _placeReminder(int number);

    QLabel *_iconWidget = nullptr;
    QLabel *_titleLabel = nullptr;
    int _type = 0;
    int _state = 0;
    int _subState = 0;
    QMap<int, QString> _titles;
    QMap<int, QString> _colours;
    QMap<int, QString> _icons;
    ShareReminder *_reminder = nullptr;
    int _reminderNumber = 0;
    int _participantCount = 0;
    bool _iconSized = false;
};
