// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <exception>
#include <string>

// What went wrong, for code that must branch on it; the message is what the user reads.
enum class ErrorKind {
    Other,
    FileAccess,       // the file cannot be opened, read, or is not a regular file
    FileTooLarge,     // the file is over the size the program reads
    NotWellFormed,    // the text is not well-formed XML
    BadEncoding,      // the bytes are not valid in their (declared) encoding
    UnknownEncoding,  // the declared encoding is not one we can read
    Unsupported,      // well-formed, but needs what we never do (entity expansion, a DTD)
    NoActiveDocument, // the catalogue document has not been loaded
    IndexOutOfRange,  // a record, column or child position that does not exist
    MissingAttribute, // an attribute the operation needs is absent
    BadNumber,        // an attribute the operation needs is not a whole number
    StreamRead,       // a data file ends before a length it announces
    InvalidImage,     // a picture's headers or pixels are not valid
    OutOfMemory,      // an allocation failed
    Printing,         // the report cannot be printed or written
    InvalidArgument,  // a caller passed something the operation refuses
};

// Where in a text an error lies; -1 where a value is unknown. Lines and columns count
// from 1, the offset from 0.
struct ErrorPosition
{
    qint64 line = -1;
    qint64 column = -1;
    qint64 offset = -1;

    bool isValid() const { return line >= 0 || offset >= 0; }
};

// The error every operation of ours raises; the application's default error handling shows
// its message in a modal error box.
class AppException : public std::exception
{
public:
    explicit AppException(QString message)
        : AppException(ErrorKind::Other, std::move(message))
    {
    }
    AppException(ErrorKind kind, QString message, ErrorPosition position = {})
        : m_kind(kind), m_position(position), m_message(std::move(message)),
          m_utf8(m_message.toStdString())
    {
    }
    ErrorKind kind() const noexcept { return m_kind; }
    const ErrorPosition &position() const noexcept { return m_position; }
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.c_str(); }

private:
    ErrorKind m_kind;
    ErrorPosition m_position;
    QString m_message;
    std::string m_utf8;
};
