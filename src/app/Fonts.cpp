// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace {

// The installed family of that name as the font database spells it, or an empty text.
QString findInstalled(const QStringList &installed, const QString &family)
{
    for (const QString &name : installed) {
        if (name.compare(family, Qt::CaseInsensitive) == 0)
            return name;
    }
    return QString();
}

// The stand-in for a family that is not installed, or an empty text. (Qt keeps the
// substitutes in lower case.)
QString standIn(const QStringList &installed, const QString &family)
{
    if (!findInstalled(installed, family).isEmpty())
        return QString();
    for (const QString &substitute : QFont::substitutes(family)) {
        if (const QString name = findInstalled(installed, substitute); !name.isEmpty())
            return name;
    }
    return QString();
}

// Qt keeps a default font that was set, where it would otherwise take the desktop's anew
// when the desktop's look changes; this takes it anew then, as Qt would have.
class DesktopFontFollower : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ThemeChange && watched->isWindowType())
            QGuiApplication::setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
        return false;
    }
};

} // namespace

void registerFontStandIns()
{
    static bool done = false;
    if (std::exchange(done, true))
        return;
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
    QFont::insertSubstitutions(QStringLiteral("Trebuchet MS"), sans);
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"), QStringLiteral("DejaVu Serif")});
}

QFont defaultGuiFont()
{
    registerFontStandIns();
    QFont font(installedFamily(QStringLiteral("MS Sans Serif")));
    font.setPointSize(8);
    return font;
}

QString installedFamily(const QString &family)
{
    const QString substitute = standIn(QFontDatabase::families(), family);
    return substitute.isEmpty() ? family : substitute;
}

DefaultFontWhileBuilding::DefaultFontWhileBuilding(const QFont &font)
    : m_saved(QGuiApplication::font())
{
    // QGuiApplication's, not QApplication's: that one would also drop the per-class fonts.
    QGuiApplication::setFont(font);
}

DefaultFontWhileBuilding::~DefaultFontWhileBuilding()
{
    QGuiApplication::setFont(m_saved);
    static QPointer<DesktopFontFollower> follower;
    if (!follower) {
        follower = new DesktopFontFollower(qApp);
        qApp->installEventFilter(follower);
    }
}

InstalledFontFamilies::InstalledFontFamilies()
    : m_installed(QFontDatabase::families())
{
    qApp->installEventFilter(this);
}

InstalledFontFamilies::~InstalledFontFamilies()
{
    qApp->removeEventFilter(this);
}

bool InstalledFontFamilies::eventFilter(QObject *watched, QEvent *event)
{
    // A widget hears of its new font before it lays text out with it; a child that
    // inherits the font hears of it after its parent has been given the stand-in.
    if (event->type() != QEvent::FontChange || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (!widget->testAttribute(Qt::WA_SetFont))
        return false;
    QFont font = widget->font();
    const QString family = standIn(m_installed, font.family());
    if (!family.isEmpty()) {
        font.setFamily(family);
        widget->setFont(font);
    }
    return false;
}
