// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/JobControl.h"

#include <QCoreApplication>

AppException JobControl::canceledError() const
{
    //: %1 is the job, such as "Loading "Documents.xml"" or "Saving the report as PDF".
    return AppException(ErrorKind::Canceled, QCoreApplication::translate("JobControl", "%1 was cancelled.").arg(m_name));
}

bool isCanceledError(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AppException &e) {
        return e.kind() == ErrorKind::Canceled;
    } catch (...) {
        return false;
    }
}
