#pragma once

#include <QPointer>
#include <QWidget>

class QButtonGroup;
class QFrame;

// The caption language menu: the language the local user speaks and the language captions are shown in, as two
// exclusive groups of check-box rows on a dark rounded panel with an arrow pointing down at the button that opened
// it. A press anywhere outside the menu and that button closes it.
class KyAICaptionMenu : public QWidget
{
    Q_OBJECT

public:
    enum LanguageType { CN = 0, EN = 1, CN_EN = 2 };

    explicit KyAICaptionMenu(QWidget *parent = nullptr);

    int speakerLanguage() const { return m_speakerLanguage; }
    int captionLanguage() const { return m_captionLanguage; }
    // Checks the rows of both choices without announcing them as changes.
    void setLanguages(int speaker, int caption);
    // Centred over the anchor with the bottom edge 4 px above the anchor's top.
    void placeAbove(QWidget *anchor);

signals:
    void speakerLanguageChanged();
    void captionLanguageChanged();
    void sigVisibleChanged();

public slots:
    void onSpeakerItemToggled(int index, bool toggle);
    void onCaptionItemToggled(int index, bool toggle);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QFrame *m_frame = nullptr;
    QButtonGroup *m_speakerGroup = nullptr;
    QButtonGroup *m_captionGroup = nullptr;
    QPointer<QWidget> m_anchor;
    int m_speakerLanguage = CN;
    int m_captionLanguage = CN;
};
