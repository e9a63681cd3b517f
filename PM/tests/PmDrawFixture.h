// PmDrawFixture.h: a window of 200 x 100 pixels with a drawing context whose world maps
// one unit to one pixel, on a white backing image, and pixel probes in PM's form (lower
// left origin).
#pragma once
#include <QtGui/QImage>

#include "PMDRAW.h"
#include "PmFixture.h"

class DrawFixture : public PmFixture {
protected:
    static constexpr HandleType kWindow = 2;
    static constexpr QRgb kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0xFF0000, kBlue = 0x0000FF;

    void SetUp() override
    {
        PmFixture::SetUp();
        window_ = create(kWindow);
        ASSERT_NE(window_, nullptr);
        ASSERT_EQ(GuiRegisterCallbacks(kWindow, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), RtnOk);
        ASSERT_EQ(GuiSetWorld(kWindow, &kIdentity), RtnOk);
        ASSERT_EQ(image().size(), QSize(200, 100));
        image().fill(Qt::white);
        ASSERT_EQ(GuiSetColors(kWindow, kRed, kWhite), RtnOk);
    }

    static constexpr GUIRECTREC kIdentity = {0, 0, 199, 99};

    QImage &image() { return client(window_)->image(); }
    PmPs *ps() { return PMPsOf(slot(window_).drawPs); }
    // The colour of a pixel (PM form).
    QRgb at(int x, int y) { return image().pixel(x, image().height() - 1 - y) & 0xFFFFFF; }
    // The pixels (PM form) that are not white.
    QRect drawnBounds()
    {
        QRect box;
        for (int y = 0; y < image().height(); ++y)
            for (int x = 0; x < image().width(); ++x)
                if (at(x, y) != kWhite)
                    box |= QRect(x, y, 1, 1);
        return box;
    }
    // Whether a pixel within one pixel of the point has the colour.
    bool near(int x, int y, QRgb color)
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (at(x + dx, y + dy) == color)
                    return true;
        return false;
    }

    WNDREC *window_ = nullptr;
};
