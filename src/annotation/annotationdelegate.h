#pragma once

#include "annotationaction.h"

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>

class Annotation;
class PyxaSdkAdaptor;
class QWidget;

// Drives annotation of the local participant's own share for the frame drawn around the shared area: owns the
// screen overlay over the shared area, keeps it above or below other windows, switches drawing with the SDK's
// annotation state, applies the tools the overlay echoes and saves a picture of the annotated area as PNG.
class annotationdelegate : public QObject
{
    Q_OBJECT

public:
    annotationdelegate(QWidget *frame, int insetX, int insetY, bool isAppShare);
    ~annotationdelegate() override;

    // Per-source mode filters received strokes by the local call URI and hands Save to the meeting window's folder
    // flow; only then may the share start switched on. A second start only updates the flags.
    void start(QWidget *toolBar, bool wholeScreen, bool perSourceMode, bool switchedOn);
    void setAnnotationGeometry(int x, int y, int w, int h);
    void setScreenName(const QString &name);
    // 0 top-most, 1 normal, 2 not set yet; false when nothing changed or there is no overlay to move.
    bool setStayOnTop(bool onTop);
    void lowerOverlay();
    void closeSaveFileDialog();
    // While the frame is paused a save neither pauses nor resumes content capture.
    void setFocusState(bool focused);
    // Grabs the shared area and writes it as PNG; a path of at most one character saves nothing. Either way the
    // tool bar comes back 500 ms later.
    void saveTo(const QString &path);

    Annotation *overlay() const { return m_overlay; }
    QWidget *saveFileDialog() const { return m_saveFileDialog; }
    bool isSwitchedOn() const { return m_switchedOn; }
    bool isPerSourceMode() const { return m_perSourceMode; }
    bool isWholeScreen() const { return m_wholeScreen; }
    QRect annotationGeometry() const { return m_geometry; }
    QString screenName() const { return m_screenName; }
    int stayOnTopState() const { return m_stayOnTopState; }
    bool isInputPassThrough() const { return m_passThrough; }
    bool focusState() const { return m_focusState; }

signals:
    void saveAnnotationDone();
    void sigSponsorAnnotationAction(AnnotationAction action);

public slots:
    void onAnnotationSwitch(bool on);
    void onAnnotationCellAction(AnnotationAction action);
    void timedelayNewAnnotation();
    void timedelayShowToolBar();

private:
    QRect _overlayGeometry() const;
    QPixmap _grab() const;
    void _saveWithOwnDialog();
    void _setInputPassThrough(bool passThrough);
    Qt::WindowFlags _overlayFlags(bool onTop) const;

    QWidget *m_frame = nullptr;
    QPointer<QWidget> m_toolBar;
    Annotation *m_overlay = nullptr;
    PyxaSdkAdaptor *m_adaptor;
    const int m_insetX;
    const int m_insetY;
    const bool m_isAppShare;
    QRect m_geometry;
    bool m_wholeScreen = false;
    QString m_screenName;
    bool m_perSourceMode = false;
    bool m_switchedOn = false;
    bool m_focusState = false;
    bool m_passThrough = true;
    int m_stayOnTopState = 2;
    QPointer<QWidget> m_saveFileDialog;
};
