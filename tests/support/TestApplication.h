#pragma once

#include <QApplication>
#include <QByteArray>
#include <QTemporaryDir>

// The application object of a test program, made in a fresh installation of its own: the
// offscreen platform unless another is asked for, settings, data and cache folders in a
// temporary home, and a secret-store service of this process alone. So the programs ctest runs
// side by side never see each other's state, nor the user's. `name` tells the programs apart
// ("staffride-tests", "staffride-screens"): it is the organisation the settings are kept under.
class TestApplication
{
public:
    TestApplication(int &argc, char **argv, const QByteArray &name);

private:
    // A temporary home the process is pointed at as it is made, before the application object
    // reads the environment.
    struct Home
    {
        explicit Home(const QByteArray &name);
        QTemporaryDir folder;
    };

    Home m_home;
    QApplication m_application;
};
