#pragma once

#include <functional>
#include <string>

// The simulated service's web server on a loopback port of this machine, so the client loads the service's pages,
// downloads its files and the service's pages reach its API the way they would on the service's host:
// - "/files/NAME": the attachments its chat messages point at, the files of the "files" folder among the
//   simulator's pages, with the file's name as the quoted Content-Disposition filename (downloadFile fetches them);
// - "/api/...": the service's calls its pages make (GET or POST), answered by the installed API handler as JSON
//   that any origin may read, or as a script that hands it to the "callback" the call names (a page of a local
//   bundle has no origin a cross-origin read accepts);
// - any other path: the file of that path under the simulator's pages ("simsdk-pages"), never one outside it.
// Anything else answers 404.
//
// The server starts on the first call of address(), on a thread of its own, and runs until the process ends.
namespace SimFileServer {
// "http://127.0.0.1:PORT", or an empty text when no port could be opened.
std::string address();

// Answers one API call: the method ("GET", "POST"), the path after "/api/" and the raw query; fills the JSON body
// and returns the HTTP status. Runs on the server's thread.
using ApiHandler = std::function<int(const std::string &method, const std::string &path, const std::string &query,
                                     std::string *json)>;
// Installs (or with an empty handler removes) the API handler; returns once no call of the previous one runs.
void setApiHandler(ApiHandler handler);
} // namespace SimFileServer
