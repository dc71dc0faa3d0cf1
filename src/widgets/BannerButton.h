// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QToolButton>

// A tool button that sits over the banner's artwork: its glyph and white caption on a
// translucent dark blue, in a thin light frame with rounded corners; darker while the
// pointer is over it or it has the focus, darkest while pressed or while its menu is open.
// It draws no menu arrow. Drawn by itself rather than through a style sheet, which would
// set up Qt's style sheet machinery for one button when the window opens.
class BannerButton : public QToolButton
{
    Q_OBJECT
public:
    explicit BannerButton(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The frame's width and the room between the frame and the glyph and caption.
    static constexpr int Frame = 1;
    static constexpr int PaddingX = 6;
    static constexpr int PaddingY = 3;
    static constexpr int Radius = 3;
};
