#pragma once

#include "pyxasdkrecords.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class KyAICaptionItemView;

// The caption panel over the bottom of the meeting's video: at most two rows. A caption keeps its row while it is
// being updated under its key, a new caption takes the other row; one too long for a line shows alone on up to two
// lines. In the both-languages mode row 1 carries the Chinese line with the name and row 2 the English line.
class KyAICaptionView : public QWidget
{
    Q_OBJECT

public:
    explicit KyAICaptionView(QWidget *parent = nullptr);

    void showCaptionInfo(const PyxaSDK::KyAICaptionInfo &info);
    // 0 Chinese, 1 English, 2 both; applies to later captions only.
    void setAICaptionLanguage(int language);
    int captionLanguage() const { return m_language; }
    void clear();
    void setAnchorWidget(QWidget *anchor);
    QWidget *anchorWidget() const { return m_anchor; }
    void setMargins(int left, int gap, int right, int bottom);

    KyAICaptionItemView *row1() const { return m_row1; }
    KyAICaptionItemView *row2() const { return m_row2; }
    int captionCount() const { return m_captions.size(); }

private:
    // The fields of a caption the panel shows, decoded from the SDK's UTF-8.
    struct Caption
    {
        QString text;
        QString translation;
        int sourceLanguage = 0;
        int targetLanguage = 0;
        QString speakerName;
        QString key;
    };

    QString captionText(const Caption &caption) const;
    void handleCaptionInfo(const Caption &caption);
    void handleBilingualCaptionInfo(const Caption &caption);
    void updateCaptionList(const Caption &caption, bool overflow);
    void showInRow(KyAICaptionItemView *row, const Caption &caption, bool lastLineOnly);
    void updatePosition();

    KyAICaptionItemView *m_row1 = nullptr;
    KyAICaptionItemView *m_row2 = nullptr;
    int m_language = 0;
    QList<Caption> m_captions;
    QPointer<QWidget> m_anchor;
    int m_left = 0;
    int m_gap = 0;
    int m_right = 0;
    int m_bottom = 0;
};
