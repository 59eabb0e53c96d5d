#pragma once

#include "baseframelessdialog.h"

#include <QPoint>

class ImageButton;
class QLabel;
class QPushButton;

// The notice that the host made the user a co-chair of the meeting. The upgrade controller keeps one, hidden, for
// the life of the process; "知道了" accepts, the close button closes. It can be dragged anywhere on its face while
// the left button is held.
class CoChairDialog : public BaseFramelessDialog
{
    Q_OBJECT

public:
    explicit CoChairDialog(QWidget *parent = nullptr);

    QPushButton *okButton() const { return m_okButton; }
    ImageButton *closeButton() const { return m_closeButton; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    // Global pointer position of the last press or move while the left button is held.
    QPoint dragOrigin;
    bool m_dragging = false;
    QWidget *m_trueWidget = nullptr;
    ImageButton *m_closeButton = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_detailLabel = nullptr;
    QPushButton *m_okButton = nullptr;
};
