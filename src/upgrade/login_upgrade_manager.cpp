/*
 * Creates the shared flag holder on the first instance() call.
 */
#include "login_upgrade_manager.h"

login_upgrade_manager *login_upgrade_manager::instance()
{
    static login_upgrade_manager manager;
    return &manager;
}
