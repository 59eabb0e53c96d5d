#include "loginrequests.h"

LoginRequests *LoginRequests::instance()
{
    static LoginRequests requests;
    return &requests;
}
