#include "SystemPrinter.h"

#include "Errors.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QResource>

#include <cerrno>
#include <cstring>

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

QString s_moduleFile; // set for the tests
// Resolved once; the module stays loaded for the rest of the program.
NewSystemPrinter s_newPrinter = nullptr;

AppException unavailable(const QString &why)
{
    //: %1 says why, such as the error of the system's loader
    return AppException(ErrorKind::Printing, QCoreApplication::translate("ReportPrinter", "Printing is not available: %1").arg(why));
}

// A file in memory that holds the module, open until the module is loaded from it.
class ModuleInMemory
{
public:
    ModuleInMemory()
        : m_fd(::memfd_create("qvcalc-printsupport", MFD_CLOEXEC))
    {
        if (m_fd < 0)
            throw unavailable(QString::fromLocal8Bit(std::strerror(errno)));
        // Built into the program, uncompressed.
        const QResource module(QStringLiteral(":/qvcalc_printsupport.so"));
        const uchar *at = module.data();
        std::size_t left = std::size_t(module.size());
        while (left > 0) {
            const ssize_t written = ::write(m_fd, at, left);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                const int error = written < 0 ? errno : ENOSPC;
                ::close(m_fd); // the destructor does not run
                throw unavailable(QString::fromLocal8Bit(std::strerror(error)));
            }
            at += written;
            left -= std::size_t(written);
        }
    }
    ~ModuleInMemory() { ::close(m_fd); }
    ModuleInMemory(const ModuleInMemory &) = delete;
    ModuleInMemory &operator=(const ModuleInMemory &) = delete;

    QByteArray path() const { return "/proc/self/fd/" + QByteArray::number(m_fd); }

private:
    int m_fd;
};

NewSystemPrinter loadModule()
{
    void *module = nullptr;
    QString file = s_moduleFile;
    if (file.isEmpty()) {
        const ModuleInMemory bytes;
        file = QString::fromLatin1(bytes.path());
        module = ::dlopen(bytes.path().constData(), RTLD_NOW | RTLD_LOCAL);
    } else {
        // By its path: a bare name would be looked for along the library path.
        file = QFileInfo(file).absoluteFilePath();
        module = ::dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
    }
    if (!module)
        throw unavailable(QString::fromLocal8Bit(::dlerror()));
    auto *newPrinter = reinterpret_cast<NewSystemPrinter>(::dlsym(module, QVCALC_NEW_SYSTEM_PRINTER));
    if (!newPrinter) {
        ::dlclose(module);
        throw unavailable(QCoreApplication::translate("ReportPrinter", "\"%1\" is not this program's print module").arg(file));
    }
    return newPrinter;
}

} // namespace

void SystemPrinter::setModuleFile(const QString &file)
{
    s_moduleFile = file;
    s_newPrinter = nullptr;
}

std::unique_ptr<SystemPrinter> SystemPrinter::create(const QPageLayout &layout, const QString &docName)
{
    if (!s_newPrinter)
        s_newPrinter = loadModule();
    return std::unique_ptr<SystemPrinter>(s_newPrinter(&layout, &docName));
}
