#pragma once

#include "baseframelesswidget.h"

#include <QModelIndex>
#include <QString>

class QFileSystemModel;
class QLabel;
class QPushButton;
class QToolButton;
class QTreeView;

// The folder dialog for annotation pictures: the file system's folders as a tree. OK creates a sub-folder named
// after the prefix and the time in the folder last clicked and reports it (a second OK without a new click
// reports it again); cancel, the close button and a failed creation report an empty path.
class annotation_toolbar_save : public BaseFramelessWidget
{
    Q_OBJECT

public:
    explicit annotation_toolbar_save(QWidget *parent = nullptr);

    // The prefix is a meeting subject: separators and characters a folder name cannot hold are dropped, so the
    // folder is always created right under the chosen one.
    void setNamePrefix(const QString &prefix);
    QString namePrefix() const { return m_namePrefix; }
    // The tree's root: the computer's root folder unless tests give another.
    void setRootPath(const QString &path);
    QTreeView *tree() const { return m_tree; }
    QFileSystemModel *model() const { return m_model; }
    QString selectedPath() const { return m_selectedPath; }

signals:
    void saveFileFolderPath(QString &path);

public slots:
    void on_right_clicked();
    void on_cancel_clicked();
    void on_title_cancel_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void _retranslate();
    void _reportEmpty();

    QFileSystemModel *m_model = nullptr;
    QTreeView *m_tree = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_hint = nullptr;
    QLabel *m_subHint = nullptr;
    QToolButton *m_titleCancel = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QString m_selectedPath;
    QModelIndex m_selectedIndex;
    QString m_namePrefix;
    bool m_folderChosen = false;
};
