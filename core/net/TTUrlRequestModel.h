#pragma once

#include "core/model/TTModel.h"
#include "core/net/FileInfo.h"
#include "core/net/FormFields.h"
#include "core/net/RequestTag.h"
#include "core/net/TTClassUtil.h"

#include <QJsonValue>
#include <QList>
#include <QVariant>
#include <functional>

class QNetworkReply;

// A model that talks to the server: a form POST whose JSON reply becomes a reply record of the
// class the caller gives, and a multipart upload. The caller's handler runs before the
// observers are told, so the record (or error) is in place when they look.
class TTUrlRequestModel : public TTModel
{
    Q_OBJECT
public:
    // The exchange, the parsed reply, and the reply record (invalid when none was asked for).
    using SuccessHandler =
        std::function<void(QNetworkReply *exchange, const QJsonValue &reply, const QVariant &record)>;
    using ErrorHandler = std::function<void(QNetworkReply *exchange, const TTError &error)>;
    // Maps the parsed reply into the call's reply record: responseType<Record>(), or null for a
    // call whose reply is read as it is.
    using ResponseType = QVariant (*)(const QJsonValue &reply);

    template <typename Record>
    static constexpr ResponseType responseType()
    {
        return [](const QJsonValue &reply) {
            return QVariant::fromValue(
                TTClassUtil::createObjectFromClass_withInitSelector_withArgument_withArgument<Record>(reply));
        };
    }

    explicit TTUrlRequestModel(QObject *parent = nullptr) : TTModel(parent) {}

    // The label of the request last started on this object; observers tell requests apart by it.
    const RequestTag &TAG() const { return m_tag; }
    void setTAG(const RequestTag &tag) { m_tag = tag; }

    void requestDidStartLoad() { didStartLoad(); }
    void requestDidFinishLoad() { didFinishLoad(); }
    void requestDidFailLoadWithError(const TTError &error) { didFailLoadWithError(error); }

    // Posts the form to the API base URL. A reply whose code says the sign-in was lost is handled
    // here alone (when a reply record is asked for): neither handler nor observers hear of it.
    void POST_parameters_success_error_responseType(const QString &path, const FormFields &fields,
                                                    SuccessHandler success, ErrorHandler failure,
                                                    ResponseType responseType);

    // Uploads the fields and files as multipart/form-data to the path resolved against baseUrl.
    void POST_baseUrl_parameters_filedatas_success_error_responseType(const QString &path, const QString &baseUrl,
                                                                      const FormFields &fields,
                                                                      const QList<FileInfo> &files,
                                                                      SuccessHandler success, ErrorHandler failure,
                                                                      ResponseType responseType);

protected:
    // Each service object names its calls' labels once, beside the calls (its nested Tag).
    static RequestTag makeTag(const QString &label) { return RequestTag(label); }

private:
    void awaitReply(QNetworkReply *reply, std::function<void(const QJsonValue &)> onJson, ErrorHandler failure);

    RequestTag m_tag;
};
