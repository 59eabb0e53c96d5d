#pragma once

#include "kyabslayoutwindow.h"
#include "kymeetingcodes.h"

#include <QList>
#include <QObject>

// Stands in for the meeting window (type 0), which lives above content sharing, in a real meeting facade: asks for
// no layout and keeps the data codes that reach it (the filter chose it).
class MeetingWindowStub : public QObject, public KyAbsLayoutWindow
{
public:
    explicit MeetingWindowStub(ILayoutProvider *provider) : KyAbsLayoutWindow(provider) {}
    void appendLayoutRequests(QVector<PyxaSDK::KyUnityLayoutRequest> &) override {}
    void onLayoutResponse(const KyWindowStreams &) override {}
    int windowType() override { return KyMeetingCodes::WindowType::Meeting; }
    bool containsWindowId(const QString &) override { return false; }
    void release() override { deleteLater(); }
    void onVideoFrameReady(const QString &, const SDKVideoFrameWrapper &) override {}
    void onUIEvent(int) override {}
    void onDataChanged(int code) override { dataCodes().append(code); }

    // Every stub's data codes, oldest first.
    static QList<int> &dataCodes()
    {
        static QList<int> codes;
        return codes;
    }
};
