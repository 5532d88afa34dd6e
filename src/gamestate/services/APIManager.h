// Makes the requests of the web API, carries them across scene changes and holds the key of their responses.
#pragma once

#include <memory>
#include <string>

#include "framework/core/Singleton.h"
#include "gamestate/services/APIRequest.h"

namespace loam {

class APIManager : public SingletonBehaviour<APIManager> {
public:
    void SetEncryptKey(std::string key) { m_EncryptKey = std::move(key); }

    // Nothing is sent until the request is run.
    static std::shared_ptr<APIRequest> Get(std::string url, bool needEncrypt);
    // Opens the Base64 of an encrypted envelope. Throws when it does not open, or when no key has been set.
    static std::string AESDecode(std::string_view text);

private:
    std::string m_EncryptKey;
};

}  // namespace loam
