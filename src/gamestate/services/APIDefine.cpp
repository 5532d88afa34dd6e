/*
 * Turns an API value into a full address by indexing a table in enum order, and a numeric response
 * code into a named status.
 */
#include "gamestate/services/APIDefine.h"

#include "framework/core/AppConfig.h"

namespace loam::APIDefine {

std::string ToUrl(API api) {
    constexpr const char* APIUrls[] = {"and"};
    return AppConfig::Current().URLBase + APIUrls[static_cast<int>(api)];
}

APIStatus ToStatus(int responseCode) {
    using enum APIStatus;
    // Compared with the names, since a plain cast would accept any number: 404 gives NotFound, 418
    // gives Unkown.
    for (const APIStatus status :
         {OK, Created, BadRequest, Unauthorized, NotFound, NeedReLogin, NeedAppUpdate, NeedResUpdate, ServerError,
          ServerMaintenance, TimeOut, ConnectionFailur, DecodeError})
        if (static_cast<int>(status) == responseCode) return status;
    return Unkown;
}

}  // namespace loam::APIDefine
