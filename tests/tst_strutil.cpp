// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LocaleNumbers.h"
#include "core/StrUtil.h"
#include "testsupport.h"

#include <limits>

// Checks the tolerant text and number helpers: comparison that ignores ASCII case, blanks,
// integers read from text and variants, sums past 64 bits, and digits written the locale's way. Qt
// Test pairs a slot with the slot of the same name plus _data and runs it once for each row added
// there, so a new case is usually just a new row. The rows carry the input and the expected
// result, and the test bodies fetch them by column name and compare. The tests share no state, so
// they can run alone or in any order.
class TestStrUtil : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void equalsNoCase_data();
    void equalsNoCase();
    void isBlank_data();
    void isBlank();
    void trimBlanks_data();
    void trimBlanks();
    void trimBlanksSharesUntouchedText();
    void toIntTolerant_data();
    void toIntTolerant();
    void varToIntTolerant_data();
    void varToIntTolerant();
    void toWholeNumber_data();
    void toWholeNumber();
    void wholeNumberSum_data();
    void wholeNumberSum();
    void localeDigits_data();
    void localeDigits();
};

void TestStrUtil::equalsNoCase_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("equal");
    QTest::newRow("false/False") << "false" << "False" << true;
    QTest::newRow("FALSE/false") << "FALSE" << "false" << true;
    QTest::newRow("trailing space") << "False" << "False " << false;
    QTest::newRow("both empty") << "" << "" << true;
    QTest::newRow("different letters") << "abc" << "abd" << false;
    QTest::newRow("non-letters equal") << "a-1_[" << "A-1_[" << true;
    // Only a..z fold: '[' (0x5B) and '{' (0x7B) differ by 32 but are not letters.
    QTest::newRow("bracket vs brace") << "[" << "{" << false;
    // '@' (0x40) and '`' (0x60) sit just before 'A' and 'a', so this row guards the lower end of
    // the letter range as the bracket row guards the upper end.
    QTest::newRow("at vs backquote") << "@" << "`" << false;
    QTest::newRow("non-ASCII not folded") << QString::fromUtf8("é") << QString::fromUtf8("É") << false;
    // Equal because the Ä is the same character on both sides; only the letters after it need
    // folding.
    QTest::newRow("non-ASCII identical") << QString::fromUtf8("Ärzte") << QString::fromUtf8("ÄRZTE") << true;
}

void TestStrUtil::equalsNoCase()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, equal);
    QCOMPARE(StrEqualsNoCase(a, b), equal);
    // Swapping the arguments catches a comparison that folds only one side.
    QCOMPARE(StrEqualsNoCase(b, a), equal);
}

void TestStrUtil::isBlank_data()
{
    QTest::addColumn<QString>("s");
    QTest::addColumn<bool>("blank");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("tabs and spaces") << "\t  \t " << true;
    // QString stores its length, so the leading null character is part of the text and does not
    // end it. All four characters lie at or below 32, the highest code that counts as blank.
    QTest::newRow("control chars") << QString(QChar(0)) + QChar(1) + QChar(31) + QChar(32) << true;
    QTest::newRow("zero") << "0" << false;
    QTest::newRow("DEL is not blank") << QString(QChar(127)) << false;
    // QChar::isSpace() is true for 0xA0, so a check built on it would fail here.
    QTest::newRow("no-break space is not blank") << QString(QChar(0xA0)) << false;
}

void TestStrUtil::isBlank()
{
    QFETCH(QString, s);
    QFETCH(bool, blank);
    QCOMPARE(StrIsBlank(s), blank);
}

void TestStrUtil::trimBlanks_data()
{
    QTest::addColumn<QString>("s");
    QTest::addColumn<QString>("trimmed");
    QTest::newRow("tab 12 space") << "\t12 " << "12";
    QTest::newRow("inner blank kept") << "1 2" << "1 2";
    QTest::newRow("all blank") << " \t\r\n" << "";
    QTest::newRow("empty") << "" << "";
    // QString::trimmed() would leave characters 1 and 31 in place, as neither is white space to
    // Qt, so it cannot stand in for this function.
    QTest::newRow("control chars stripped") << QString(QChar(1)) + "x" + QChar(31) << "x";
    QTest::newRow("single char") << "a" << "a";
}

void TestStrUtil::trimBlanks()
{
    QFETCH(QString, s);
    QFETCH(QString, trimmed);
    QCOMPARE(StrTrimBlanks(s), trimmed);
}

