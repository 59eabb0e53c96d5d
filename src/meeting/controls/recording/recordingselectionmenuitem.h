#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;

// One row of the recording menu: a title and, while that recording runs, the recording icon. A left-button press
// followed by its release reports a click.
class RecordingSelectionMenuItem : public QWidget
{
    Q_OBJECT

public:
    explicit RecordingSelectionMenuItem(QWidget *parent = nullptr, const QString &title = QString(),
                                        bool iconVisible = false);
    ~RecordingSelectionMenuItem() override;

    void setTitle(const QString &title);
    QString title() const { return _title; }
    // 0 white, 1 dimmed.
    void setTitleColor(int color);
    int titleColor() const { return _titleColor; }
    void setRecordingIconVisible(bool visible);
    bool isRecordingIconVisible() const { return _iconVisible; }
    // Icon, title text and the row's spacing and side margins wide; as high as the row is now.
    QSize preferredSize() const;

    QLabel *titleLabel() const { return _labelTitle; }
    QLabel *iconLabel() const { return _labelIcon; }

signals:
    void sigMenuItemDidClicked(QWidget *widget);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *_container = nullptr;
    QHBoxLayout *_rowLayout = nullptr;
    QLabel *_labelTitle = nullptr;
    QLabel *_labelIcon = nullptr;
    QString _title;
    int _titleColor = 0;
    bool _iconVisible = false;
    bool _pressed = false;
};
