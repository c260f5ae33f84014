// The main of every test program: a headless GUI application on the main thread and a fresh
// application home, so that no test sees another program's files or the developer's own.
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/tessary-test-XXXXXX"));
    if (!home.isValid())
        return 2;
    ::setenv("TESSARY_HOME", home.path().toUtf8().constData(), 1);
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
