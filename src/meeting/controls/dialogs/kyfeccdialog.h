#pragma once

#include "baseframelessdialog.h"
#include "kyfeccbutton.h"

class KyFECCOperationWidget;
class QLabel;

// The far-end camera control panel: zoom in, the direction pad and zoom out. Every operation goes to the SDK for the
// call URI of the controlled participant, which arrives with its capability on the bus ("sigFeccSetCapability");
// capability 0 (nothing to control) closes the panel. Its pictures and style sheets come from the "KyFECC" pack,
// registered while the panel lives. Created by the more menu on first use and then only shown and hidden.
class KyFECCDialog : public BaseFramelessDialog
{
    Q_OBJECT

public:
    static constexpr int kZoomBit = 0x10;

    explicit KyFECCDialog(QWidget *parent = nullptr);
    ~KyFECCDialog() override;

    QString callUri() const { return _callUri; }
    KyFECCOperationWidget *operationWidget() const { return _pad; }

signals:
    void closeRemoteCamera();

public slots:
    void on_bt_close_clicked();
    void onFECCOperationOccurred(KyFECCButton::UIFeccOperation op);
    void on_sigFeccSetCapability(int capability, int participantId, QString callUri);

protected:
    bool event(QEvent *event) override;

private:
    QString _callUri;
    KyFECCOperationWidget *_pad;
    KyFECCButton *_zoomIn;
    KyFECCButton *_zoomOut;
};
