/*
 * Builds the tool bar and the save dialog together, hidden, on the first call for the handler, and
 * then passes requests on to them. Both sit in QPointers, so once the widgets are deleted the
 * forwarding calls do nothing and the getters return null.
 */
#include "annotationhandler.h"

#include "annotation_toolbar.h"
#include "annotation_toolbar_save.h"
#include "kycreateonce.h"

#include <QCoreApplication>

namespace {
QAtomicPointer<AnnotationHandler> s_handler;
} // namespace

AnnotationHandler *AnnotationHandler::instance()
{
    return kyCreateOnce(s_handler, [] { return new AnnotationHandler; });
}

AnnotationHandler::AnnotationHandler()
{
    m_toolBar = new Annotation_ToolBar;
    m_toolBar->move(100, 50);
    m_toolBar->hide();
    m_saveDialog = new annotation_toolbar_save;
    m_saveDialog->hide();
    if (QCoreApplication *app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, [this] { _deleteWidgets(); });
}

AnnotationHandler::~AnnotationHandler()
{
    _deleteWidgets();
}

// Can run twice, on aboutToQuit and again from the destructor. The first run leaves both QPointers
// null, so the second skips close() and its deletes act on null, which C++ allows.
void AnnotationHandler::_deleteWidgets()
{
    if (m_toolBar)
        m_toolBar->close();
    delete m_toolBar.data();
    delete m_saveDialog.data();
}

QWidget *AnnotationHandler::toolBar() const
{
    return m_toolBar;
}

void AnnotationHandler::showToolBar()
{
    if (m_toolBar)
        m_toolBar->show();
}

void AnnotationHandler::hideToolBar()
{
    if (m_toolBar)
        m_toolBar->hide();
}

void AnnotationHandler::moveToolBar(const QPoint &position)
{
    if (m_toolBar)
        m_toolBar->move(position);
}

void AnnotationHandler::resetToolBar()
{
    if (m_toolBar)
        m_toolBar->reset();
}

annotation_toolbar_save *AnnotationHandler::saveDialog() const
{
    return m_saveDialog;
}

bool AnnotationHandler::isSaveDialogShown() const
{
    return m_saveDialog && !m_saveDialog->isHidden();
}

void AnnotationHandler::setSaveNamePrefix(const QString &prefix)
{
    if (m_saveDialog)
        m_saveDialog->setNamePrefix(prefix);
}

void AnnotationHandler::showModal()
{
    if (!m_saveDialog)
        return;
    // Set before show(), because Qt ignores a change of modality on a window that is already
    // visible.
    m_saveDialog->setWindowModality(Qt::ApplicationModal);
    m_saveDialog->show();
}
