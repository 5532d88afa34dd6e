/*
 * Passes review and rewarded-advert events on to FirebaseModel, naming an advert by a
 * two-character tag.
 */
#include "gamestate/services/KPILog.h"

#include "engine/core/EnumNames.h"
#include "gamestate/services/FirebaseModel.h"

namespace loam::KPILog {

void LogEventReview(bool isReview) {
    FirebaseModel::LogEventReview(isReview);
}

void LogEventRewardAd(RewardAdType type) {
    // The tag is the start of the enum name, so a new kind needs a prefix that no other has.
    FirebaseModel::LogEventRewardAd(std::string(EnumName(type).substr(0, 2)));
}

}  // namespace loam::KPILog
