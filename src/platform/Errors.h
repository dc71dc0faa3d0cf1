#pragma once

#include <QString>
#include <exception>
#include <string>

// The error every operation of ours raises; the application's default error handling shows
// its message in a modal error box.
class AppException : public std::exception
{
public:
    explicit AppException(QString message)
        : m_message(std::move(message)), m_utf8(m_message.toStdString())
    {
    }
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_message;
    std::string m_utf8;
};
