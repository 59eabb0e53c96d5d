// Scenario texts of the simulated meeting SDK (what PYXA_SIM_SCENARIO names, or a test loads through the control
// interface), read by the library itself: any text is read without a fault; exactly the texts that are one JSON
// object are taken, and a refused text says why; reading is deterministic.
//
// Input: the scenario's text.
#include "fuzzcheck.h"
#include "pyxasimcontrol.h"

#include <QCoreApplication>
#include <QJsonDocument>

#include <string>

extern "C" PyxaSim::IPyxaSimControl *getPyxaSimControl();

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The simulated service's file store (a scenario naming "@files@") runs an event loop of its own.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    PyxaSim::IPyxaSimControl *control = getPyxaSimControl();
    const std::string text(reinterpret_cast<const char *>(data), size);
    std::string error;
    // The library takes a C string: the text ends at its first NUL, as it would in a file read by a test.
    const bool loaded = control->loadScenario(text.c_str(), &error);
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text.c_str()), &parseError);
    KY_FUZZ_CHECK(loaded == (parseError.error == QJsonParseError::NoError && document.isObject()));
    KY_FUZZ_CHECK(loaded || !error.empty());
    std::string again;
    KY_FUZZ_CHECK(control->loadScenario(text.c_str(), &again) == loaded && again == error);
    return 0;
}
