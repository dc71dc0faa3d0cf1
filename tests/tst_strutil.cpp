#include "StrUtil.h"
#include "testsupport.h"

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
    QTest::newRow("at vs backquote") << "@" << "`" << false;
    QTest::newRow("non-ASCII not folded") << QString::fromUtf8("é") << QString::fromUtf8("É") << false;
    QTest::newRow("non-ASCII identical") << QString::fromUtf8("Ärzte") << QString::fromUtf8("ÄRZTE") << true;
}

void TestStrUtil::equalsNoCase()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, equal);
    QCOMPARE(StrEqualsNoCase(a, b), equal);
    QCOMPARE(StrEqualsNoCase(b, a), equal);
}

void TestStrUtil::isBlank_data()
{
    QTest::addColumn<QString>("s");
    QTest::addColumn<bool>("blank");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("tabs and spaces") << "\t  \t " << true;
    QTest::newRow("control chars") << QString(QChar(0)) + QChar(1) + QChar(31) + QChar(32) << true;
    QTest::newRow("zero") << "0" << false;
    QTest::newRow("DEL is not blank") << QString(QChar(127)) << false;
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
    QCOMPARE(t.constData(), s.constData());
}

void TestStrUtil::toIntTolerant_data()
{
    QTest::addColumn<QString>("s");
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
    QTest::newRow("-$10") << "-$10" << 0 << -16;
    QTest::newRow("$FFFFFFFF is -1") << "$FFFFFFFF" << 0 << -1;
    QTest::newRow("$80000000") << "$80000000" << 0 << int(0x80000000u);
    QTest::newRow("nine hex digits") << "$000000001" << 5 << 5;
    QTest::newRow("prefix alone") << "$" << 5 << 5;
    QTest::newRow("0x alone") << "0x" << 5 << 5;
    QTest::newRow("bad hex digit") << "$1G" << 5 << 5;
    QTest::newRow("12abc") << "12abc" << 0 << 0;
    QTest::newRow("1 2") << "1 2" << 0 << 0;
    QTest::newRow("max") << "2147483647" << 0 << 2147483647;
    QTest::newRow("max+1") << "2147483648" << 0 << 0;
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

QVCALC_TEST_MAIN(TestStrUtil)
#include "tst_strutil.moc"
