#include "dialogtitlebar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace {
constexpr int kTitleHeight = 35;
constexpr int kTitleIndent = 16;
} // namespace

QWidget *buildDialogTitleBar(QWidget *dialog, const char *barName, QLabel *&label, const char *labelName,
                             QPushButton *&close, const char *closeName)
{
    auto *bar = new QWidget(dialog);
    bar->setObjectName(QString::fromLatin1(barName));
    bar->setFixedHeight(kTitleHeight);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(kTitleIndent, 0, 0, 0);
    label = new QLabel(bar);
    label->setObjectName(QString::fromLatin1(labelName));
    close = new QPushButton(bar);
    close->setObjectName(QString::fromLatin1(closeName));
    close->setFixedSize(kTitleHeight, kTitleHeight);
    close->setFocusPolicy(Qt::NoFocus);
    row->addWidget(label);
    row->addStretch();
    row->addWidget(close);
    return bar;
}
