#pragma once

#include "baseframelessdialog.h"

#include <QObject>

class QTextBrowser;
class QWidget;

// A small application-modal viewer of one UTF-8 text file (the licence text). It deletes itself when closed.
class KyTextBrowser : public BaseFramelessDialog
{
    Q_OBJECT

public:
    explicit KyTextBrowser(QWidget *parent = nullptr);

    // Shows the file as plain text; false, with nothing changed, when it cannot be opened.
    bool loadFile(const QString &path);
    QTextBrowser *textBrowser() const { return m_textBrowser; }

public slots:
    void on_bt_close_clicked();

private:
    QWidget *m_trueWidget = nullptr;
    QTextBrowser *m_textBrowser = nullptr;
};
