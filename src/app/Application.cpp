// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Application.h"

#include "widgets/ErrorReporter.h"
#include "app/Fonts.h"
#include "core/Memory.h"

#include <QCoreApplication>
#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QLibraryInfo>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTranslator>

namespace {

// The program's icon: a square drawing for each of several sizes, each read when a size is
// first asked for, not at start-up. They are read as PNG, which Qt decodes itself: a file
// given to an icon by name would have every image plugin loaded to ask whether it reads it.
class IconDrawings : public QIconEngine
{
public:
    explicit IconDrawings(QList<int> sizes)
        : m_sizes(std::move(sizes)), m_drawings(m_sizes.size())
    {
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int size : std::as_const(m_sizes))
            sizes << QSize(size, size);
        return sizes;
    }

    // A drawing is made smaller to fit a size, never larger.
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = m_sizes.isEmpty() ? 0 : std::min({size.width(), size.height(), m_sizes.constLast()});
        return QSize(side, side);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        const int side = actualSize(size, mode, state).width();
        if (side <= 0)
            return QPixmap();
        // The smallest drawing at least as large, else the largest.
        qsizetype pick = m_sizes.size() - 1;
        for (qsizetype i = 0; i < m_sizes.size(); ++i) {
            if (m_sizes[i] >= side) {
                pick = i;
                break;
            }
        }
        QPixmap &drawing = m_drawings[pick];
        if (drawing.isNull()) {
            QImageReader reader(QStringLiteral(":/icons/qvcalc-%1.png").arg(m_sizes[pick]), "png");
            reader.setAutoDetectImageFormat(false);
            drawing = QPixmap::fromImage(reader.read());
        }
        QPixmap result = drawing.width() == side ? drawing
                                                 : drawing.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode == QIcon::Disabled) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            result = QApplication::style()->generatedIconPixmap(QIcon::Disabled, result, &option);
        }
        return result;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
        drawn.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), drawn);
    }

    QIconEngine *clone() const override { return new IconDrawings(*this); }
    QString key() const override { return QStringLiteral("IconDrawings"); }

private:
    QList<int> m_sizes; // from the smallest
    QList<QPixmap> m_drawings;
};

} // namespace

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    shareAllocatorArenas();
    // The design's 8-point font is the main window's own; message boxes, the print preview
    // and the file and print dialogs keep the desktop's font.
    setProgramIdentity();
    // No application title is set: message boxes keep the platform's default title.
    setWindowIcon(QIcon(new IconDrawings({16, 22, 24, 32, 48, 64, 128, 256})));
    // The English singular and plural forms, for every language that has no catalogue of
    // its own or whose catalogue lacks a text: the language's catalogue, installed later,
    // is asked first.
    auto *english = new QTranslator(this);
    if (!english->load(QStringLiteral(":/i18n/qvcalc_en.qm")) || !installTranslator(english))
        delete english;
}

void Application::setProgramIdentity()
{
    QCoreApplication::setApplicationVersion(QStringLiteral(QVCALC_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(QVCALC_APP_ID));
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ErrorReporter::showException(std::current_exception());
        return false;
    }
}

void Application::setLanguage(const QLocale &locale)
{
    static QPointer<QTranslator> own, qt;
    for (QPointer<QTranslator> *t : {&own, &qt}) {
        if (*t) {
            QCoreApplication::removeTranslator(*t);
            delete t->data();
        }
    }
    QLocale::setDefault(locale);
    const auto load = [&locale](QPointer<QTranslator> &slot, const QString &name, const QString &folder) {
        auto *translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(locale, name, QStringLiteral("_"), folder) && QCoreApplication::installTranslator(translator))
            slot = translator;
        else
            delete translator;
    };
    load(own, QStringLiteral("qvcalc"), QStringLiteral(":/i18n"));
    load(qt, QStringLiteral("qt"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    QGuiApplication::setLayoutDirection(locale.textDirection());
}
