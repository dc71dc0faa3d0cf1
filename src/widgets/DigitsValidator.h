// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QValidator>

// Accepts digits only, 0–9 or the locale's, which it turns into 0–9; the empty text is
// allowed and empties the cell.
class DigitsValidator : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};
