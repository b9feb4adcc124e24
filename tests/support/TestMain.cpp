#include "support/TestApplication.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

QtMessageHandler defaultHandler = nullptr;

// A painter warning means something on screen was not drawn: it fails the test that caused it.
void failOnPainterWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("QPainter")))
        ADD_FAILURE() << "painted with a warning: " << message.toStdString();
    if (defaultHandler)
        defaultHandler(type, context, message);
    else
        fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char **argv)
{
    TestApplication application(argc, argv, "staffride-tests");
    ::testing::InitGoogleTest(&argc, argv);
    defaultHandler = qInstallMessageHandler(failOnPainterWarnings);
    return RUN_ALL_TESTS();
}
