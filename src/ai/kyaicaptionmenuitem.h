#pragma once

#include <QWidget>

class QCheckBox;

// One row of the caption language menu: a heading, a selectable check-box row or a 1 px separator. A check-box row
// lights up under the mouse and is chosen by a press anywhere on it, not only on its box.
class KyAICaptionMenuItem : public QWidget
{
    Q_OBJECT

public:
    enum Type { Title = 0, CBItem = 1, LINE = 2 };

    KyAICaptionMenuItem(QWidget *parent, Type type);

    // The heading's or the check box's text; a separator has none.
    void setText(const QString &text);
    // The row's check box; null unless the row is a CBItem.
    QCheckBox *checkBox() const;
    Type type() const { return m_type; }

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void initLayout();

    QWidget *m_widget = nullptr;
    Type m_type;
};
