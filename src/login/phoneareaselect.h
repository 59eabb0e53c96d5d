#pragma once

#include "basewidget.h"
#include "phoneareaitem.h"

#include <QModelIndex>
#include <QString>
#include <QVector>

#include <functional>

class QFrame;
class QListView;
class QStandardItemModel;

// The drop-down list of countries and regions from which the user picks a calling code. The rows come from
// ":/raw/countries.json", sorted by the pinyin of the Chinese names and named in the UI language current at
// construction (a later language change does not rename them). A row click hands code and name to
// selectedCallback and hides the pop-up; the owner places and sizes it.
//
// While shown, the pop-up filters every event of the application: a mouse press outside it hides it and is
// consumed, so the press does not reach its target (the owner's toggle button included).
//
// The language is KyUiLanguage's; without a reader, "zh_CN".
class PhoneAreaSelect : public BaseWidget
{
    Q_OBJECT

public:
    PhoneAreaSelect(int itemStyle, QWidget *parent = nullptr);
    ~PhoneAreaSelect() override;

    std::function<void(int code, QString name)> selectedCallback;

    // The longest calling code with which text begins (among codes of equal length, the first in display order);
    // empty when none does.
    QString matchAreaCode(const QString &text) const;
    void setPopupSize(int width, int height);

    QStandardItemModel *model() const { return m_model; }
    QListView *listView() const { return m_listView; }
    int itemStyle() const { return m_itemStyle; }

public slots:
    void on_listView_clicked(QModelIndex index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadCountries();

    QStandardItemModel *m_model = nullptr;
    int m_itemStyle;
    QFrame *m_frame = nullptr;
    QListView *m_listView = nullptr;
    QVector<QString> m_codes;
};
