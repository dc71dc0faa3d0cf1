// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ImageManager.h"
#include "imagedata.h"
#include "testsupport.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// Checks where an image manager looks for a data file given by a bare name, at run time and at
// design time. The tests place files in candidate folders and compare the path from
// GetDataFilePath; where a load is checked too, the entry name in each file tells which one was
// read. At design time the path depends on the project file reported by a hook and on the options
// file beside it. The current folder and the hook are shared by the whole process, so init() and
// cleanup() set and restore them around every row.
QStringList names(const TImageManager &manager)
{
    QStringList out;
    for (int i = 0; i < manager.imageCount(); ++i)
        out << manager.imageAt(i).Name;
    return out;
}

// One record with a default picture; only the entry name matters, as a mark of the folder the file
// was put in.
QByteArray dataFileNamed(const QByteArray &entryName)
{
    return imageRecord(entryName, bmpFile({}));
}

} // namespace

class TestImageManagerPath : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void emptyDataFileStaysEmpty();
    void runTime_data();
    void runTime();
    void designTime_data();
    void designTime();
    void designTimeLoadsFromOutputFolder();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_savedCurrent;
    QString m_besideExecutable; // a data file placed beside the test executable, if any
};

// The temporary folder itself serves as the project's folder in some tests, which is why the
// current folder is a subfolder of it and not the same one.
void TestImageManagerPath::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_savedCurrent = QDir::currentPath();
    // An empty current folder, so that nothing is found there by accident.
    QVERIFY(QDir(m_dir->path()).mkdir("current"));
    QVERIFY(QDir::setCurrent(m_dir->filePath("current")));
}

// Runs after every row, also after a failed one, so a comparison that returns early leaves no hook
// or file behind for the next row.
void TestImageManagerPath::cleanup()
{
    QDir::setCurrent(m_savedCurrent);
    setActiveProjectFileNameHook({});
    if (!m_besideExecutable.isEmpty())
        QFile::remove(m_besideExecutable);
    m_besideExecutable.clear();
}

// Asked twice, first at run time and then at design time with a project that exists. An empty
// DataFile must not turn into the path of a folder.
void TestImageManagerPath::emptyDataFileStaysEmpty()
{
    TImageManager manager;
    QCOMPARE(manager.GetDataFilePath(), QString());
    writeFile(m_dir->filePath("App.dpr"), {});
    setActiveProjectFileNameHook([this] { return m_dir->filePath("App.dpr"); });
    setDesigning(&manager, true);
    QCOMPARE(manager.GetDataFilePath(), QString());
}

void TestImageManagerPath::runTime_data()
{
    QTest::addColumn<bool>("inCurrentFolder");
    QTest::addColumn<bool>("besideExecutable");
    QTest::addColumn<bool>("besideHostProject");
    QTest::addColumn<QString>("loadedFrom"); // the entry name of the file loaded, or none

    QTest::newRow("current folder") << true << false << false << "current";
    QTest::newRow("executable's folder") << false << true << false << "executable";
    QTest::newRow("both: current folder first") << true << true << false << "current";
    // Nothing is loaded, but the path still points beside the executable: that is the answer
    // whenever the current folder lacks the file.
    QTest::newRow("neither") << false << false << false << "";
    // The project's folder holds a file as well. Reading it would show the entry "project" instead
    // of "executable".
    QTest::newRow("a design host is ignored at run time") << false << true << true << "executable";
}

