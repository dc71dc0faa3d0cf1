// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/Component.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class TImageManager;

// One named picture of an image manager. It belongs to the manager that loaded it and lives
// until that manager loads again or is destroyed; keep no pointer to it across a load.
class TImageInfo
{
public:
    TImageInfo() = default;
    TImageInfo(const TImageInfo &) = delete;
    TImageInfo &operator=(const TImageInfo &) = delete;

    // The picture; a null 0 x 0 image for an empty picture block.
    QImage Bitmap;
    // The name as stored in the data file, one character per byte; may be empty.
    QString Name;
};

// A non-visual component holding the named pictures of one data file. The file is a run of
// records, each a 32-bit little-endian name length, the name bytes, a 32-bit little-endian
// picture length and a complete BMP file of that length.
class TImageManager : public QObject, public Component
{
    Q_OBJECT
    // The data file's name as assigned; a relative name is looked for in the current folder,
    // then beside the executable (or, in design mode, beside the active project and in its
    // output folder).
    Q_PROPERTY(QString DataFile READ DataFile WRITE SetDataFile)

public:
    // Called with the manager after every complete load.
    using ChangeHandler = std::function<void(TImageManager *sender)>;

    explicit TImageManager(QObject *owner = nullptr);
    ~TImageManager() override;

    QString DataFile() const { return FDataFile; }
    // Stores the name, also when unchanged, and loads at once when the resolved file exists;
    // otherwise the pictures held so far stay.
    void SetDataFile(const QString &value);

    // The first entry, in file order, whose name equals name once the ASCII letters a to z
    // are folded to capitals; nullptr when there is none.
    const TImageInfo *FindImage(QStringView name) const;

    // The path that DataFile resolves to; DataFile itself when nothing better is found.
    QString GetDataFilePath() const;

    // Opens the resolved path and reads it; throws AppException when it cannot be opened
    // (the entries held so far then stay) or read.
    void LoadFromDataFile();

    // Replaces every entry with the records of stream, read from its current position to its
    // end, then calls the change handlers. On an error the records read completely before it
    // stay, the handlers are not called and AppException passes on. stream must be random
    // access.
    void ReadImages(QIODevice &stream);

    // Frees every entry.
    void ClearImages();

    // Calls every change handler in the order they were added.
    void NotifyChanged();

    // Adds a handler; the returned id removes it again.
    int addChangeHandler(ChangeHandler handler);
    // Removes the handler added under id; an unknown id does nothing.
    void removeChangeHandler(int id);

    int imageCount() const { return int(FImages.size()); }
    // The entry at index in file order; index must be in range.
    const TImageInfo &imageAt(int index) const { return *FImages.at(size_t(index)); }

    // Loads once more when the owning form has finished loading and nothing is held yet.
    void loaded() override;

private:
    struct HandlerSlot {
        int id;
        ChangeHandler handler;
    };

    QString FDataFile;
    std::vector<std::unique_ptr<TImageInfo>> FImages;
    std::vector<HandlerSlot> FChangeHandlers;
    int FNextHandlerId = 1;
};

// The design host's active project: the full file name of the project file, or an empty
// text when no host is present or no project is active (always so at run time).
QString GetActiveProjectFileName();

// Installs the function that answers GetActiveProjectFileName; an empty function restores
// the default empty answer. A design host (or a test playing one) installs it.
void setActiveProjectFileNameHook(std::function<QString()> hook);
