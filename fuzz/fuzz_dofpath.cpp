// SPDX-License-Identifier: GPL-3.0-or-later
// The design-mode data-file path on arbitrary project options (".dof") text, checked
// against a reference written here from the rules: the first "[Directories]" line, the first
// "OutputDir=" line after it before the next section, leading ".\" and "..\" taken off
// (each "..\" climbing one folder, never above the root), the rest appended to the
// project's folder. The options file is only read.

#include "controls/ImageManager.h"
#include "fuzzsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>

namespace {

// The bare file name given to the manager once at start-up. reference() returns it alone, with no
// folder, when the options text yields no OutputDir line.
const std::string DataFile = "images.dat";

QTemporaryDir *root = nullptr;
TImageManager *manager = nullptr;
QString optionsPath;
std::string projectDir; // the project's folder, without a trailing separator

// Moves both ends inward past bytes 0 to 32 and leaves blanks inside the text alone. Without the
// casts, a byte such as 0xE9 would be negative where char is signed and would count as a blank.
std::string stripBlanks(const std::string &s)
{
    size_t first = 0;
    size_t last = s.size();
    while (first < last && static_cast<unsigned char>(s[first]) <= 32)
        ++first;
    while (last > first && static_cast<unsigned char>(s[last - 1]) <= 32)
        --last;
    return s.substr(first, last - first);
}

// Folds only the ASCII letters, so bytes from 0x80 up must match exactly and the locale has no
// say.
bool equalsNoCase(const std::string &a, const std::string &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto up = [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; };
        if (up(a[i]) != up(b[i]))
            return false;
    }
    return true;
}

// An empty base still gets a separator: once reference() has climbed to the root, dir is "" and
// the result is "/images.dat".
std::string join(const std::string &base, const std::string &name)
{
    return (!base.empty() && base.back() == '/') ? base + name : base + '/' + name;
}

std::string reference(const std::string &text)
{
    // Lines end at CR LF, CR or LF.
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }

    // Only the first matching section counts. If it ends without an OutputDir line, a later
    // "[Directories]" is not looked at.
    size_t i = 0;
    while (i < lines.size() && !equalsNoCase(stripBlanks(lines[i]), "[Directories]"))
        ++i;
    if (i == lines.size())
        return DataFile;
    std::string value;
    bool found = false;
    for (++i; i < lines.size() && !found; ++i) {
        const std::string line = stripBlanks(lines[i]);
        if (line.empty())
            continue;
        if (line[0] == '[')
            return DataFile;
        // The name must touch its equals sign, so "OutputDir =x" is passed over. An empty value
        // still counts as found and leads to the project's own folder, not to the bare name.
        if (line.size() >= 10 && equalsNoCase(line.substr(0, 10), "OutputDir=")) {
            value = stripBlanks(line.substr(10));
            found = true;
        }
    }
    if (!found)
        return DataFile;

    // For "..\..\Out" and a project in /t/Work/App, at goes 0, 3, 6 while dir shrinks to /t/Work
    // and then /t, giving /t/Out/images.dat. With dir already empty, a further "..\" is still
    // consumed but removes nothing.
    std::string dir = projectDir;
    size_t at = 0;
    for (;;) {
        const std::string_view rest = std::string_view(value).substr(at);
        if (rest.starts_with(".\\") || rest.starts_with("./")) {
            at += 2;
        } else if (rest.starts_with("..\\") || rest.starts_with("../")) {
            at += 3;
            const size_t cut = dir.rfind('/');
            if (cut != std::string::npos)
                dir.resize(cut);
        } else {
            break;
        }
    }
    // Separators are unified only after the prefixes are gone. A value that itself begins with one
    // keeps it: "\Out" becomes "/Out", and join() then yields a double slash after dir.
    value.erase(0, at);
    for (char &c : value)
        if (c == '\\')
            c = '/';
    return value.empty() ? join(dir, DataFile) : join(join(dir, value), DataFile);
}

// Names in the project's folder and the one above it, not recursive, hidden entries included.
// Sorting by name makes two calls comparable.
QStringList listing()
{
    QStringList out;
    for (const QString &sub : {QStringLiteral("Work"), QStringLiteral("Work/App")})
        out << QDir(root->filePath(sub)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startHeadlessApplication(argc, argv);
    root = new QTemporaryDir;
    FUZZ_CHECK(root->isValid() && QDir(root->path()).mkpath(QStringLiteral("Work/App")));
    const QString project = root->filePath(QStringLiteral("Work/App/App.dpr"));
    QFile projectFile(project);
    FUZZ_CHECK(projectFile.open(QIODevice::WriteOnly) && projectFile.write("program App;") > 0);
    projectFile.close();
    optionsPath = root->filePath(QStringLiteral("Work/App/App.dof"));
    projectDir = QFileInfo(project).absolutePath().toStdString();
    // The hook keeps its own copy of the path, because the local variable is gone when this
    // function returns.
    setActiveProjectFileNameHook([project] { return project; });

    // One manager serves the whole run, so a path remembered from an earlier input would show up
    // as a mismatch.
    manager = new TImageManager;
    setDesigning(manager, true);
    manager->SetDataFile(QString::fromStdString(DataFile)); // nothing is found: nothing loads
    FUZZ_CHECK(manager->imageCount() == 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        QFile options(optionsPath);
        FUZZ_CHECK(options.open(QIODevice::WriteOnly | QIODevice::Truncate) && options.write(text) == text.size());
    }
    // Taken after the options file is written, so that App.dof itself appears in both listings.
    const QStringList before = listing();

    const QString path = manager->GetDataFilePath();

    const std::string expected = reference(text.toStdString());
    // Latin-1 turns each byte into the character of the same value, so byte 0xE9 in the options is
    // expected as U+00E9.
    FUZZ_CHECK(path == QString::fromLatin1(expected.data(), qsizetype(expected.size())),
               "got \"%s\", expected \"%s\"", qPrintable(path), expected.c_str());
    FUZZ_CHECK(listing() == before);
    QFile options(optionsPath);
    FUZZ_CHECK(options.open(QIODevice::ReadOnly) && options.readAll() == text, "the options file changed");
    return 0;
}
