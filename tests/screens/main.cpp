// staffride-screens [--smoke | --out FOLDER] [gtest options]
// Walks the application's main paths against a stand-in back-end of its own and writes a
// picture of every screen reached (default folder: docs/screens of the source tree). With
// --smoke it walks and paints the same screens and writes nothing.

#include "ScreenShots.h"
#include "support/TestApplication.h"

#include <cstring>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    TestApplication application(argc, argv, "staffride-screens");
    ::testing::InitGoogleTest(&argc, argv);

    QString folder = QStringLiteral(STAFFRIDE_SOURCE_DIR "/docs/screens");
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) {
            folder.clear();
        } else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            folder = QString::fromLocal8Bit(argv[++i]);
        } else {
            fprintf(stderr, "usage: %s [--smoke | --out FOLDER] [gtest options]\n", argv[0]);
            return 2;
        }
    }
    ScreenShots::setFolder(folder);
    return RUN_ALL_TESTS();
}
