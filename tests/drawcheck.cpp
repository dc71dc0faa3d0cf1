// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawcheck.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QLabel>
#include <QPaintEngine>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QTreeView>

#include <algorithm>

namespace DrawCheck {

namespace {

// Keeps the text a painter draws, with its box and the clip in force; draws nothing.
class TextRecorder : public QPaintEngine
{
public:
    // Claiming every feature lets QPainter hand over its drawing as it is, instead of emulating
    // what an engine cannot do.
    TextRecorder()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }

    // One entry for each text item, in the order drawn. A single caption may arrive as several
    // items, which faults() joins again.
    QList<DrawnText> texts;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    // Nothing is kept here, because drawTextItem() asks the painter for its transform and clip at
    // each item.
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return QPaintEngine::User; }

    // Everything but text is dropped, so text that reaches the engine as a pixmap or a path leaves
    // no record.
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath &) override {}
    void drawRects(const QRectF *, int) override {}
    void drawRects(const QRect *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawLines(const QLine *, int) override {}
    void drawEllipse(const QRectF &) override {}
    void drawEllipse(const QRect &) override {}
    void drawPoints(const QPointF *, int) override {}
    void drawPoints(const QPoint *, int) override {}

    void drawTextItem(const QPointF &pos, const QTextItem &item) override
    {
        QPainter *p = painter();
        // Child widgets paint from their own origins. The device transform brings every piece into
        // the coordinates of the recorded widget, in which the expected areas are given.
        const QTransform toDevice = p->deviceTransform();
        DrawnText drawn;
        drawn.text = item.text();
        // The position is on the baseline, so the box starts an ascent above it: baseline 20,
        // ascent 11 and descent 3 give a box from 9 to 23.
        drawn.box = toDevice.mapRect(QRectF(pos.x(), pos.y() - item.ascent(), item.width(), item.ascent() + item.descent()));
        QRectF clip;
        if (p->hasClipping())
            clip = toDevice.mapRect(p->clipBoundingRect());
        // The system clip is set by the widget system, apart from the clip the painter was given,
        // and both limit what would be seen. With neither, the clip stays empty, and faults()
        // takes an empty clip as no limit.
        const QRegion system = systemClip();
        if (!system.isEmpty()) {
            const QRectF bounds = system.boundingRect();
            clip = clip.isEmpty() ? bounds : clip.intersected(bounds);
        }
        drawn.clip = clip;
        texts.append(drawn);
    }
};

// A device the size and resolution of a widget, that records instead of drawing.
class RecordingDevice : public QPaintDevice
{
public:
    // The widget is not owned and must outlive the device, which asks it for its measures while
    // painting.
    explicit RecordingDevice(const QWidget *widget)
        : m_widget(widget)
    {
    }
    ~RecordingDevice() override = default;

    QPaintEngine *paintEngine() const override { return &m_engine; }
    QList<DrawnText> texts() const { return m_engine.texts; }

protected:
    // Size and resolution are the widget's, so that text is laid out here as it is on the screen.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return m_widget->width();
        case PdmHeight:
            return m_widget->height();
        case PdmWidthMM:
            return m_widget->widthMM();
        case PdmHeightMM:
            return m_widget->heightMM();
        case PdmNumColors:
            return std::numeric_limits<int>::max();
        case PdmDepth:
            return 32;
        case PdmDpiX:
            return m_widget->logicalDpiX();
        case PdmDpiY:
            return m_widget->logicalDpiY();
        case PdmPhysicalDpiX:
            return m_widget->physicalDpiX();
        case PdmPhysicalDpiY:
            return m_widget->physicalDpiY();
        case PdmDevicePixelRatio:
            // A ratio of 1 keeps a device pixel equal to a widget pixel, so the recorded boxes
            // compare directly with widget rectangles on a high-resolution screen too.
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(m);
        }
    }

private:
    const QWidget *m_widget;
    // Mutable because paintEngine() is const but must return an engine that can be changed.
    mutable TextRecorder m_engine;
};

// Blanks may vanish where a line wraps, and a soft hyphen is seen only at a break, so neither
// counts in a comparison: "Total Monthly" drawn as "Total" and "Monthly" still matches.
QString withoutSpaces(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (!c.isSpace() && c != QChar::SoftHyphen)
            out += c;
    }
    return out;
}

QString shown(const QString &text)
{
    // Only the messages are shortened; the comparison uses the whole text.
    constexpr int Cap = 80;
    return text.size() > Cap ? text.left(Cap) + QStringLiteral("[…]") : text;
}

// Whether inner lies within outer, give or take a pixel of rounding.
bool within(const QRectF &inner, const QRectF &outer)
{
    return outer.adjusted(-1, -1, 1, 1).contains(inner);
}

