#pragma once

#include <QMap>
#include <QString>
#include <QVariant>
#include <QVector>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;

// What a menu row shows in one of its states.
struct KyMenuItemState
{
    QVariant payload;
    QString text;
    QString textColor; // a style-sheet colour
    QString iconPath;
};

// One row of a custom popup menu: an icon and a title, with a look per state (0 normal, 1 hover, 2 pressed or
// selected). Hover and leave switch between 0 and 1 unless the row is in state 2, which only setState or
// setSelected leave. A press selects the row and reports the first state's payload.
class KyMenuItem : public QWidget
{
    Q_OBJECT

public:
    enum StateNumber { Normal = 0, Hover = 1, Selected = 2 };

    // Needs at least one state; the first one's payload is what pressed() reports.
    explicit KyMenuItem(const QVector<KyMenuItemState> &states);

    // A number without a state changes nothing.
    void setState(int state);
    void setSelected(bool selected);
    void setIconSize(int w, int h);
    void setMargins(int top, int right, int bottom, int left);
    void setIconSpacing(int w);

signals:
    void pressed(QVariant payload);

public slots:
    void on_title_pressed();

protected:
    bool event(QEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void press();
    void setSpacerWidth(QSpacerItem *spacer, int w, QSizePolicy::Policy vertical);

    QHBoxLayout *_layout;
    QWidget *_widget;
    QHBoxLayout *_widgetLayout;
    QLabel *_icon;
    QSpacerItem *_iconSpacer;
    QPushButton *_title;
    QVariant _payload;
    QMap<int, KyMenuItemState> _states;
    int _state = Normal;
};
