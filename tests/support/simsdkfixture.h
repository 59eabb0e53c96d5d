#pragma once

// The simulated SDK as the tests drive it: the process's one adaptor started on the libPyxaSDK beside the test
// executable, the simulator's control interface from that same library, and its call log read back.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include "pyxasimcontrol.h"

namespace SimSdkFixture {
// Starts the process's adaptor with the build's credentials and the SDK log in `logDir`; the adaptor's init result
// (0 when the SDK started).
int startAdaptor(const QString &logDir);

// The control interface of the libPyxaSDK beside the executable (loaded by the adaptor), or null without one.
PyxaSim::IPyxaSimControl *control();

// Starts the adaptor (SDK log in `logDir`), freezes the simulated clock, so participants join and media reports
// come only when a test advances it, and signs in as the demo account with `password`, waiting up to `timeoutMs`.
// The control interface, or null when a step failed.
PyxaSim::IPyxaSimControl *startSignedInDemo(const QString &logDir, const char *password, int timeoutMs);

struct Call
{
    QString operation;
    QJsonObject arguments;
};

// Every logged call, or only those of `operation`, oldest first.
QList<Call> calls(PyxaSim::IPyxaSimControl *control, const QString &operation = QString());

// The arguments of every logged call of `operation`, oldest first.
QList<QJsonObject> arguments(PyxaSim::IPyxaSimControl *control, const QString &operation);

// How many calls of `operation` are logged.
int count(PyxaSim::IPyxaSimControl *control, const QString &operation);

// The arguments of the last logged call of `operation`; empty without one.
QJsonObject lastArguments(PyxaSim::IPyxaSimControl *control, const QString &operation);

// The lines of the logged "log" calls, oldest first.
QStringList logLines(PyxaSim::IPyxaSimControl *control);
} // namespace SimSdkFixture
