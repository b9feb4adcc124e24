#pragma once

#include "core/net/AppUtil.h"
#include "core/net/TTUrlRequestModel.h"

#include <QMetaType>

// The one pattern every service operation follows: post the fields and keep the reply record
// of the call in its property, or the transport error in lastError.
namespace DtoRequest {

// A field the API table always sends goes out empty when the caller gives no value.
inline QString orEmpty(const QString &value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

template <typename Record>
void post(TTUrlRequestModel *dto, const QString &path, const FormFields &fields, Record *reply, TTError *lastError)
{
    dto->POST_parameters_success_error_responseType(
        path, fields,
        [reply](QNetworkReply *, const QJsonValue &, const QVariant &record) { *reply = record.value<Record>(); },
        [lastError](QNetworkReply *, const TTError &error) {
            if (lastError)
                *lastError = error;
        },
        QString::fromLatin1(QMetaType::fromType<Record>().name()));
}

} // namespace DtoRequest
