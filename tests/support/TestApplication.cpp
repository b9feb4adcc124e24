/*
 * Points the process at a temporary home before the application object exists, since m_home is
 * declared before m_application and so is constructed first.
 */
#include "support/TestApplication.h"

#include <QDir>

TestApplication::Home::Home(const QByteArray &name)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    const QDir root(folder.path());
    qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CACHE_HOME", root.filePath(QStringLiteral("cache")).toUtf8());
    // The name joins the program name and the process id, e.g. "staffride-tests-1234", so
    // concurrent programs never share secrets.
    qputenv("STAFFRIDE_KEYCHAIN_SERVICE", name + '-' + QByteArray::number(QCoreApplication::applicationPid()));
}

TestApplication::TestApplication(int &argc, char **argv, const QByteArray &name)
    : m_home(name), m_application(argc, argv)
{
    QCoreApplication::setOrganizationName(QString::fromLatin1(name));
    QCoreApplication::setApplicationName(QStringLiteral("staffride"));
}
