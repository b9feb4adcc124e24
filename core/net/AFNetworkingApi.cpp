/*
 * Holds the single process-wide client, which shareApi creates on first use. It binds to the
 * stored base URL the first time defaultManager is asked for it.
 */
#include "core/net/AFNetworkingApi.h"

#include "core/model/FrameworkException.h"

namespace {
AFNetworkingApi *g_instance = nullptr;
}

AFNetworkingApi *AFNetworkingApi::shareApi()
{
    // The instance has no QObject parent; resetForTesting deletes it, and the next call makes a
    // fresh one.
    if (!g_instance)
        g_instance = new AFNetworkingApi;
    return g_instance;
}

void AFNetworkingApi::resetForTesting()
{
    delete g_instance;
    g_instance = nullptr;
}

void AFNetworkingApi::setBaseUrl(const QString &baseUrl)
{
    m_baseUrl = baseUrl;
}

QNetworkAccessManager *AFNetworkingApi::defaultManager()
{
    if (m_clientBaseUrl.isEmpty()) {
        // A stored base URL that is still empty counts as never set, and nothing is bound.
        if (m_baseUrl.isEmpty())
            throw FrameworkException(QStringLiteral("request exception"),
                                     QStringLiteral("before use must invoke setBaseUrl:(NSString *)baseUrl "));
        m_clientBaseUrl = QUrl(m_baseUrl);
    }
    return networkAccessManager();
}

QNetworkAccessManager *AFNetworkingApi::networkAccessManager()
{
    // The manager made here is a child of this object, so it is deleted along with it.
    if (!m_networkAccessManager)
        m_networkAccessManager = new QNetworkAccessManager(this);
    return m_networkAccessManager;
}

void AFNetworkingApi::setNetworkAccessManager(QNetworkAccessManager *manager)
{
    m_networkAccessManager = manager;
}

void AFNetworkingApi::signInLost() const
{
    if (m_signInLostHandler)
        m_signInLostHandler();
}

QUrl AFNetworkingApi::resolve(const QUrl &base, const QString &path)
{
    QUrl bound = base;
    // A base path /api with call path list resolves to /api/list. Without the appended slash the
    // last segment is replaced, giving /list. An empty base path is left untouched.
    if (!bound.path().isEmpty() && !bound.path().endsWith(QLatin1Char('/')))
        bound.setPath(bound.path() + QLatin1Char('/'));
    return bound.resolved(QUrl(path));
}
