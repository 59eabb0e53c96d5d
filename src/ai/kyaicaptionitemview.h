#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;

// One row of the caption panel: the speaker's name and the caption text, broken into lines that fit the text label
// (between ideographs and at spaces; a word or an address is never split) and cut to the last line or the last two.
class KyAICaptionItemView : public QWidget
{
    Q_OBJECT

public:
    explicit KyAICaptionItemView(QWidget *parent = nullptr);

    // Longer names are cut to 10 characters and "..."; the label hidden by visible keeps its width.
    void setName(const QString &name, bool visible);
    void setText(const QString &text, bool lastLineOnly);
    QString captionKey() const { return m_captionKey; }
    void setCaptionKey(const QString &key) { m_captionKey = key; }
    // Whether the text is wider than one line of the text label.
    bool isOverflow(const QString &text);
    QStringList splitLines(const QString &text);

    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *textLabel() const { return m_textLabel; }
    QString text() const { return m_text; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refreshText();
    // The text label's usable width: its width less the rounded line spacing.
    int lineWidth();

    QLabel *m_nameLabel = nullptr;
    QLabel *m_textLabel = nullptr;
    QString m_text;
    bool m_lastLineOnly = false;
    QString m_captionKey;
};
