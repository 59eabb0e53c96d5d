#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;

// The chat preview bubble: a small white box with a tail pointing down, over the meeting window next to the tool
// bar's more button: the sender, to whom the message went, and a one-line preview. A child widget of the meeting
// window's widget it is created on; the chat manager fills, places and closes it. Every release of a mouse button
// over it reports clicked().
class IMBubbleView : public QWidget
{
    Q_OBJECT

public:
    explicit IMBubbleView(QWidget *parent);

    // Elided at the right to 100 px.
    void setName(const QString &name);
    void setDescription(const QString &description);
    // Elided at the right to the label's width.
    void setContent(const QString &content);

    QString name() const;
    QString description() const;
    QString content() const;

    // The chat page's emoticon codes, in the order they are replaced.
    static QStringList emoticonCodes();

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_container = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_description = nullptr;
    QLabel *m_content = nullptr;
};
