#pragma once

#include "baseframelessdialog.h"

class ImageButton;
class QLabel;
class QPushButton;
class QWidget;

// The small confirmation of the drawing tools: close the whiteboard (kind 1), clear the whiteboard (kind 2) or
// clear everyone's annotation (kind 3). It only reports the answer; the asker acts on it.
class paint_toolbar_notice : public BaseFramelessDialog
{
    Q_OBJECT

public:
    enum Kind : int { CloseWhiteboard = 1, ClearWhiteboard = 2, ClearAnnotation = 3 };

    paint_toolbar_notice(int kind, QWidget *parent = nullptr);

    // Without the right to close, the dialog says so and offers only the confirm button, which then just closes
    // it. Giving the right back changes only the flag.
    void setCanClose(bool canClose);

    int kind() const { return m_kind; }
    bool canClose() const { return m_canClose; }

signals:
    void clearDraw();
    void closeWhiteboard();
    void clearAnnotation(bool confirmed);
    void sigClosed();

public slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void _retranslate();
    void _onTitleClose();

    const int m_kind;
    bool m_canClose = true;
    QWidget *m_titleBar = nullptr;
    QLabel *m_title = nullptr;
    ImageButton *m_close = nullptr;
    QLabel *m_message = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_confirm = nullptr;
};
