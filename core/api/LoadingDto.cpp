/*
 * Asks the server for this client type's upgrade record, which fills upgradeResponseModel when the
 * reply arrives.
 */
#include "core/api/LoadingDto.h"

#include "core/api/ApiConstants.h"
#include "core/api/DtoRequest.h"

void LoadingDto::checkVersion()
{
    const FormFields fields{{QStringLiteral("pdtKey"), ApiConstants::clientType}};
    DtoRequest::post(this, ApiConstants::Path::commUpgrade, fields, &upgradeResponseModel, &lastError);
}
