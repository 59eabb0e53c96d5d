#pragma once

#include <QObject>

// Requests from parts above the login library that every login window answers, whenever it was built: start-up
// forwards the Outlook add-in's needLogin here (the add-in service lives in the application target and may be created
// after the first login window). GUI thread.
class LoginRequests : public QObject
{
    Q_OBJECT

public:
    static LoginRequests *instance();

signals:
    // Someone needs a signed-in client: each login window comes to the front.
    void needLogin();

private:
    LoginRequests() = default;
};
