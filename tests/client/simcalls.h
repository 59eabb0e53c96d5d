#pragma once

// The simulated SDK's call log as the application tests read it: in-process through the control interface of the
// library the adaptor loaded, or from the file a client process appended to (PYXA_SIM_CALL_LOG).

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibrary>
#include <QList>
#include <QString>
#include <QStringList>

#include "apppaths.h"
#include "pyxasimcontrol.h"

namespace SimCalls {

struct Call
{
    QString operation;
    QJsonObject arguments;
    QString line() const { return arguments.value(QStringLiteral("line")).toString(); }
};

// The control interface of the loaded libPyxaSDK, or null before the adaptor loaded it.
inline PyxaSim::IPyxaSimControl *control()
{
    QLibrary library(AppPaths::applicationDir() + QStringLiteral("/PyxaSDK"));
    if (!library.isLoaded())
        return nullptr;
    const auto get = reinterpret_cast<GetPyxaSimControlFunction>(library.resolve("getPyxaSimControl"));
    return get ? get() : nullptr;
}

inline QList<Call> fromControl(PyxaSim::IPyxaSimControl *control)
{
    QList<Call> calls;
    if (!control)
        return calls;
    for (const PyxaSim::CallLogEntry &entry : control->callLog())
        calls.append({QString::fromStdString(entry.operation),
                      QJsonDocument::fromJson(QByteArray::fromStdString(entry.arguments)).object()});
    return calls;
}

// "<monotonic ms> <operation> <arguments JSON>" per line.
inline QList<Call> fromFile(const QString &path)
{
    QList<Call> calls;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return calls;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const int first = raw.indexOf(' ');
        const int second = raw.indexOf(' ', first + 1);
        if (first < 0 || second < 0)
            continue;
        calls.append({QString::fromUtf8(raw.mid(first + 1, second - first - 1)),
                      QJsonDocument::fromJson(raw.mid(second + 1)).object()});
    }
    return calls;
}

// Index of the first call at or after `from` with the operation and, for "log", a line starting with `linePrefix`;
// -1 when there is none.
inline int indexOf(const QList<Call> &calls, const QString &operation, const QString &linePrefix = QString(),
                   int from = 0)
{
    for (int i = qMax(0, from); i < calls.size(); ++i) {
        if (calls[i].operation == operation && (linePrefix.isEmpty() || calls[i].line().startsWith(linePrefix)))
            return i;
    }
    return -1;
}

inline QStringList logLines(const QList<Call> &calls)
{
    QStringList lines;
    for (const Call &call : calls) {
        if (call.operation == QLatin1String("log"))
            lines << call.line();
    }
    return lines;
}

} // namespace SimCalls
