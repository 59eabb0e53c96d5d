#pragma once

#include <QString>

// The start-up configuration the application object fills and PyxaSdkAdaptor::init reads: eleven texts, all empty
// until filled.
struct KyMeetingKitConfigs
{
    QString serverAddress; // host:port; empty selects the stored server settings
    QString sdkCredential;
    QString customLogDir;
    QString config4;
    QString clientId;
    QString clientSecret;
    QString config7;
    QString config8;
    QString config9;
    QString config10;
    QString config11;

    // A configuration with the SDK credential, client id and client secret this client was built with, every other
    // field empty. The three values are build settings; they are handed to the SDK only, never logged.
    static KyMeetingKitConfigs withBuildCredentials();
};
