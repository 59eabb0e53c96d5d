#pragma once

#include "baseframelessdialog.h"

// Tells a participant whom the host force-muted that raising a hand is done from the big meeting window. Its caller
// places it (it does not centre itself), runs it modally and deletes it; "确定" hides it, which ends the run. Its
// style sheet comes from the meeting kit's pack.
class HandupDialog : public BaseFramelessDialog
{
    Q_OBJECT

public:
    explicit HandupDialog(QWidget *parent = nullptr);

public slots:
    void on_pushButton_clicked();
};
