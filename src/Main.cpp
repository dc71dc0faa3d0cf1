/*
 * Constructs the form as a QWidget and sets its window title.
 */
#include "Main.h"

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Quorvex Document Calculator"));
}
