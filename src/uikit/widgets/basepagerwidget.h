#pragma once

#include <QString>
#include <QWidget>

// The base of the home and settings pages.
class BasePagerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit BasePagerWidget(QWidget *parent = nullptr);

    // The file's whole text; empty when it cannot be opened.
    static QString readStyleSheet(const QString &path);

    // Called by the hosting window just before it brings the page to the front.
    virtual void pageWillAppear() = 0;

protected:
    // Pages do their own work on show; the base adds none.
    void showEvent(QShowEvent *event) override;
};
