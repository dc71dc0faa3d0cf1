// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QWidget>

// A container that fills itself with a top-to-bottom gradient, or nothing when transparent.
// Its inner border is the contents margins, which aligned children keep clear.
class GradientContainer : public QWidget
{
    Q_OBJECT
public:
    explicit GradientContainer(QWidget *parent = nullptr);

    void setGradient(const QColor &top, const QColor &bottom);
    QColor gradientTop() const { return m_top; }
    QColor gradientBottom() const { return m_bottom; }
    // The colour behind the gradient, used where a child asks for the parent's colour.
    void setBaseColor(const QColor &color);
    void setTransparent(bool on);
    bool isTransparent() const { return m_transparent; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_top{0xF9, 0xF9, 0xF9};
    QColor m_bottom{0x89, 0x89, 0x89};
    bool m_transparent = false;
};
