#pragma once

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

// A home of its own for a launched staffride: no data, no cache, and settings that say the
// welcome pages have been seen, so the program starts as on any day but the first, at the login
// screen. Header only: the start-up bench launches the program from it as the tests do.
class FreshHome
{
public:
    FreshHome()
    {
        const QDir root(m_folder.path());
        QFile settings(root.filePath(QStringLiteral("config/staffride/staffride.conf")));
        m_ready = m_folder.isValid() && root.mkpath(QStringLiteral("config/staffride"))
                  && settings.open(QIODevice::WriteOnly)
                  && settings.write("[General]\nINFO_IS_NOT_FIRST_USER=true\n") > 0;
    }

    // False when the folder or its settings could not be written.
    bool isReady() const { return m_ready; }

    // `environment` with the home and its settings, data and cache folders here.
    QProcessEnvironment environment(QProcessEnvironment environment = QProcessEnvironment::systemEnvironment()) const
    {
        const QDir root(m_folder.path());
        environment.insert(QStringLiteral("HOME"), m_folder.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), root.filePath(QStringLiteral("cache")));
        return environment;
    }

private:
    QTemporaryDir m_folder;
    bool m_ready = false;
};
