#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The title of a tab in the client's tab bars: a 12-pixel text, blue and underlined while selected. The widget is
// as wide as its text, at least 50 pixels.
class BaseTabBarTitleWidget : public QWidget
{
    Q_OBJECT

public:
    explicit BaseTabBarTitleWidget(QWidget *parent = nullptr, const QString &title = QString());

    void setSelected(bool selected);
    void setTitle(const QString &title);

private:
    void fitWidth();

    QLabel *_title;
    QLabel *_line;
};
