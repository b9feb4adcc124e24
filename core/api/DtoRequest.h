#pragma once

#include "core/net/AppUtil.h"
#include "core/net/TTUrlRequestModel.h"

#include <functional>

// The one pattern every service operation follows: post the fields and keep the reply record
// of the call in its property, or the transport error in lastError.
namespace DtoRequest {

// A field the API table always sends goes out empty when the caller gives no value.
inline QString orEmpty(const QString &value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

// A post whose reply record (or error) goes to the caller's handlers, either of which may be
// empty: no label is set and nothing is kept on the object. Its observers are told as of any
// request, under the label the object had.
template <typename Record>
void send(TTUrlRequestModel *dto, const QString &path, const FormFields &fields,
          std::function<void(const Record &)> replied, std::function<void(const TTError &)> failed)
{
    dto->POST_parameters_success_error_responseType(
        path, fields,
        [replied = std::move(replied)](QNetworkReply *, const QJsonValue &, const QVariant &record) {
            if (replied)
                replied(record.value<Record>());
        },
        [failed = std::move(failed)](QNetworkReply *, const TTError &error) {
            if (failed)
                failed(error);
        },
        TTUrlRequestModel::responseType<Record>());
}

// The call's reply record is kept in `reply`, a transport error in `lastError`.
template <typename Record>
void post(TTUrlRequestModel *dto, const QString &path, const FormFields &fields, Record *reply, TTError *lastError)
{
    send<Record>(
        dto, path, fields, [reply](const Record &record) { *reply = record; },
        [lastError](const TTError &error) {
            if (lastError)
                *lastError = error;
        });
}

} // namespace DtoRequest
