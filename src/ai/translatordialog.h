#pragma once

#include "baseframelessdialog.h"
#include "tranlationsource.h"

class QLabel;
class QPushButton;

// Tells a participant whom the host made an interpreter, with the two languages (from, to); OK hands the state back
// and leaves closing to the owner. Stays on top and cannot be dragged.
class TranslatorDialog : public BaseFramelessDialog
{
    Q_OBJECT

public:
    explicit TranslatorDialog(QWidget *parent = nullptr);

    void setTranslationSource(const Translate::TranlationSource &source);
    QString originalText() const;
    QString translateText() const;

signals:
    void sigSureTranslate(Translate::TranlationSource translation);

public slots:
    void on_sure_button_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void _retranslate();

    Translate::TranlationSource m_source;
    QLabel *m_title = nullptr;
    QLabel *m_desc = nullptr;
    QLabel *m_originalImage = nullptr;
    QLabel *m_original = nullptr;
    QLabel *m_translateImage = nullptr;
    QLabel *m_translate = nullptr;
    QPushButton *m_sure = nullptr;
};
