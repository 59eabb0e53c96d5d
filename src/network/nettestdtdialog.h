#pragma once

#include "baseframelessdialog.h"

namespace Ui {
class NetTestDTDialog;
}

// The network test's details: receive above send, five columns each (bandwidth, packet loss, jitter, round trip,
// disorder). The values are the SDK's last measurement, truncated to whole numbers with their units; the bandwidth
// cell is a fixed text. Shown without a modal loop; its opener builds it once and refills it before each showing.
class NetTestDTDialog : public BaseFramelessDialog
{
    Q_OBJECT

public:
    explicit NetTestDTDialog(QWidget *parent = nullptr);
    ~NetTestDTDialog() override;

    // The eight measurements in the SDK record's order.
    void setDetails(double rxJitter, double txJitter, double rxLoss, double txLoss, double rxDisorder,
                    double txDisorder, double rxRtt, double txRtt);

    Ui::NetTestDTDialog *form() const { return m_ui; }

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    Ui::NetTestDTDialog *m_ui;
};
