// PmFixture.h: a started presentation layer with pinned character metrics (a dialog unit
// is 2 x 2 pixels) and window records made on demand, removed and stopped afterwards.
#pragma once
#include <QtCore/QCoreApplication>

#include <deque>

#include <gtest/gtest.h>

#include "PMWIN.h"
#include "RuntimeFake.h"

class PmFixture : public testing::Test {
protected:
    void SetUp() override
    {
        FakeReset();
        ASSERT_EQ(GuiInitialize(), RtnOk);
        PMAttr.charWidth = 8;
        PMAttr.charHeight = 16;
    }

    void TearDown() override
    {
        GuiSetMessageBoxHook(nullptr);
        EXPECT_EQ(GuiTerminate(), RtnOk);
        FakeReset();
    }

    // A window record with the handle the window table would have given it.
    WNDREC *record(HandleType handle, WndFlags flags = WndFtitlebar, SHORT x = 10, SHORT y = 20, SHORT cx = 100,
                   SHORT cy = 50)
    {
        WNDREC &w = windows_.emplace_back();
        w.sysClass = SysClassTwindow;
        w.handle = handle;
        w.flags = flags;
        w.x = x;
        w.y = y;
        w.cx = cx;
        w.cy = cy;
        FakeEnterWindow(&w);
        return &w;
    }

    // A created window; null when creation failed.
    WNDREC *create(HandleType handle, WndFlags flags = WndFtitlebar, SHORT x = 10, SHORT y = 20, SHORT cx = 100,
                   SHORT cy = 50)
    {
        WNDREC *w = record(handle, flags, x, y, cx, cy);
        return GuiCreateWindow(w, nullptr, nullptr) == RtnOk ? w : nullptr;
    }

    static PMWNDREC &slot(const WNDREC *w) { return PMWnd.at(w->handle); }
    static PmFrame *frame(const WNDREC *w) { return PMFrameOf(slot(w)); }
    static PmClient *client(const WNDREC *w) { return PMHandleLookup<PmClient>(w->system); }
    // Runs what is queued, deferred deletes included.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::deque<WNDREC> windows_;
};