void TestImageManagerPath::runTime()
{
    QFETCH(bool, inCurrentFolder);
    QFETCH(bool, besideExecutable);
    QFETCH(bool, besideHostProject);
    QFETCH(QString, loadedFrom);

    // A name of its own, so that runs side by side do not meet beside the executable.
    const QString name = QStringLiteral("tst_imagemanagerpath-%1.dat").arg(QCoreApplication::applicationPid());
    const QString exeSide = QCoreApplication::applicationDirPath() + u'/' + name;
    // Written by its relative name, so it lands in the current folder that init() set.
    if (inCurrentFolder)
        writeFile(name, dataFileNamed("current"));
    if (besideExecutable) {
        // Noted before the file is written, so that cleanup() removes it even if the test stops
        // here.
        m_besideExecutable = exeSide;
        writeFile(exeSide, dataFileNamed("executable"));
    }
    if (besideHostProject) {
        writeFile(m_dir->filePath("App.dpr"), {});
        writeFile(m_dir->filePath(name), dataFileNamed("project"));
        setActiveProjectFileNameHook([this] { return m_dir->filePath("App.dpr"); });
    }

    TImageManager manager;
    manager.SetDataFile(name);
    // A file found in the current folder leaves the name as it was given, still relative; the
    // other case returns a full path.
    QCOMPARE(manager.GetDataFilePath(), inCurrentFolder ? name : exeSide);
    QCOMPARE(names(manager), loadedFrom.isEmpty() ? QStringList() : QStringList{loadedFrom});
}

// The rows cover how OutputDir is joined to the project's folder, then how the options file is
// parsed, then the cases where DataFile stays unchanged or the project's folder wins.
void TestImageManagerPath::designTime_data()
{
    // In the tree {root}/Work/App with the project App.dpr; DataFile is images.dat.
    QTest::addColumn<QString>("project");  // what the host answers
    QTest::addColumn<QString>("options");  // App.dof; null for none
    QTest::addColumn<bool>("besideProject");
    QTest::addColumn<QString>("expected"); // "=" for DataFile unchanged

    const QString app = "{root}/Work/App/App.dpr";
    const auto outputDir = [](const QString &line) { return "[Directories]\r\n" + line + "\r\n"; };

    // One leading "..\" removes one folder: from Work/App to Work, then Bin is added.
    QTest::newRow("..\\Bin") << app << outputDir("OutputDir=..\\Bin") << false
                             << "{root}/Work/Bin/images.dat";
    QTest::newRow(".\\") << app << outputDir("OutputDir=.\\") << false << "{root}/Work/App/images.dat";
    QTest::newRow("nothing") << app << outputDir("OutputDir=") << false << "{root}/Work/App/images.dat";
    QTest::newRow("Out") << app << outputDir("OutputDir=Out") << false << "{root}/Work/App/Out/images.dat";
    // Has more steps up than there are folders. The surplus ones are dropped at the root, which
    // leaves /X.
    QTest::newRow("up past the root") << app << outputDir("OutputDir={up}X") << false << "/X/images.dat";
    QTest::newRow("../Bin/") << app << outputDir("OutputDir=../Bin/") << false
                             << "{root}/Work/Bin/images.dat";
    QTest::newRow(".\\..\\Bin") << app << outputDir("OutputDir=.\\..\\Bin") << false
                                << "{root}/Work/Bin/images.dat";
    QTest::newRow("Out\\Sub") << app << outputDir("OutputDir=Out\\Sub") << false
                              << "{root}/Work/App/Out/Sub/images.dat";
    // Steps up are resolved at the start of the value only; after "Out" they stay in the path as
    // text.
    QTest::newRow("..\\ only as a prefix") << app << outputDir("OutputDir=Out\\..\\Bin") << false
                                           << "{root}/Work/App/Out/../Bin/images.dat";
    // A leading slash doesn't make the value absolute. It is appended to the project's folder,
    // hence the double slash.
    QTest::newRow("absolute value under the project") << app << outputDir("OutputDir=/Bin") << false
                                                      << "{root}/Work/App//Bin/images.dat";

    QTest::newRow("lower-case key and section") << app << "[directories]\noutputdir=Out\n" << false
                                                << "{root}/Work/App/Out/images.dat";
    QTest::newRow("blanks and empty lines")
        << app << "\n  [Directories]\t\n\n   \n\t OutputDir=  Out \n" << false
        << "{root}/Work/App/Out/images.dat";
    QTest::newRow("first key counts") << app << "[Directories]\nOutputDir=Out\nOutputDir=Other\n"
                                      << false << "{root}/Work/App/Out/images.dat";
    // The key has to match from the start of the line: UnitOutputDir ends in the same letters and
    // must not be taken.
    QTest::newRow("other keys first")
        << app << "[Directories]\nUnitOutputDir=X\nSearchPath=Y\nOutputDir=Out\n" << false
        << "{root}/Work/App/Out/images.dat";
    QTest::newRow("carriage returns only") << app << "[Directories]\rOutputDir=Out\r" << false
                                           << "{root}/Work/App/Out/images.dat";

    // Blanks around the line and the value are dropped, but one between the key and the equals
    // sign makes it a different key.
    QTest::newRow("blank before the equals sign") << app << outputDir("OutputDir =Out") << false << "=";
    QTest::newRow("key outside the section")
        << app << "[Compiler]\nOutputDir=Out\n[Directories]\nSearchPath=x\n" << false << "=";
    QTest::newRow("section ends before the key")
        << app << "[Directories]\nSearchPath=x\n[Linker]\nOutputDir=Out\n" << false << "=";
    QTest::newRow("no section") << app << "OutputDir=Out\n" << false << "=";
    // A null string, which designTime() takes as no options file; an empty string would create an
    // empty one.
    QTest::newRow("no options file") << app << QString() << false << "=";
    QTest::newRow("no active project") << "" << outputDir("OutputDir=Out") << false << "=";
    QTest::newRow("project file missing") << "{root}/Work/App/Gone.dpr" << outputDir("OutputDir=Out")
                                          << false << "=";
    // A data file beside the project is preferred, so OutputDir isn't applied although it is set.
    QTest::newRow("data file beside the project") << app << outputDir("OutputDir=Out") << true
                                                  << "{root}/Work/App/images.dat";
}

