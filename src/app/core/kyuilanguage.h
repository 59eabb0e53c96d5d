#pragma once

#include <QString>

#include <functional>

// The application's UI language ("zh_CN", "zh_TW", "en_US") for the code below the application, which owns it and
// switches it: start-up installs the reader once (a test may install its own). Any thread.
class KyUiLanguage
{
public:
    using Reader = std::function<QString()>;

    KyUiLanguage() = delete;

    static void setReader(Reader reader);
    // The installed reader's language, or `fallback` while none is installed (a program without the application).
    static QString current(const QString &fallback);
};
