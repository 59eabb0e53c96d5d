#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;

// One row of the media-file player's playlist: the file name and a delete button shown while the mouse is over the
// row. States: 0 normal, 1 under the mouse, 2 the current file (marked name, kept while hovered).
class ZuZivezoMediaItem : public QWidget
{
    Q_OBJECT

public:
    enum State { Normal = 0, Hovered = 1, Current = 2 };

    explicit ZuZivezoMediaItem(const QString &fileName);

    // Any value is stored; only 0, 1 and 2 change the look.
    void setState(int state);
    int state() const { return _state; }
    QString fileName() const { return _fileName; }

signals:
    void deleteMedia(ZuZivezoMediaItem *item);

public slots:
    void on_clearBtn_pressed();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QWidget *_contentWidget = nullptr;
    QHBoxLayout *_contentLayout = nullptr;
    QLabel *_titleLabel = nullptr;
    QPushButton *_clearBtn = nullptr;
    int _state = Normal;
    QString _fileName;
    QString _markedName;
};
