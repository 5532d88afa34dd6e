// The calls of the web API and the ways in which a request can end.
#pragma once

#include <string>

#include "framework/util/JsonFields.h"

namespace loam {

enum class API { Setting };

// An HTTP response code, or from 900 on one of the game's own.
enum class APIStatus {
    None = 0,
    OK = 200,
    Created = 201,
    BadRequest = 400,
    Unauthorized = 401,
    NotFound = 404,
    NeedReLogin = 406,
    NeedAppUpdate = 409,
    NeedResUpdate = 415,
    ServerError = 500,
    ServerMaintenance = 503,
    TimeOut = 900,
    ConnectionFailur = 901,
    DecodeError = 902,
    Unkown = 999,
};

// Also the JSON of an error body.
struct APIError {
    int code = 0;
    std::string message;

    LOAM_JSON_FIELDS(APIError, code, message)
};

namespace APIDefine {

std::string ToUrl(API api);
// Unkown for a code without a name.
APIStatus ToStatus(int responseCode);
inline bool IsSuccess(APIStatus status) {
    return status == APIStatus::OK || status == APIStatus::Created;
}

}  // namespace APIDefine
}  // namespace loam