void TestStrUtil::trimBlanksSharesUntouchedText()
{
    const QString s = QStringLiteral("nothing to strip");
    const QString t = StrTrimBlanks(s);
    // Compares addresses, not characters: both strings must point at one buffer, which shows that
    // nothing was copied. constData() never detaches, so the check itself cannot cause a copy.
    QCOMPARE(t.constData(), s.constData());
}

void TestStrUtil::toIntTolerant_data()
{
    QTest::addColumn<QString>("s");
    // Expected back when the text cannot be read. A non-zero default tells a refusal from a text
    // that reads as 0.
    QTest::addColumn<int>("def");
    QTest::addColumn<int>("result");
    QTest::newRow("42") << "42" << 0 << 42;
    QTest::newRow("spaced 42") << " 42 " << 0 << 42;
    QTest::newRow("+7") << "+7" << 0 << 7;
    QTest::newRow("-7") << "-7" << 0 << -7;
    QTest::newRow("007") << "007" << 0 << 7;
    QTest::newRow("$1F") << "$1F" << 0 << 31;
    QTest::newRow("0x10") << "0x10" << 0 << 16;
    QTest::newRow("0X10") << "0X10" << 0 << 16;
    QTest::newRow("x1F") << "x1F" << 0 << 31;
    QTest::newRow("X1f") << "X1f" << 0 << 31;
    // The sign stands before the prefix and applies to the finished hexadecimal value: $10 is 16,
    // so the result is -16.
    QTest::newRow("-$10") << "-$10" << 0 << -16;
    // Eight hex digits are taken as a 32-bit pattern, so values from $80000000 up come out
    // negative, while decimal 2147483648 is refused further down.
    QTest::newRow("$FFFFFFFF is -1") << "$FFFFFFFF" << 0 << -1;
    QTest::newRow("$80000000") << "$80000000" << 0 << int(0x80000000u);
    // The value would be 1 and fit easily; it is the ninth digit that makes the text unreadable,
    // even though it is only a leading zero.
    QTest::newRow("nine hex digits") << "$000000001" << 5 << 5;
    QTest::newRow("prefix alone") << "$" << 5 << 5;
    QTest::newRow("0x alone") << "0x" << 5 << 5;
    QTest::newRow("bad hex digit") << "$1G" << 5 << 5;
    QTest::newRow("12abc") << "12abc" << 0 << 0;
    QTest::newRow("1 2") << "1 2" << 0 << 0;
    QTest::newRow("max") << "2147483647" << 0 << 2147483647;
    // The result neither wraps to -2147483648 nor stops at 2147483647: a number out of range gives
    // the default.
    QTest::newRow("max+1") << "2147483648" << 0 << 0;
    // Written as a 64-bit literal because 2147483648, before the minus is applied, is above the
    // int range.
    QTest::newRow("min") << "-2147483648" << 0 << int(-2147483648LL);
    QTest::newRow("min-1") << "-2147483649" << 3 << 3;
    QTest::newRow("huge") << "99999999999999999999999" << 3 << 3;
    QTest::newRow("empty") << "" << 0 << 0;
    QTest::newRow("blank gives default") << " \t" << 9 << 9;
    QTest::newRow("sign alone") << "-" << 9 << 9;
    QTest::newRow("double sign") << "+-1" << 9 << 9;
    QTest::newRow("inner sign") << "1-" << 9 << 9;
    QTest::newRow("decimal point") << "1.5" << 9 << 9;
    QTest::newRow("arabic-indic digit") << QString(QChar(0x0661)) << 9 << 9;
    QTest::newRow("fullwidth digit") << QString(QChar(0xFF11)) << 9 << 9;
}

void TestStrUtil::toIntTolerant()
{
    QFETCH(QString, s);
    QFETCH(int, def);
    QFETCH(int, result);
    QCOMPARE(StrToIntTolerant(s, def), result);
}

