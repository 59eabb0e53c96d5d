#pragma once

#include <QWidget>

namespace Ui {
class SuspendWaitRoomWidget;
}

// The small panel that tells a user held in the waiting room that the host will let them in soon. The floating
// share window shows it in place of the local preview while the user waits.
class SuspendWaitRoomWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SuspendWaitRoomWidget(QWidget *parent = nullptr);
    ~SuspendWaitRoomWidget() override;

private:
    Ui::SuspendWaitRoomWidget *ui;
};
