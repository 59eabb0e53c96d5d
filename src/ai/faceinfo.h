#pragma once

#include "pyxasdkrecords.h"

#include <QList>
#include <QMetaType>
#include <QString>

// The identity texts of one recognised face, copied from the SDK's face detail: the overlay shows the name (first
// text), the organisation (fifth) and the extra line (fourth); the other texts and the trailing number are carried
// unchanged. Its list is registered as "QList<FaceInfo>".
struct FaceInfo
{
    int id = 0;
    QString name;
    QString text2;
    QString text3;
    QString extraLine;
    QString organisation;
    QString text6;
    int int7 = 0;

    static FaceInfo fromDetail(const PyxaSDK::KyFaceDetailInfo &detail)
    {
        const auto text = [](const PyxaSDK::KyString &s) { return QString::fromUtf8(s.c_str()); };
        return {detail.id,
                text(detail.name),
                text(detail.text2),
                text(detail.text3),
                text(detail.extraLine),
                text(detail.organisation),
                text(detail.text6),
                detail.int7};
    }
};

Q_DECLARE_METATYPE(FaceInfo)