void TestStrUtil::varToIntTolerant_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("result");
    // Whatever its type, a value counts as its decimal text would.
    QTest::newRow("empty cell") << QVariant() << -1;
    QTest::newRow("integer") << QVariant(qint64(42)) << 42;
    // Uses -2 because -1 is the default the test passes, and a refusal would look like a correct
    // reading.
    QTest::newRow("negative integer") << QVariant(qint64(-2)) << -2;
    QTest::newRow("largest 32-bit") << QVariant(qint64(2147483647)) << 2147483647;
    QTest::newRow("smallest 32-bit") << QVariant(qint64(-2147483648LL)) << int(-2147483648LL);
    QTest::newRow("beyond 32 bits") << QVariant(qint64(2147483648LL)) << -1;
    QTest::newRow("below 32 bits") << QVariant(qint64(-2147483649LL)) << -1;
    // Cut to its low 32 bits this would be 1215752191, a plausible count, so the range has to be
    // checked before narrowing.
    QTest::newRow("eleven digits") << QVariant(qint64(99999999999LL)) << -1;
    QTest::newRow("int") << QVariant(7) << 7;
    QTest::newRow("unsigned beyond") << QVariant(quint64(4294967295u)) << -1;
    QTest::newRow("text") << QVariant(QStringLiteral(" 007 ")) << 7;
    QTest::newRow("hexadecimal text") << QVariant(QStringLiteral("$1F")) << 31;
    QTest::newRow("text beyond 32 bits") << QVariant(QStringLiteral("99999999999")) << -1;
    QTest::newRow("empty text") << QVariant(QString()) << -1;
}

void TestStrUtil::varToIntTolerant()
{
    QFETCH(QVariant, value);
    QFETCH(int, result);
    QCOMPARE(VarToIntTolerant(value, -1), result);
    // The same reading as the value's text.
    if (!value.isNull())
        QCOMPARE(VarToIntTolerant(value, -1), StrToIntTolerant(value.toString(), -1));
}

void TestStrUtil::toWholeNumber_data()
{
    QTest::addColumn<QString>("s");
    QTest::addColumn<bool>("valid");
    // Rows marked invalid put 0 here as a filler; the test does not look at it for them.
    QTest::addColumn<qint64>("value");
    QTest::newRow("42") << "42" << true << qint64(42);
    QTest::newRow("spaced") << " \t-42 " << true << qint64(-42);
    QTest::newRow("plus") << "+7" << true << qint64(7);
    QTest::newRow("leading zeros") << "007" << true << qint64(7);
    QTest::newRow("largest") << "9223372036854775807" << true << std::numeric_limits<qint64>::max();
    QTest::newRow("smallest") << "-9223372036854775808" << true << std::numeric_limits<qint64>::min();
    QTest::newRow("largest + 1") << "9223372036854775808" << false << qint64(0);
    QTest::newRow("smallest - 1") << "-9223372036854775809" << false << qint64(0);
    QTest::newRow("twenty digits") << "99999999999999999999" << false << qint64(0);
    QTest::newRow("empty") << "" << false << qint64(0);
    QTest::newRow("sign alone") << "-" << false << qint64(0);
    QTest::newRow("decimal point") << "12.5" << false << qint64(0);
    // Only decimal text counts here, although StrToIntTolerant reads the same text as 16.
    QTest::newRow("hexadecimal") << "0x10" << false << qint64(0);
    QTest::newRow("inner blank") << "1 2" << false << qint64(0);
    QTest::newRow("double sign") << "--1" << false << qint64(0);
    QTest::newRow("arabic-indic digit") << QString(QChar(0x0661)) << false << qint64(0);
}

void TestStrUtil::toWholeNumber()
{
    QFETCH(QString, s);
    QFETCH(bool, valid);
    QFETCH(qint64, value);
    const std::optional<qint64> n = StrToWholeNumber(s);
    // A failed QCOMPARE leaves the test function, so an optional that is unexpectedly empty is not
    // dereferenced below.
    QCOMPARE(n.has_value(), valid);
    if (valid)
        QCOMPARE(*n, value);
}

