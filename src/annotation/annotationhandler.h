#pragma once

#include <QPoint>
#include <QPointer>
#include <QString>

class Annotation_ToolBar;
class QWidget;
class annotation_toolbar_save;

// The process-wide owner of the annotation tool bar and the picture folder dialog, both made hidden on first use.
// The handler is made once and never destroyed; its widgets go when the application is about to quit, while the
// application object still exists.
class AnnotationHandler
{
public:
    static AnnotationHandler *instance();
    virtual ~AnnotationHandler();

    QWidget *toolBar() const;
    void showToolBar();
    void hideToolBar();
    void moveToolBar(const QPoint &position);
    // Pencil and red selected and emitted.
    void resetToolBar();

    annotation_toolbar_save *saveDialog() const;
    // True while the folder dialog is not hidden.
    bool isSaveDialogShown() const;
    void setSaveNamePrefix(const QString &prefix);
    // Shows the folder dialog application-modal.
    void showModal();

private:
    AnnotationHandler();
    void _deleteWidgets();

    QPointer<Annotation_ToolBar> m_toolBar;
    QPointer<annotation_toolbar_save> m_saveDialog;
};
