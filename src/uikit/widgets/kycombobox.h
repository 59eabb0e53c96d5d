#pragma once

#include <QComboBox>

class QStyle;

// A combo box whose popup opens 4 pixels lower than Qt places it and whose selection the mouse wheel never
// changes.
class KyComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit KyComboBox(QWidget *parent = nullptr);

    // The plain "windows" style the settings pages' boxes are drawn with. QWidget::setStyle leaves a style with its
    // caller, so one instance, owned by the application, serves every box.
    static QStyle *plainStyle();

    void showPopup() override;

protected:
    void wheelEvent(QWheelEvent *event) override;
};
