#pragma once

#include <QWidget>

class QLabel;

// One entry of the content menu: a section's header or one of its items. Items carry a check mark, hidden until the
// menu marks them. A press reports the entry's place.
class ContentToolMenuItem : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 140;
    static constexpr int kHeight = 20;
    static constexpr int kCheckSize = 12;
    static constexpr int kTextIndent = 16;

    // `enabled` false draws the text at 40 % white; the entry still reports its presses.
    ContentToolMenuItem(QWidget *parent, bool header, bool enabled);

    void setText(const QString &text);
    QString text() const;
    void setChecked(bool checked);
    // Headers have no check mark and are never checked.
    bool isChecked() const;
    bool isHeader() const { return !checkLabel; }

    QLabel *textLabel = nullptr;
    QLabel *checkLabel = nullptr;
    int section = 0;
    int index = 0;

signals:
    void sigClicked(int section, int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
