#pragma once

#include "baseframelessdialog.h"
#include "translateitemview.h"

#include <QList>

class QLabel;
class QPushButton;
class QSlider;
class QVBoxLayout;

// The listener's interpretation dialog: the meeting's channels and the close-channel row, the original sound off or
// on, and the volume of the original sound (applied at once). OK applies the channel choice through the
// interpretation adapter.
class TranslationDialog : public BaseFramelessDialog
{
    Q_OBJECT

public:
    explicit TranslationDialog(QWidget *parent = nullptr);

    // The adapter's state changed while the dialog is shown: re-reads the choice and rebuilds the channel rows.
    void refreshChannels();
    int currentLanguageId() const { return m_languageId; }
    bool isOriginalClosed() const { return m_originalClosed; }
    QList<TranslateItemView *> channelRows() const { return m_rows; }

signals:
    void sigTranslateDialogClose();

public slots:
    void onCheckStateChanged(bool ischecked, TranslateItemView::Area area, int languageId);
    void on_sure_btn_clicked();
    void sliderValueChanged(int value);

protected:
    void changeEvent(QEvent *event) override;

private:
    void _buildForm();
    void _buildChannels();
    void _setOriginalClosed(bool closed);
    void _setOriginalRowsInactive(bool inactive);
    void _refreshVolume();
    void _retranslate();

    QLabel *m_title = nullptr;
    QLabel *m_choose = nullptr;
    TranslateItemView *m_closeTranslate = nullptr;
    QVBoxLayout *m_channelLayout = nullptr;
    TranslateItemView *m_closeOriginal = nullptr;
    TranslateItemView *m_openOriginal = nullptr;
    QLabel *m_voiceSmall = nullptr;
    QSlider *m_slider = nullptr;
    QLabel *m_voiceBig = nullptr;
    QPushButton *m_sure = nullptr;
    QList<TranslateItemView *> m_rows;
    int m_languageId = -1;
    bool m_originalClosed = false;
};
