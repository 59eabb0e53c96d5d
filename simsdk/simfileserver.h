#pragma once

#include <string>

// The simulated service's file store: the attachments its chat messages point at, served over HTTP on a loopback
// port of this machine, so a download through downloadFile really fetches them. It serves the files of the
// "files" folder among the simulator's pages ("simsdk-pages/files/NAME" as "/files/NAME", with the file's name as
// the quoted Content-Disposition filename); anything else, or a name not in that folder, answers 404.
//
// The server starts on the first call of address(), on a thread of its own, and runs until the process ends.
namespace SimFileServer {
// "http://127.0.0.1:PORT", or an empty text when no port could be opened.
std::string address();
} // namespace SimFileServer
