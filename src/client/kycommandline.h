#pragma once

#include <string>
#include <vector>

// The process' arguments, taken out of the memory that other local users read as its command line
// (/proc/<pid>/cmdline): the constructor copies them and then blanks the originals, so a launch URL's secrets are
// visible only while the executable is being loaded, never once main runs. Made first thing in main; the copy
// lives as long as the application object that is given it.
class KyCommandLine
{
public:
    // Keeps the program name (argument 0) where it is, so the process is still known by it.
    KyCommandLine(int argc, char **argv);
    KyCommandLine(const KyCommandLine &) = delete;
    KyCommandLine &operator=(const KyCommandLine &) = delete;

    // The copied arguments, NUL-terminated and followed by a null pointer as main's are.
    char **argv() { return m_pointers.data(); }

private:
    std::vector<std::string> m_arguments;
    std::vector<char *> m_pointers;
};
