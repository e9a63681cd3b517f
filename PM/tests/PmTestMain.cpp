// PmTestMain.cpp: the main of the presentation layer's test program: one QApplication
// for every test (the layer uses it rather than making its own), on the screenless
// platform unless the environment names another.
#include <QtWidgets/QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

namespace {

QtMessageHandler qtHandler = nullptr;

// The screenless platform says so for every fixed-size window; the rest goes through.
void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (qtHandler)
        qtHandler(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

}  // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    qtHandler = qInstallMessageHandler(quietHandler);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
