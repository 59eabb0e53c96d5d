#include "kycommandline.h"

#include <cstring>

KyCommandLine::KyCommandLine(int argc, char **argv)
{
    m_arguments.reserve(size_t(argc));
    for (int i = 0; i < argc; ++i)
        m_arguments.emplace_back(argv[i] ? argv[i] : "");
    // Pointers only once every string is in place: the vector no longer moves them.
    for (std::string &argument : m_arguments)
        m_pointers.push_back(&argument[0]);
    m_pointers.push_back(nullptr);
    for (int i = 1; i < argc; ++i) {
        if (argv[i])
            std::memset(argv[i], 0, std::strlen(argv[i]));
    }
}
