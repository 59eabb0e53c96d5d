// A second process for the cache tests: writes or reads one text key through KyCache in the data root given by the
// environment (XDG_DATA_HOME). Values travel hex-encoded UTF-8, independent of the locale.
//   kycache_probe set <key> <hex value>
//   kycache_probe get <key>          prints the hex value
//   kycache_probe get-late <key>     the same with a logger that becomes ready only after the store opened
//                                    (as the SDK's does): "logger ready" is printed just before
// The client's log lines go to the standard error, one a line.
#include "kycache.h"
#include "logmessage.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    const bool lateLogger = argc == 3 && std::strcmp(argv[1], "get-late") == 0;
    KyLog::setSink([](const char *line) { std::fprintf(stderr, "%s\n", line); }, !lateLogger);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kycache-probe"));
    const QStringList args = QCoreApplication::arguments();
    KyCache *cache = KyCache::instance();
    if (lateLogger) {
        std::fprintf(stderr, "logger ready\n");
        KyLog::setReady();
    }
    if (args.size() == 4 && args.at(1) == QLatin1String("set")) {
        cache->set(QString::fromUtf8(QByteArray::fromHex(args.at(3).toLatin1())), args.at(2));
        return 0;
    }
    if (args.size() == 3 && (args.at(1) == QLatin1String("get") || lateLogger)) {
        QTextStream(stdout) << cache->getString(args.at(2)).toUtf8().toHex();
        return 0;
    }
    return 2;
}
