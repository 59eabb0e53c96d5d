#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One camera of the list the settings pages show (VideoCaptureManager::captureList).
struct KyVideoCapture
{
    QString id;
    QString name;
    bool isSelected = false;
    QString text4; // left empty
};

Q_DECLARE_METATYPE(KyVideoCapture)
