#include "annotation_toolbar_save.h"

#include "logmessage.h"

#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
const char kStyleSheet[] = ":/stylesheet/style_annotation_save.qss";

// What QFileSystemModel calls "my computer" is the root folder on this platform.
QString computerRoot()
{
    return QDir::rootPath();
}
} // namespace

annotation_toolbar_save::annotation_toolbar_save(QWidget *parent) : BaseFramelessWidget(parent)
{
    setObjectName(QStringLiteral("annotation_toolbar_save"));
    resize(400, 424);

    auto *titleBar = new QWidget(this);
    titleBar->setObjectName(QStringLiteral("title"));
    m_title = new QLabel(titleBar);
    m_title->setObjectName(QStringLiteral("label_3"));
    m_titleCancel = new QToolButton(titleBar);
    m_titleCancel->setObjectName(QStringLiteral("title_cancel"));
    auto *titleRow = new QHBoxLayout(titleBar);
    titleRow->addWidget(m_title);
    titleRow->addStretch();
    titleRow->addWidget(m_titleCancel);

    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("true_widget"));
    m_hint = new QLabel(body);
    m_hint->setObjectName(QStringLiteral("label"));
    auto *pathArea = new QWidget(body);
    pathArea->setObjectName(QStringLiteral("path"));
    auto *pathLayout = new QVBoxLayout(pathArea);
    pathLayout->setObjectName(QStringLiteral("pathLayout"));
    pathLayout->setContentsMargins(0, 0, 0, 0);
    m_subHint = new QLabel(body);
    m_subHint->setObjectName(QStringLiteral("label_2"));
    m_subHint->setWordWrap(true);
    m_ok = new QPushButton(body);
    m_ok->setObjectName(QStringLiteral("right"));
    m_cancel = new QPushButton(body);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->addWidget(m_hint);
    bodyLayout->addWidget(pathArea, 1);
    bodyLayout->addWidget(m_subHint);
    bodyLayout->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titleBar, 1);
    layout->addWidget(body, 15);

    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::Dirs | QDir::Drives | QDir::NoDotAndDotDot);
    m_tree = new QTreeView(pathArea);
    m_tree->setModel(m_model);
    for (int column = 1; column <= 3; ++column)
        m_tree->hideColumn(column);
    m_tree->header()->hide();
    pathLayout->addWidget(m_tree);
    setRootPath(computerRoot());
    connect(m_tree, &QTreeView::clicked, this, [this](const QModelIndex &index) {
        m_folderChosen = true;
        m_selectedIndex = index;
        m_selectedPath = m_model->filePath(index);
    });

    setFramelessStyleSheet(QLatin1String(kStyleSheet));
    setTitleBar(titleBar);
    addExcludeItem(m_titleCancel);
    _retranslate();
    QMetaObject::connectSlotsByName(this);
}

void annotation_toolbar_save::setRootPath(const QString &path)
{
    m_model->setRootPath(path);
    m_tree->setRootIndex(m_model->index(path));
}

void annotation_toolbar_save::setNamePrefix(const QString &prefix)
{
    QString clean = prefix;
    clean.remove(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]")));
    while (clean.contains(QLatin1String("..")))
        clean.replace(QLatin1String(".."), QLatin1String("."));
    m_namePrefix = clean;
}

void annotation_toolbar_save::on_right_clicked()
{
    hide();
    if (m_folderChosen) {
        const QString name = m_namePrefix + QStringLiteral("_标注图片_") +
                             QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
        const QModelIndex created = m_model->mkdir(m_selectedIndex, name);
        if (!created.isValid()) {
            // Reporting a folder that does not exist would only move the failure to the picture's save.
            logMessage("UI", 1, "[annotation] cannot create the picture folder %s under %s", qPrintable(name),
                       qPrintable(m_selectedPath));
            _reportEmpty();
            return;
        }
        m_selectedPath = m_selectedPath + QStringLiteral("//") + name;
        m_folderChosen = false;
    }
    QString path = m_selectedPath;
    emit saveFileFolderPath(path);
}

void annotation_toolbar_save::on_cancel_clicked()
{
    _reportEmpty();
}

void annotation_toolbar_save::on_title_cancel_clicked()
{
    _reportEmpty();
}

void annotation_toolbar_save::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        _retranslate();
    BaseFramelessWidget::changeEvent(event);
}

void annotation_toolbar_save::_retranslate()
{
    m_title->setText(tr("浏览文件夹"));
    m_hint->setText(tr("请选择您需要的目的文件夹："));
    m_subHint->setText(tr("若要查看子文件夹，请单击文件夹旁边的符号。"));
    m_ok->setText(tr("确定"));
    m_cancel->setText(tr("取消"));
}

void annotation_toolbar_save::_reportEmpty()
{
    hide();
    QString empty;
    emit saveFileFolderPath(empty);
}
