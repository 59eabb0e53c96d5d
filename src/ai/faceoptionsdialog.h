#pragma once

#include "baseframelessdialog.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The face options of the meeting: broadcast the local electronic nameplate, show remote face information and in
// which mode. It edits a copy of the choices and hands them to the face manager only on OK; cancel puts the boxes
// back. The meeting window creates it once, without a parent, and keeps it.
class FaceOptionsDialog : public BaseFramelessDialog
{
    Q_OBJECT

public:
    static constexpr int kWidth = 440;
    static constexpr int kTallHeight = 350;  // with the mode choice
    static constexpr int kShortHeight = 224; // without it

    explicit FaceOptionsDialog(QWidget *parent = nullptr);
    ~FaceOptionsDialog() override;

    QCheckBox *nameplateBox() const { return m_ebCheck; }
    QCheckBox *faceInfoBox() const { return m_fdCheck; }
    QRadioButton *nameplateModeButton() const { return m_ebRadio; }
    QRadioButton *scanModeButton() const { return m_scanRadio; }
    QWidget *optionsView() const { return m_options; }

public slots:
    void onClickFD(int c);
    void onOkButtonClicked(bool c);
    void onCancelButtonClicked(bool c);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyOptions();
    // After a move to another screen the box is toggled there and back so the form lays itself out anew; a second
    // change within a second is ignored.
    void _refreshForScreen();
    void _retranslate();

    QLabel *m_title = nullptr;
    QCheckBox *m_ebCheck = nullptr;
    QCheckBox *m_fdCheck = nullptr;
    QWidget *m_options = nullptr;
    QRadioButton *m_ebRadio = nullptr;
    QRadioButton *m_scanRadio = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_ok = nullptr;
    bool m_fdChosen = false;
    bool m_ebOn = false;
    int m_mode = 0;
    bool m_refreshGuard = false;
    bool m_screenConnected = false;
};
