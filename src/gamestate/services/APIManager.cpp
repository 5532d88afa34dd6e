/*
 * Creates requests under shared ownership, which they need to keep themselves alive, and decrypts
 * bodies with the instance's single key.
 */
#include "gamestate/services/APIManager.h"

#include "framework/util/CryptUtil.h"

namespace loam {

std::shared_ptr<APIRequest> APIManager::Get(std::string url, bool needEncrypt) {
    return std::make_shared<APIRequest>(std::move(url), needEncrypt);
}

std::string APIManager::AESDecode(std::string_view text) {
    return CryptData::OpenWrapped(Instance().m_EncryptKey, text);
}

}  // namespace loam
