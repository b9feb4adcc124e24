/*
 * Builds an urlencoded form body by joining percent-encoded name=value pairs with '&', in the
 * map's ascending name order.
 */
#include "core/net/FormFields.h"

#include <QUrl>

namespace FormEncoding {

QByteArray encode(const FormFields &fields)
{
    QByteArray body;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(it.key()) + '=' + QUrl::toPercentEncoding(it.value());
    }
    return body;
}

} // namespace FormEncoding