QString cellText(const QAbstractItemView *view, const QModelIndex &index)
{
    const QVariant value = index.data(Qt::DisplayRole);
    // The delegate may turn the value into other text, such as a number in the locale's form, so
    // it is asked for what it would show.
    if (auto *delegate = qobject_cast<QStyledItemDelegate *>(view->itemDelegateForIndex(index)))
        return delegate->displayText(value, view->locale());
    return value.toString();
}

bool canScroll(const QScrollBar *bar)
{
    // A bar can have a range and yet be hidden, and then the user cannot reach the rest with it.
    return bar && bar->isVisible() && bar->maximum() > bar->minimum();
}

// The rows of the view whose cells lie, at least in part, within its viewport.
QModelIndexList visibleRows(QAbstractItemView *view)
{
    QModelIndexList rows;
    const QAbstractItemModel *model = view->model();
    if (!model)
        return rows;
    const int height = view->viewport()->height();
    if (auto *tree = qobject_cast<QTreeView *>(view)) {
        // The probe is the last pixel of the first column, or x = 0 when that column is scrolled
        // off to the left.
        const int x = tree->columnViewportPosition(0) + tree->columnWidth(0) - 1;
        QModelIndex index = tree->indexAt(QPoint(std::max(x, 0), 0));
        // When the probe hits nothing although the first row starts at or below the top edge, the
        // walk begins at that row.
        if (!index.isValid() && model->rowCount() > 0 && tree->visualRect(model->index(0, 0)).top() >= 0)
            index = model->index(0, 0);
        for (; index.isValid(); index = tree->indexBelow(index)) {
            const QRect r = tree->visualRect(index.siblingAtColumn(0));
            // Rows come in the order shown, open branches included, so the first one starting
            // below the viewport ends the walk: at height 200 a row at 199 is taken, one at 200 is
            // not.
            if (r.top() >= height)
                break;
            rows << index.siblingAtColumn(0);
        }
    } else if (auto *table = qobject_cast<QTableView *>(view)) {
        // rowAt() gives -1 where there is no row. At the top that means starting from row 0; at
        // the bottom the rows end above the edge, so the model's last row is taken.
        int first = table->rowAt(0);
        int last = table->rowAt(height - 1);
        if (first < 0 && model->rowCount() > 0)
            first = 0;
        if (last < 0)
            last = model->rowCount() - 1;
        for (int r = std::max(first, 0); r <= last; ++r) {
            if (!table->isRowHidden(r))
                rows << model->index(r, 0);
        }
    } else {
        // Other views have no common way to find a row by position, so each top-level row is
        // tested by its rectangle.
        for (int r = 0; r < model->rowCount(); ++r) {
            const QRect rect = view->visualRect(model->index(r, 0));
            if (rect.bottom() >= 0 && rect.top() < height)
                rows << model->index(r, 0);
        }
    }
    return rows;
}

bool columnHidden(const QAbstractItemView *view, int column)
{
    if (auto *tree = qobject_cast<const QTreeView *>(view))
        return tree->isColumnHidden(column);
    if (auto *table = qobject_cast<const QTableView *>(view))
        return table->isColumnHidden(column);
    return false;
}

// A header that is null, hidden or without a model has nothing to check and gives no faults.
QStringList headerFaults(QHeaderView *header)
{
    QStringList out;
    if (!header || !header->isVisible() || !header->model())
        return out;
    QList<Expected> expected;
    const Qt::Orientation o = header->orientation();
    for (int s = 0; s < header->count(); ++s) {
        if (header->isSectionHidden(s))
            continue;
        const QString text = header->model()->headerData(s, o, Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        // The position already allows for scrolling, so the area is in the same viewport
        // coordinates as the recording below.
        const int pos = header->sectionViewportPosition(s);
        const int size = header->sectionSize(s);
        const QRect area = o == Qt::Horizontal ? QRect(pos, 0, size, header->viewport()->height())
                                               : QRect(0, pos, header->viewport()->width(), size);
        if (!header->viewport()->rect().contains(area))
            continue; // a section scrolled partly out of sight
        expected.append({text, area, QStringLiteral("header section %1 of %2").arg(s).arg(header->objectName())});
    }
    return faults(record(header->viewport()), expected);
}

} // namespace

QList<DrawnText> record(QWidget *widget)
{
    RecordingDevice device(widget);
    // Children are drawn too, their text placed relative to this widget.
    widget->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    return device.texts();
}

