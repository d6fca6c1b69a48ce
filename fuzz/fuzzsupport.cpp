#include "fuzzsupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

QTemporaryDir* inputFolder = nullptr;

// The loaders warn about every malformed input; printing millions of those would slow the run down.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

namespace FuzzSupport {

QString writeInput(const QString& name, const uint8_t* data, size_t size)
{
    const QString path = inputFolder->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) {
        qFatal("cannot write the fuzz input to %s", qPrintable(path));
    }
    return path;
}

QString configFile(const QString& relative)
{
    return QStringLiteral(TV_DATA_DIR "/TV19Vort_Config/configmodules/") + relative;
}

} // namespace FuzzSupport

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Codecs, translators and QObject machinery want an application object; one for the whole run.
    static QCoreApplication application(*argc, *argv);
    qInstallMessageHandler(quiet);
    static QTemporaryDir folder;
    if (!folder.isValid())
        std::abort();
    inputFolder = &folder;
    return 0;
}
