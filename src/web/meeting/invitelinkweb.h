#pragma once

// The browser module's view of the invitation page (InviteLink); the module's entry installs its maker.
namespace InviteLinkWeb {
void registerMaker();
}
