#pragma once

// The browser module's chat window (IMWindow) for the chat manager; the module's entry installs its maker.
namespace IMChatWindowWeb {
void registerMaker();
}
