/*
 * Builds the fixed part of a dialog card: a raised frame whose column starts with a title bar. The
 * constructor takes the object names from the caller, leaves the title empty and adds nothing
 * under the bar, so the dialog sets the text and appends its body.
 */
#include "translationdialogframe.h"

#include <QLabel>
#include <QVBoxLayout>

TranslationDialogFrame::TranslationDialogFrame(QWidget *dialog, const Names &names) : QFrame(dialog)
{
    setObjectName(QStringLiteral("frame"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    _content = new QVBoxLayout(this);
    _content->setObjectName(QLatin1String(names.frameLayout));
    _content->setSpacing(0);
    _content->setContentsMargins(0, 0, 0, 0);

    _titleBar = new QWidget(this);
    _titleBar->setObjectName(QLatin1String(names.titleBar));
    _titleBar->setFixedHeight(22);
    auto *titleLayout = new QVBoxLayout(_titleBar);
    titleLayout->setObjectName(QLatin1String(names.titleLayout));
    titleLayout->setSpacing(0);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    _title = new QLabel(_titleBar);
    _title->setObjectName(QLatin1String(names.title));
    _title->setAlignment(Qt::AlignCenter);
    titleLayout->addWidget(_title);
    // With 1 pixel fixed here, the title keeps the other 21 of the bar's 22.
    auto *line = new QWidget(_titleBar);
    line->setObjectName(QLatin1String(names.line));
    line->setFixedHeight(1);
    line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    titleLayout->addWidget(line);
    _content->addWidget(_titleBar);
}
