#pragma once

#include "baseframelessdialog.h"

#include <QImage>
#include <QString>

class ImageButton;
class QLabel;
class QVBoxLayout;
class QWidget;

// The widgets of the QR-code dialog, by the object names its style sheet selects.
struct ConfJoinWechatDialogForm
{
    QWidget *trueWidget = nullptr;
    ImageButton *bt_close = nullptr;
    QWidget *widget_2 = nullptr;
    QLabel *lb_title1 = nullptr;
    QWidget *widget = nullptr;
    QLabel *label_2 = nullptr;
    QLabel *lb_note = nullptr;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

// Shows the own room's join link as a QR code for guests to scan with the messenger. The start page creates it once,
// hands it the link before each show and keeps it after closing. While shown it dims its parent and stays in place.
class ConfJoinWechatDialog : public BaseFramelessDialog
{
    Q_OBJECT

public:
    explicit ConfJoinWechatDialog(QWidget *parent);
    ~ConfJoinWechatDialog() override;

    // Encodes `text` and shows the code scaled to the code label; an empty text or a failed encoding shows nothing.
    void setUrl(const QString &text);
    QString url() const { return m_url; }
    const ConfJoinWechatDialogForm *form() const { return &m_form; }

    // The code of `text` drawn `moduleSize` pixels per module on white, without a quiet zone (the dialog's white card
    // gives the scanner its margin); a null image for an empty text or when the encoder fails.
    static QImage codeImage(const QString &text, int moduleSize);

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The dialog is not dragged.
    void mouseMoveEvent(QMouseEvent *) override {}

private:
    ConfJoinWechatDialogForm m_form;
    QString m_url;
};
