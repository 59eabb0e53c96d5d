#pragma once

#include "basewidget.h"

class KyLoadingWidget;
class QLabel;

// A busy overlay over its parent: a dark rounded box with a spinner and a message in the middle. It always has
// its parent's size, also while hidden, so it covers the parent whenever it is shown.
class KyProgressHUD : public BaseWidget
{
    Q_OBJECT

public:
    // The parent is required: the overlay follows its resizes.
    explicit KyProgressHUD(QWidget *parent);

    void showLoading();
    void hideLoading();
    void setMessage(const QString &message);
    // A light shade over the whole parent behind the box.
    void setDimmed(bool dimmed);

    KyLoadingWidget *loadingWidget() const { return _loading; }
    QString message() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *_container;
    QLabel *_label;
    KyLoadingWidget *_loading;
};
