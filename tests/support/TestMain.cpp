// The main of every test program: a headless GUI application on the main thread and a fresh
// application home, so that no test sees another program's files or the developer's own. A program
// that tests widgets builds it with TESSARY_TEST_WIDGETS (tessary_test_main_widgets) and gets a
// QApplication instead; the others never link the widgets. A non-fatal assertion fails the test that
// raised it unless the test announced it with an ExpectAssertions.
#include "support/AssertionListener.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#ifdef TESSARY_TEST_WIDGETS
#include <QtWidgets/QApplication>
#endif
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
#ifdef TESSARY_TEST_WIDGETS
    QApplication app(argc, argv);
#else
    QGuiApplication app(argc, argv);
#endif
    ::testing::InitGoogleMock(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::AssertionListener);
    const int result = RUN_ALL_TESTS();
    return testsupport::AssertionListener::reportLeftovers() > 0 ? 1 : result;
}