void TestImageManagerPath::designTime()
{
    QFETCH(QString, project);
    QFETCH(QString, options);
    QFETCH(bool, besideProject);
    QFETCH(QString, expected);

    const QString root = m_dir->path();
    // Only the project's folder is created. Output folders such as Work/Bin don't exist in these
    // rows, so the path has to be composed without looking for them.
    QVERIFY(QDir(root).mkpath("Work/App"));
    const QString appDir = root + "/Work/App";
    writeFile(appDir + "/App.dpr", "program App;");
    if (!options.isNull()) {
        // Enough "..\" to climb past the root from the project's folder.
        options.replace("{up}", QString("..\\").repeated(appDir.count(u'/') + 2));
        writeFile(appDir + "/App.dof", options.toLatin1());
    }
    if (besideProject)
        writeFile(appDir + "/images.dat", {});
    project.replace("{root}", root);
    // Captured by value because the hook stays set until cleanup(), when this function's variables
    // are gone.
    setActiveProjectFileNameHook([project] { return project; });

    TImageManager manager;
    setDesigning(&manager, true);
    manager.SetDataFile("images.dat");
    QCOMPARE(manager.GetDataFilePath(), expected == "=" ? QString("images.dat")
                                                        : QString(expected).replace("{root}", root));
}

// Goes one step beyond the path: the file in the output folder has to be loaded as well.
void TestImageManagerPath::designTimeLoadsFromOutputFolder()
{
    const QString root = m_dir->path();
    QVERIFY(QDir(root).mkpath("Work/App"));
    QVERIFY(QDir(root).mkpath("Work/Bin"));
    writeFile(root + "/Work/App/App.dpr", "program App;");
    writeFile(root + "/Work/App/App.dof", "[Directories]\r\nOutputDir=..\\Bin\r\n");
    writeFile(root + "/Work/Bin/images.dat", dataFileNamed("output"));
    setActiveProjectFileNameHook([root] { return root + "/Work/App/App.dpr"; });

    QObject form;
    auto *manager = new TImageManager(&form);
    // Design mode is set on the form after the manager became its child, and before the
    // assignment, which is when the path is looked up. At run time the file in Work/Bin would not
    // be found and the list would be empty.
    setDesigning(&form, true);
    manager->SetDataFile("images.dat");
    QCOMPARE(names(*manager), QStringList{"output"});
}

QVCALC_TEST_MAIN(TestImageManagerPath)
#include "tst_imagemanagerpath.moc"
