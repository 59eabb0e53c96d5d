#pragma once

#include "basewidget.h"
#include "tranlationsource.h"

class QFrame;
class QLabel;

// The interpreter's two-sided switch: the left side is the language interpreted from, the right side the one
// interpreted into; a press on the side that is not current makes it the language spoken into.
class TranslatePassView : public BaseWidget
{
    Q_OBJECT

public:
    explicit TranslatePassView(QWidget *parent = nullptr);

    void setTranslationSource(const Translate::TranlationSource &source);
    int currentLanguageId() const { return m_languageId; }
    QLabel *leftLabel() const { return m_leftLabel; }
    QLabel *rightLabel() const { return m_rightLabel; }

signals:
    void sigToLanguageIdChanged(int languageId);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void _markCurrent(bool left);

    Translate::TranlationSource m_source;
    QFrame *m_leftFrame = nullptr;
    QLabel *m_leftImage = nullptr;
    QLabel *m_leftLabel = nullptr;
    QLabel *m_switch = nullptr;
    QFrame *m_rightFrame = nullptr;
    QLabel *m_rightImage = nullptr;
    QLabel *m_rightLabel = nullptr;
    int m_languageId = -1;
};