// Gives at most one fault for each expected text: wrong text first, then text outside its area,
// then clipped text. Drawn text that lies in no expected area is not reported.
QStringList faults(const QList<DrawnText> &drawn, const QList<Expected> &expected)
{
    QStringList out;
    for (const Expected &e : expected) {
        QList<DrawnText> pieces;
        for (const DrawnText &d : drawn) {
            // A piece belongs to the area that holds its centre, so one that sticks out at an edge
            // is still matched here and reported below as running out.
            if (e.area.contains(d.box.center().toPoint()))
                pieces.append(d);
        }
        std::stable_sort(pieces.begin(), pieces.end(), [](const DrawnText &a, const DrawnText &b) {
            const qreal dy = a.box.center().y() - b.box.center().y();
            // Pieces are on one line when their centres differ by no more than half the lower
            // height. At height 14, centres 20 and 25 share a line and go left to right; 20 and 34
            // are two lines.
            if (std::abs(dy) > std::min(a.box.height(), b.box.height()) / 2)
                return dy < 0;
            return a.box.left() < b.box.left();
        });
        QString joined;
        for (const DrawnText &d : std::as_const(pieces))
            joined += d.text;
        // Missing, extra and shortened text all end here: "Total" drawn as "Tot…" does not match.
        if (withoutSpaces(joined) != withoutSpaces(e.text)) {
            out << QStringLiteral("%1: \"%2\" is drawn as \"%3\"").arg(e.where, shown(e.text), shown(joined));
            continue;
        }
        for (const DrawnText &d : std::as_const(pieces)) {
            if (!within(d.box, e.area)) {
                out << QStringLiteral("%1: \"%2\" runs out of its area (%3,%4 %5x%6 in %7,%8 %9x%10)")
                           .arg(e.where, shown(d.text))
                           .arg(d.box.x()).arg(d.box.y()).arg(d.box.width()).arg(d.box.height())
                           .arg(e.area.x()).arg(e.area.y()).arg(e.area.width()).arg(e.area.height());
                break;
            }
            if (!d.clip.isEmpty() && !within(d.box, d.clip)) {
                out << QStringLiteral("%1: \"%2\" is clipped").arg(e.where, shown(d.text));
                break;
            }
        }
    }
    return out;
}

QStringList viewFaults(QAbstractItemView *view)
{
    QStringList out;
    if (!view || !view->model())
        return {QStringLiteral("no view or no model")};
    QWidget *viewport = view->viewport();
    const QRect visible = viewport->rect();
    const bool scrollsDown = canScroll(view->verticalScrollBar());
    const bool scrollsAcross = canScroll(view->horizontalScrollBar());
    const QAbstractItemModel *model = view->model();

    QList<Expected> expected;
    for (const QModelIndex &row : visibleRows(view)) {
        // Columns are counted under the row's own parent, since a model may give child rows
        // another number of them.
        for (int c = 0; c < model->columnCount(row.parent()); ++c) {
            if (columnHidden(view, c))
                continue;
            const QModelIndex index = row.siblingAtColumn(c);
            if (!index.isValid() || view->indexWidget(index))
                continue; // an open editor draws itself
            const QString text = cellText(view, index);
            if (text.isEmpty())
                continue;
            const QRect area = view->visualRect(index);
            if (area.isEmpty())
                continue;
            // In a viewport 200 high the last visible pixel is 199, so a cell from 190 to 209 is
            // cut. If the view can scroll down it is skipped; otherwise it is reported, and its
            // text is also checked against the strip from 190 to 199.
            const bool cutVertically = area.top() < visible.top() || area.bottom() > visible.bottom();
            const bool cutAcross = area.left() < visible.left() || area.right() > visible.right();
            if ((cutVertically && scrollsDown) || (cutAcross && scrollsAcross))
                continue; // the user scrolls to see the rest
            QString where = QStringLiteral("%1 row %2 column %3").arg(view->objectName()).arg(index.row()).arg(c);
            if (index.parent().isValid())
                where += QStringLiteral(" under row %1").arg(index.parent().row());
            expected.append({text, area.intersected(visible), where});
            if (cutVertically || cutAcross)
                out << where + QStringLiteral(": cut by the edge of the view, which cannot scroll to it");
        }
    }
    // One recording of the viewport serves every cell, since visualRect() uses the viewport's
    // coordinates as well.
    out << faults(record(viewport), expected);
    // Headers are widgets outside the viewport, so each is recorded on its own.
    if (auto *tree = qobject_cast<QTreeView *>(view))
        out << headerFaults(tree->header());
    if (auto *table = qobject_cast<QTableView *>(view)) {
        out << headerFaults(table->horizontalHeader());
        out << headerFaults(table->verticalHeader());
    }
    return out;
}

QStringList labelFaults(QLabel *label)
{
    if (!label)
        return {QStringLiteral("no label")};
    QString text = label->text();
    // With automatic format the label guesses by the same Qt test, so markup is recognised here
    // just when the label would render it.
    const bool rich = label->textFormat() == Qt::RichText
                      || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    // Tags are not drawn, so the text expected is what remains without them.
    if (rich)
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    if (text.isEmpty())
        return {};
    // The contents rectangle leaves out the frame, so text running onto a frame wider than the
    // one-pixel allowance is a fault.
    const QRect area = label->contentsRect();
    return faults(record(label), {{text, area, QStringLiteral("label %1").arg(label->objectName())}});
}

} // namespace DrawCheck
