#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One entry of an AI video effect list: a virtual background, a beauty style or a filter. The effects window keeps
// it in its item models and its tiles paint it; the manager rebuilds every list from scratch, so an item is a
// snapshot and never updated in place. Registered as "AIItem" and "QList<AIItem>".
struct AIItem
{
    // The background list's fixed tiles.
    static constexpr int kClearIndex = -2;
    static constexpr int kAddIndex = -1;

    int section = 0; // 0 virtual background, 1 beauty, 2 filter
    int index = 0;   // position in its list, or kClearIndex / kAddIndex
    int level = 0;   // 0..100, beauty and filter items only
    bool fixed = false;
    bool selected = false;
    QString name;
    QString displayName;
};

Q_DECLARE_METATYPE(AIItem)