void TestStrUtil::wholeNumberSum_data()
{
    QTest::addColumn<QList<qint64>>("values");
    QTest::addColumn<QString>("sum");
    QTest::addColumn<qint64>("clamped");
    constexpr qint64 Max = std::numeric_limits<qint64>::max();
    constexpr qint64 Min = std::numeric_limits<qint64>::min();
    QTest::newRow("none") << QList<qint64>{} << "0" << qint64(0);
    QTest::newRow("small") << QList<qint64>{120, 35} << "155" << qint64(155);
    QTest::newRow("negative") << QList<qint64>{-5, 3} << "-2" << qint64(-2);
    QTest::newRow("carry into the high part") << QList<qint64>{999999999999999999LL, 1} << "1000000000000000000" << qint64(1000000000000000000LL);
    // The zeros between the 1 and the 7 have to be printed; parts joined without padding would
    // give "17".
    QTest::newRow("zeros inside") << QList<qint64>{1000000000000000000LL, 7} << "1000000000000000007" << qint64(1000000000000000007LL);
    QTest::newRow("parts of both signs") << QList<qint64>{2000000000000000000LL, -1} << "1999999999999999999" << qint64(1999999999999999999LL);
    QTest::newRow("parts of both signs, negative") << QList<qint64>{-2000000000000000000LL, 1} << "-1999999999999999999" << qint64(-1999999999999999999LL);
    // 2 × 9223372036854775807 − 3 = 18446744073709551611. The text gives the exact sum, while
    // clamped() stops at the largest qint64.
    QTest::newRow("beyond 64 bits") << QList<qint64>{Max, Max, -3} << "18446744073709551611" << qint64(Max);
    QTest::newRow("below 64 bits") << QList<qint64>{Min, Min} << "-18446744073709551616" << qint64(Min);
    // After two values the running sum is far above the qint64 range, and the last two bring it
    // down to -2. Clamping may therefore happen only when the result is read, not while adding.
    QTest::newRow("back into range") << QList<qint64>{Max, Max, Min, Min} << "-2" << qint64(-2);
    // The magnitude 9223372036854775808 does not fit a qint64, so the text cannot be made by
    // negating the value first.
    QTest::newRow("smallest alone") << QList<qint64>{Min} << "-9223372036854775808" << qint64(Min);
}

void TestStrUtil::wholeNumberSum()
{
    QFETCH(QList<qint64>, values);
    QFETCH(QString, sum);
    QFETCH(qint64, clamped);
    WholeNumberSum total;
    for (qint64 v : values)
        total.add(v);
    QCOMPARE(total.toString(), sum);
    QCOMPARE(total.clamped(), clamped);
    // Taking every value away again leaves nothing.
    for (qint64 v : values)
        total.subtract(v);
    // The values include Min, whose negative overflows a qint64, so subtract(v) cannot simply be
    // add(-v). Reaching 0 also shows that reading clamped() left the exact sum alone.
    QCOMPARE(total.toString(), QStringLiteral("0"));
    QCOMPARE(total.clamped(), qint64(0));
}

QVCALC_TEST_MAIN(TestStrUtil)
// Numbers in the locale's digits and minus sign, looked up once for many numbers or each time
// alike; a locale that writes 0-9 and "-" leaves every text as it is.
void TestStrUtil::localeDigits_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("plain");
    // The zeros must survive, which rules out parsing the text to an integer and printing it
    // again.
    QTest::newRow("C keeps leading zeros") << "C" << "-007" << "-007" << true;
    QTest::newRow("Arabic digits") << "ar_EG" << "105" << QStringLiteral("١٠٥") << false;
    // The sign is asked of QLocale because it can be longer than one character, as it is for
    // ar_EG.
    QTest::newRow("Arabic minus") << "ar_EG" << "-3" << QString(QLocale(QStringLiteral("ar_EG")).negativeSign() + QStringLiteral("٣")) << false;
    // The e makes this no whole number, so its digits stay too instead of being swapped one by
    // one.
    QTest::newRow("Arabic, no number") << "ar_EG" << "1e9" << "1e9" << false;
    QTest::newRow("Arabic, a lone minus") << "ar_EG" << "-" << "-" << false;
    QTest::newRow("Arabic, empty") << "ar_EG" << "" << "" << false;
    QTest::newRow("Swedish minus, digits 0-9") << "sv_SE" << "-12" << QStringLiteral("\u221212") << false;
    // The text comes out unchanged, yet plain is false: the flag describes the locale, whose minus
    // is U+2212, and not the number at hand.
    QTest::newRow("Swedish positive") << "sv_SE" << "12" << "12" << false;
}

void TestStrUtil::localeDigits()
{
    QFETCH(QString, locale);
    QFETCH(QString, number);
    QFETCH(QString, shown);
    QFETCH(bool, plain);
    const QLocale l(locale);
    const LocaleDigits digits(l);
    QCOMPARE(digits(number), shown);
    // The :: is required, since inside the class the test slot of the same name hides the free
    // function.
    QCOMPARE(::localeDigits(number, l), shown);
    QCOMPARE(digits.isPlain(), plain);
}

#include "tst_strutil.moc"
