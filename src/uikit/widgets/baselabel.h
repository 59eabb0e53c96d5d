#pragma once

#include <QLabel>

#include <functional>

class QAction;
class QMenu;

// A label with a right-click menu: copy (enabled only while text is selected) and select all. The menu texts
// follow the application's language: English for "en_US"/"en-US", Simplified Chinese for "zh_CN"/"zh-CN",
// Traditional Chinese for every other language. They are set at construction and on each language change.
//
// The language is KyUiLanguage's; without a reader, "zh_CN".
class BaseLabel : public QLabel
{
    Q_OBJECT

public:
    explicit BaseLabel(QWidget *parent = nullptr);

    static QString language();

    QAction *copyAction() const { return _copyAction; }
    QAction *selectAllAction() const { return _selectAllAction; }

protected:
    void changeEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void retranslate();
    void copy();
    void selectAll();

    QMenu *_menu;
    QAction *_copyAction;
    QAction *_selectAllAction;
};
