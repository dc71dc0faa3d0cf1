// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

#include <memory>
#include <vector>

class QTextLayout;

// A label that keeps its text inside its own rectangle. A word-wrapping label wraps the
// text and draws only the lines that fit whole; a single-line label draws one line. When
// the text does not fit, a part of it named as shrinkable (a patient type's name) is cut
// short with "…" until the rest fits, so that the words and figures around it stay
// readable; failing that, the last line drawn ends with "…". A shortened label shows its
// whole text as tooltip. The text is plain text, in the label and in its tooltip. text()
// is always the whole text. The text is laid out when the label is drawn or asked what it
// shows, not at each change of text, font or size; a text set through QLabel::setText is
// seen then.
class FittedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit FittedLabel(QWidget *parent = nullptr);

    // The part of the text to cut first when the text does not fit.
    void setShrinkable(const QString &part);
    QString shrinkable() const { return m_shrinkable; }

    // The lines as drawn, and the rectangle they take, in the label's coordinates.
    QStringList shownLines() const;
    QRect shownTextRect() const;
    bool isShortened() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Fit {
        QString text; // the text the fit was made for
        QSize area;   // ... and the size of the contents rectangle
        QStringList lines;
        // Each line as drawn, laid out once: its width places the line and makes the
        // shown rectangle, and the same layout draws it.
        std::vector<std::shared_ptr<QTextLayout>> drawn;
        QList<int> widths;
        int lineHeight = 0;
        bool shortened = false;
    };
    const Fit &fit() const;
    void computeFit() const;
    // Lays out the lines chosen to be drawn.
    void layOutShownLines() const;
    // Forgets the fit; it is computed again when next needed.
    void refit();
    // The text wrapped (or not) in the label's width; fits tells whether every line fits.
    QStringList layoutLines(const QString &text, bool *fits) const;
    int maxLines() const;

    QString m_shrinkable;
    mutable Fit m_fit;
    mutable bool m_valid = false;
};
